#pragma once

#include <QString>
#include <QtGlobal>

namespace ledgora {

// What the partner picker gave a voucher window: a partner, a partner group chosen by mistake, or nothing.
struct PartnerPick {
    enum class Outcome { Nothing, Partner, Group };

    Outcome outcome = Outcome::Nothing;
    qint64 id = 0;
    QString name;
};

} // namespace ledgora
