/*
 * Works out and keeps the sums that month-end statements are built from. of() takes the period's
 * category sums from customer_lsz_total. It then extends the year sums and partner balances kept
 * for the day before the period, or reads the whole ledgers when nothing usable is kept. keep
 * stores the sums as one JSON text per end date in customer_yjsums. kept, keep, forgetFrom and
 * forgetAll all do nothing when that table is absent.
 */
#include "ClosingSums.h"

#include "db/Database.h"
#include "reports/PartnerReconciliation.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace ledgora {

namespace {

const QString CategoriesKey = QStringLiteral("categories");
const QString PartnersKey = QStringLiteral("partners");

// Amounts go as decimal text: a JSON number is a double, which is not exact past 2^53 fen.
QJsonObject toJson(const QHash<QString, qint64> &sums) {
    QJsonObject out;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        if (it.value() != 0)
            out.insert(it.key(), QString::number(it.value()));
    return out;
}

// One value that is not numeric text rejects the whole object. A JSON number, for instance, gives
// an empty toString and fails toLongLong.
std::optional<QHash<QString, qint64>> fromJson(const QJsonValue &value) {
    if (!value.isObject())
        return std::nullopt;
    QHash<QString, qint64> sums;
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        bool ok = false;
        const qint64 fen = it.value().toString().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        sums.insert(it.key(), fen);
    }
    return sums;
}

const QString Table = QStringLiteral("customer_yjsums");

// Books whose layout could not be brought up to date yet keep no sums: every month-end reads the ledgers.
bool layoutKeepsSums(Database &db) {
    return db.tableExists(Table);
}

// Adds per key. A key found only in `more` starts from 0.
void add(QHash<QString, qint64> &to, const QHash<QString, qint64> &more) {
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        to[it.key()] += it.value();
}

} // namespace

QHash<QString, qint64> ClosingSums::categorySums(Database &db, const QDate &from, const QDate &through) {
    QHash<QString, qint64> sums;
    Statement st = db.prepare(QStringLiteral("SELECT kmid, SUM(金额) FROM customer_lsz_total WHERE hr<>1 AND "
                                             "hrfix<>1 AND 录入时间>=? AND 录入时间<? "
                                             "GROUP BY kmid"));
    // The range is half-open, from `from` up to the day after `through`, so rows dated on
    // `through` are included.
    st.bind(1, from.isValid() ? DateRange::fromText(from) : QStringLiteral(""))
        .bind(2, DateRange::pastText(through));
    while (st.next())
        sums[st.text(0).trimmed()] += st.integer(1);
    return sums;
}

ClosingSums ClosingSums::of(Database &db, const DateRange &period) {
    ClosingSums sums;
    sums.periodCategories = categorySums(db, period.start, period.end);
    // Only a month-end that ended exactly on the day before the period's start counts. An invalid
    // start gives an invalid day, and kept refuses it.
    if (std::optional<ClosingSums> before = kept(db, period.start.addDays(-1))) {
        // Year sums are the kept year sums plus this period. Partner balances are the kept
        // balances plus the partners' ledger movements within the period.
        sums.yearCategories = std::move(before->yearCategories);
        add(sums.yearCategories, sums.periodCategories);
        sums.partners = std::move(before->partners);
        add(sums.partners, PartnerReconciliation::ledgerSums(db, period.start, period.end));
        return sums;
    }
    // The ledgers hold the business year only: the year-end archives and empties them.
    sums.yearCategories = categorySums(db, QDate(), period.end);
    // With no usable kept sums, everything is read from the first ledger row through the period's
    // end.
    sums.partners = PartnerReconciliation::ledgerSums(db, QDate(), period.end);
    return sums;
}

std::optional<ClosingSums> ClosingSums::kept(Database &db, const QDate &end) {
    if (!end.isValid() || !layoutKeepsSums(db))
        return std::nullopt;
    const QVariant text = db.scalar(QStringLiteral("SELECT sums FROM customer_yjsums WHERE idateend=?"),
                                    {end.toString(Qt::ISODate)});
    // Absent when no month-end was kept for that end date.
    if (!text.isValid())
        return std::nullopt;
    // Text that does not parse gives an empty object. Its missing keys then fail fromJson, and the
    // caller falls back to the ledgers.
    const QJsonObject object = QJsonDocument::fromJson(text.toString().toUtf8()).object();
    const auto categories = fromJson(object.value(CategoriesKey));
    const auto partners = fromJson(object.value(PartnersKey));
    // Sums that cannot be read are worked out from the ledgers again.
    if (!categories || !partners)
        return std::nullopt;
    ClosingSums sums;
    sums.yearCategories = *categories;
    sums.partners = *partners;
    return sums;
}

void ClosingSums::keep(Database &db, const QDate &end) const {
    if (!layoutKeepsSums(db))
        return;
    const QJsonObject object{{CategoriesKey, toJson(yearCategories)}, {PartnersKey, toJson(partners)}};
    // Deleting first keeps one row per end date, so a repeated keep replaces the earlier row.
    db.exec(QStringLiteral("DELETE FROM customer_yjsums WHERE idateend=?"), {end.toString(Qt::ISODate)});
    db.exec(
        QStringLiteral("INSERT INTO customer_yjsums(idateend, sums) VALUES(?, ?)"),
        {end.toString(Qt::ISODate), QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))});
}

void ClosingSums::forgetFrom(Database &db, const QDate &start) {
    if (!layoutKeepsSums(db))
        return;
    // An invalid start removes every kept row.
    if (!start.isValid()) {
        forgetAll(db);
        return;
    }
    db.exec(QStringLiteral("DELETE FROM customer_yjsums WHERE idateend>=?"), {start.toString(Qt::ISODate)});
}

void ClosingSums::forgetAll(Database &db) {
    if (!layoutKeepsSums(db))
        return;
    db.exec(QStringLiteral("DELETE FROM customer_yjsums"));
}

} // namespace ledgora
