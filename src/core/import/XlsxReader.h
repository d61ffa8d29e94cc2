#pragma once

#include "SheetReader.h"

namespace ledgora {

// Excel 2007 and later workbooks (.xlsx, as Excel and WPS save them): the zip's parts read with libzip
// and QXmlStreamReader.
class XlsxReader : public SheetReader {
public:
    // A part that inflates past maxPartBytes is refused.
    explicit XlsxReader(qint64 maxPartBytes = MaxPartBytes) : m_maxPartBytes(maxPartBytes) {}

    SheetGrid read(const QString &path) override;

private:
    qint64 m_maxPartBytes;
};

} // namespace ledgora
