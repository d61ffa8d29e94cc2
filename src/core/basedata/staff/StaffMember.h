#pragma once

#include <QString>

namespace ledgora {

// The values of one staff record that the staff dialog edits.
struct StaffMember {
    QString number;      // 职员编号, the login name
    QString name;        // 职员姓名
    QString phone;       // 联系电话
    QString department;  // 部门
    QString address;     // 联系地址
    QString bankAccount; // 银行帐号
    QString memo;        // 备注

    bool operator==(const StaffMember &) const = default;
};

} // namespace ledgora
