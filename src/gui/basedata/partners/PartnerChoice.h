#pragma once

#include <QString>

namespace ledgora {

// What the partner window hands a voucher after "确定": the first selected partner of its list.
struct PartnerChoice {
    bool accepted = false; // false after "关闭", or when the first selected item is not a partner
    qint64 id = 0;
    QString name;
};

} // namespace ledgora
