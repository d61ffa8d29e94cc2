#pragma once

#include "SheetReader.h"

namespace ledgora {

// Excel 2007 and later workbooks (.xlsx, as Excel and WPS save them): the zip's parts read with libzip
// and QXmlStreamReader.
class XlsxReader : public SheetReader {
public:
    SheetGrid read(const QString &path) override;
};

} // namespace ledgora
