#pragma once

#include <QString>

namespace ledgora {

// The values of the partner dialog, in the dialog's order.
struct PartnerFields {
    QString name;        // 单位名称
    QString number;      // 简称, shown as 编号
    QString contact;     // 联系人, entered as 客户名称
    QString sex;         // Fsex of the profile: "男", "女" or empty
    QString taxNumber;   // 税号
    QString bankAccount; // 银行帐号
    QString address;     // 联系地址
    QString phone;       // 联系电话
    QString description; // 备注
};

} // namespace ledgora
