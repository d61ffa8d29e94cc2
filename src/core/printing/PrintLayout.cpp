/*
 * Maps the voucher print settings between the database and a PrintLayout. load reads the first
 * customer_prtset row into flags and millimetre sizes, and keeps each field's default where the
 * row or a size is missing; save writes every column back. The extra text lines live in
 * customer_prtsm and are read and replaced as a whole list. Each writer runs in one Transaction
 * that is committed only after its last statement.
 */
#include "PrintLayout.h"

#include "db/Database.h"
#include "db/Transaction.h"

namespace ledgora {

namespace {

// Flags are stored as numbers, and any value that does not convert to a non-zero integer reads as
// off, NULL included.
bool yes(const QVariant &value) {
    return value.toInt() != 0;
}

int stored(bool on) {
    return on ? 1 : 0;
}

// A size that does not convert to a number, such as NULL or empty text, keeps the fallback: a NULL
// paperwidth gives 241.
double millimetres(const QVariant &value, double fallback) {
    bool ok = false;
    const double result = value.toDouble(&ok);
    return ok ? result : fallback;
}

} // namespace

PrintLayout PrintLayout::load(Database &db) {
    PrintLayout layout;
    const std::vector<QVariantMap> rows = db.rows(QStringLiteral(
        "SELECT prt_dj, prt_rq, prt_wldw, prt_dz, prt_dh, prt_jsr, prt_sm, prt_lry, paperwidth, paperheight, "
        "paper_topm, paper_bottomm, paper_leftm, paper_rightm FROM customer_prtset LIMIT 1"));
    if (rows.empty())
        return layout;
    const QVariantMap &row = rows.front();
    layout.number = yes(row.value(QStringLiteral("prt_dj")));
    layout.date = yes(row.value(QStringLiteral("prt_rq")));
    layout.partner = yes(row.value(QStringLiteral("prt_wldw")));
    layout.address = yes(row.value(QStringLiteral("prt_dz")));
    layout.phone = yes(row.value(QStringLiteral("prt_dh")));
    layout.handler = yes(row.value(QStringLiteral("prt_jsr")));
    layout.extraText = yes(row.value(QStringLiteral("prt_sm")));
    // prt_lry is matched as the exact text "1", unlike the other flags, and save writes it back as
    // "1" or "0".
    layout.clerk = row.value(QStringLiteral("prt_lry")).toString() == QLatin1String("1");
    layout.paperWidth = millimetres(row.value(QStringLiteral("paperwidth")), layout.paperWidth);
    layout.paperHeight = millimetres(row.value(QStringLiteral("paperheight")), layout.paperHeight);
    layout.topMargin = millimetres(row.value(QStringLiteral("paper_topm")), layout.topMargin);
    layout.bottomMargin = millimetres(row.value(QStringLiteral("paper_bottomm")), layout.bottomMargin);
    layout.leftMargin = millimetres(row.value(QStringLiteral("paper_leftm")), layout.leftMargin);
    layout.rightMargin = millimetres(row.value(QStringLiteral("paper_rightm")), layout.rightMargin);
    return layout;
}

void PrintLayout::save(Database &db) const {
    // The order here must match the placeholders of both statements below: prt_lry first, then
    // prt_dj, prt_rq, prt_wldw, prt_jsr, prt_dz, prt_dh, prt_sm and the six sizes.
    const QVariantList values = {clerk ? QStringLiteral("1") : QStringLiteral("0"),
                                 stored(number),
                                 stored(date),
                                 stored(partner),
                                 stored(handler),
                                 stored(address),
                                 stored(phone),
                                 stored(extraText),
                                 paperWidth,
                                 paperHeight,
                                 topMargin,
                                 bottomMargin,
                                 leftMargin,
                                 rightMargin};
    Transaction transaction(db);
    // The UPDATE carries no condition, so it sets these values on each row of the table, and its
    // count of changed rows decides whether an INSERT follows.
    const int changed = db.exec(
        QStringLiteral(
            "UPDATE customer_prtset SET prt_lry = ?, prt_dj = ?, prt_rq = ?, prt_wldw = ?, prt_jsr = ?, "
            "prt_dz = ?, prt_dh = ?, prt_sm = ?, paperwidth = ?, paperheight = ?, paper_topm = ?, "
            "paper_bottomm = ?, paper_leftm = ?, paper_rightm = ?"),
        values);
    // A book that lost its row gets it back rather than silently keeping nothing.
    if (changed == 0) {
        db.exec(
            QStringLiteral("INSERT INTO customer_prtset (prt_lry, prt_dj, prt_rq, prt_wldw, prt_jsr, prt_dz, "
                           "prt_dh, prt_sm, paperwidth, paperheight, paper_topm, paper_bottomm, paper_leftm, "
                           "paper_rightm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    }
    // Commit is the last step, and if either exec throws it is never reached.
    transaction.commit();
}

QStringList PrintLayout::loadExtraLines(Database &db) {
    QStringList lines;
    for (const QVariantMap &row :
         db.rows(QStringLiteral("SELECT cont FROM customer_prtsm ORDER BY %1").arg(db.rowKey())))
        lines << row.value(QStringLiteral("cont")).toString();
    return lines;
}

void PrintLayout::saveExtraLines(Database &db, const QStringList &lines) {
    Transaction transaction(db);
    // An empty list deletes every stored line and inserts none.
    db.exec(QStringLiteral("DELETE FROM customer_prtsm"));
    // Lines are inserted top to bottom, and loadExtraLines reads them back ordered by the
    // database's row key.
    for (const QString &line : lines)
        db.exec(QStringLiteral("INSERT INTO customer_prtsm (cont) VALUES (?)"), {line});
    transaction.commit();
}

} // namespace ledgora
