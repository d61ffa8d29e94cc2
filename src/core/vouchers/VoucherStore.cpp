/*
 * Reads a voucher back by its `编号` from the posted register `customer_lc` or the draft register
 * `customer_cg`, rebuilding it from the row's columns and its encoded lines. It also decides
 * whether a posted voucher may be red-reversed. Kinds with settlement or paired lines load the
 * account tree once and find account ids by name; other kinds take line ids from the encoded
 * `d_id` list. A row whose type value names no kind loads as nothing.
 */
#include "VoucherStore.h"

#include "LineCodec.h"
#include "basedata/SubjectTree.h"
#include "books/BookState.h"
#include "db/Database.h"
#include "db/SettingsStore.h"

namespace ledgora {

namespace {

// The id of the account the tree shows by this name; empty when none has it.
QString accountId(const SubjectTree &accounts, const QString &name) {
    // A blank name is never looked up, so it always gives an empty id.
    const SubjectNode *node = name.trimmed().isEmpty() ? nullptr : accounts.findByName(name);
    return node ? QString::number(node->id) : QString();
}

// `table` is one of the two fixed register names, never user text.
std::optional<StoredVoucher> load(Database &db, const QString &table, qint64 id) {
    const std::vector<QVariantMap> rows =
        db.rows(QStringLiteral("SELECT * FROM %1 WHERE 编号=?").arg(table), {id});
    if (rows.empty())
        return std::nullopt;
    const QVariantMap &row = rows.front();
    // An unknown type value loads nothing, the same as a missing row.
    const VoucherKind *kind = VoucherKind::byTypeValue(row.value(QStringLiteral("单据类型")).toString());
    if (!kind)
        return std::nullopt;

    StoredVoucher stored;
    stored.id = id;
    Voucher &v = stored.voucher;
    v.kind = kind->id;
    v.date = SettingsStore::parseDate(row.value(QStringLiteral("日期")).toString());
    v.number = row.value(QStringLiteral("单据编号")).toString();
    v.partnerId = row.value(QStringLiteral("d_wldwid")).toString();
    v.partnerName = row.value(QStringLiteral("d_ghdw")).toString();
    v.handler = row.value(QStringLiteral("经手人")).toString();
    v.summaryText = row.value(QStringLiteral("说明")).toString();
    v.note = row.value(QStringLiteral("d_sm")).toString();
    if (kind->hasSettlement()) {
        v.settlementAccount = row.value(QStringLiteral("d_zh")).toString();
        const QVariant je = row.value(QStringLiteral("d_je"));
        // `d_je` is read as an integer handed to Money::fromFen and shown with toFixed(); a null
        // column leaves the text empty.
        v.settlementAmountText = je.isNull() ? QString() : Money::fromFen(je.toLongLong()).toFixed();
    }
    stored.typedSummary = row.value(QStringLiteral("d_zy")).toString();
    stored.typer = row.value(QStringLiteral("typer")).toString();
    stored.reversed = row.value(QStringLiteral("hr")).toInt() == 1;
    stored.reversing = row.value(QStringLiteral("hrfix")).toInt() == 1;

    const bool paired = kind->hasPairedLines();
    // The tree is read only when ids must be looked up by name; other kinds get an empty tree.
    const SubjectTree accounts = kind->hasSettlement() || paired ? SubjectTree::accounts(db) : SubjectTree();
    if (kind->hasSettlement())
        v.settlementAccountId = accountId(accounts, v.settlementAccount);
    const QStringList ids = LineCodec::decodeIds(row.value(QStringLiteral("d_id")).toString());
    const QList<QStringList> lines = LineCodec::decodeLines(row.value(QStringLiteral("d_data")).toString());
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList &cells = lines.at(i);
        // Cells missing from a short encoded line read as empty strings.
        auto cell = [&cells](int column) { return column < cells.size() ? cells.at(column) : QString(); };
        VoucherLine line;
        // Lines are numbered by their stored order, so line i stands on grid line i + 1.
        line.gridLine = i + 1;
        line.subjectName = cell(0);
        // Paired lines store names only, so their ids come from the tree; the cells run paying
        // account, receiving account, amount, remark.
        if (paired) {
            line.subjectId = accountId(accounts, line.subjectName);
            line.pairedAccount = cell(1);
            line.pairedAccountId = accountId(accounts, line.pairedAccount);
            line.amountText = cell(2);
            line.remark = cell(3);
        } else {
            // The id comes from the matching `d_id` entry, or is empty when that list is shorter;
            // the cells run name, amount, remark.
            line.subjectId = i < ids.size() ? ids.at(i) : QString();
            line.amountText = cell(1);
            line.remark = cell(2);
        }
        v.lines.append(line);
    }
    return stored;
}

} // namespace

std::optional<StoredVoucher> VoucherStore::loadPosted(Database &db, qint64 id) {
    return load(db, QStringLiteral("customer_lc"), id);
}

std::optional<StoredVoucher> VoucherStore::loadDraft(Database &db, qint64 id) {
    return load(db, QStringLiteral("customer_cg"), id);
}

bool VoucherStore::mayReverse(Database &db, const StoredVoucher &stored) {
    // Refused for a kind without red reversal, for a voucher already reversed, and for a row that
    // is itself a reversal.
    if (!stored.voucher.kindInfo().hasRedReversal || stored.reversed || stored.reversing)
        return false;
    const QDate settled = BookState(db).settledThrough();
    // The date must be valid and later than the settlement date, so a voucher dated on the settled
    // day is refused; with nothing settled yet, any valid date passes.
    return stored.voucher.date.isValid() && (!settled.isValid() || stored.voucher.date > settled);
}

} // namespace ledgora
