#pragma once

#include "books/CompanyDetails.h"

#include <QString>

namespace ledgora {

// What the system settings window edits. The limits are the text the user sees ("1250.50").
struct SystemSettings {
    CompanyDetails company;
    QString logoExtension; // with its dot, "" when no logo was chosen
    bool logoTransparent = false;
    QString backupPath;
    int compressLevel = 2; // 0 不压缩, 1 最低, 2 标准, 3 最高
    bool internetTime = false;
    QString receivableLimit;
    QString payableLimit;
};

} // namespace ledgora
