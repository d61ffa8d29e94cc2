#include "BookChanges.h"

namespace ledgora {

namespace {

BookChanges changeOf(const QString &table) {
    const QString name = table.toLower();
    // Who works on server books: no window shows the books differently for it.
    if (name == QLatin1String("customer_seats"))
        return {};
    if (name == QLatin1String("customer_lc") || name.startsWith(QLatin1String("customer_lsz_")) ||
        name == QLatin1String("customer_cg"))
        return BookChange::Vouchers;
    if (name == QLatin1String("customer_wldw") || name == QLatin1String("temployee") ||
        name == QLatin1String("customer_wlz"))
        return BookChange::Partners;
    if (name == QLatin1String("setting") || name == QLatin1String("customer_coinfo"))
        return BookChange::Settings;
    // The settlements, their statements and sums, the sales figures they keep, and the year list.
    if (name.startsWith(QLatin1String("customer_yj")) || name == QLatin1String("customer_backupyearlist"))
        return BookChange::Closing;
    return BookChange::BaseData;
}

} // namespace

BookChanges changesOf(const QStringList &tables) {
    BookChanges changes;
    for (const QString &table : tables)
        changes |= changeOf(table);
    return changes;
}

} // namespace ledgora
