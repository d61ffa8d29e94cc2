#pragma once

#include "SheetReader.h"

namespace ledgora {

// Excel 97-2003 workbooks (BIFF in a compound file), through libfreexl.
class XlsReader : public SheetReader {
public:
    SheetGrid read(const QString &path) override;
};

} // namespace ledgora
