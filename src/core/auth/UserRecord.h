#pragma once

#include <QString>

namespace ledgora {

// One row of `customer_members` as the login sees it.
struct UserRecord {
    QString number; // 职员编号
    QString name;   // 职员姓名
    bool isSys = false;
};

} // namespace ledgora
