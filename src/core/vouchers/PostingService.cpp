/*
 * Posts a voucher into the books, saves it as a draft, or reverses a posted one. post runs the
 * entry, funds and book checks, with their yes/no questions, outside any transaction. It then
 * opens a transaction, reads again what the write depends on, and writes the header row and the
 * ledger rows a VoucherPlan lists. reverse marks the stored voucher and its ledger rows as
 * reversed and writes the plan's compensating rows. Every path answers with a PostingResult, and
 * database errors are caught and turned into a refusal or a failure.
 */
#include "PostingService.h"

#include "bank/BankReconciliation.h"

#include "DocumentNumbers.h"
#include "LineCodec.h"
#include "VoucherChecks.h"
#include "VoucherPlan.h"
#include "VoucherStore.h"
#include "basedata/MoneyAccount.h"
#include "books/BookState.h"
#include "db/Database.h"
#include "db/EngineCodes.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"
#include "platform/AppClock.h"

#include <algorithm>

namespace ledgora {

namespace {

using Purpose = VoucherChecks::Purpose;

QString isoDate(const QDate &date) {
    return date.toString(Qt::ISODate);
}

// Stored as number, dash, name: number 07 with name X gives "07-X".
QString typer(const UserRecord &clerk) {
    return clerk.number + QLatin1Char('-') + clerk.name;
}

// A null scalar, such as sum() over no rows, counts as zero fen.
Money storedMoney(const QVariant &fen) {
    return Money::fromFen(fen.isNull() ? 0 : fen.toLongLong());
}

// Only present lines are stored. Paired kinds store four cells (paying account, receiving account,
// amount text, remark), the others three, in LineCodec's column order.
QString encodedLines(const Voucher &voucher) {
    const bool paired = voucher.kindInfo().hasPairedLines();
    QList<QStringList> cells;
    for (int i = 0; i < voucher.lines.size(); ++i) {
        if (!voucher.isPresent(i))
            continue;
        const VoucherLine &line = voucher.lines.at(i);
        if (paired)
            cells.append({line.subjectName, line.pairedAccount, line.amountText, line.remark});
        else
            cells.append({line.subjectName, line.amountText, line.remark});
    }
    return LineCodec::encodeLines(cells);
}

// Paired lines are stored by their account names alone.
QString encodedIds(const Voucher &voucher) {
    if (voucher.kindInfo().hasPairedLines())
        return {};
    // Ids follow the same present-line order as encodedLines, so the nth id belongs to the nth
    // stored line.
    QStringList ids;
    for (int i = 0; i < voucher.lines.size(); ++i) {
        if (voucher.isPresent(i))
            ids.append(voucher.lines.at(i).subjectId);
    }
    return LineCodec::encodeIds(ids);
}

// A settlement text that does not parse falls back to a default Money instead of failing. post has
// already refused such text in checkBooks, while saveDraft stores it this way.
QVariant settlementFen(const Voucher &voucher) {
    return Money::parse(voucher.settlementAmountText).value_or(Money()).fen();
}

} // namespace

const QString PostingService::BadDateText = QStringLiteral("日期格式不正确");
const QString PostingService::EmptyNumberText = QStringLiteral("单据编号不能为空");
const QString PostingService::EmptyHandlerText = QStringLiteral("经手人不能为空");
const QString PostingService::NoLinesText = QStringLiteral("至少需要一条金额记录");
const QString PostingService::PartnerGoneText =
    QStringLiteral("往来单位“%1”已被删除，单据没有保存。请重新选择往来单位。");
const QString PostingService::CategoryGoneText =
    QStringLiteral("第%1行的科目已被删除，单据没有保存。请重新选择科目。");
const QString PostingService::NumberUsedText = QStringLiteral("单据编号已存在");
const QString PostingService::SettledDateText = QStringLiteral("单据日期不能小于或等于最后一次结算的日期");
const QStringList PostingService::DayGapQuestion = {QStringLiteral("本单据日期与最后一笔日起相差3天以上！"),
                                                    QStringLiteral("是否继续？")};
const QStringList PostingService::FirstPostingQuestion = {
    QStringLiteral("单据过帐后，代表您已经正式使用。"),
    QStringLiteral("此后所有期初数据不允许修改，是否继续？")};
const QString PostingService::SameAccountsText = QStringLiteral("付款和收款帐户不能相同");
const QStringList PostingService::IncomeMismatchQuestion =
    VoucherKind::of(VoucherKind::Id::IncomeSlip).mismatchQuestion;
const QStringList PostingService::ExpenseMismatchQuestion =
    VoucherKind::of(VoucherKind::Id::PartnerExpense).mismatchQuestion;
const QString PostingService::NotReversibleText = QStringLiteral("该单据不能红字冲销");

QString PostingService::badAmountText(VoucherKind::Id kind, int line) {
    return VoucherKind::of(kind).badAmountFormat.arg(line);
}

QString PostingService::zeroAmountText(int line) {
    return QStringLiteral("第%1行的金额不能为零。").arg(line);
}

QString PostingService::halfLineText(int line) {
    return QStringLiteral("第%1行的收付款帐户格式不正确").arg(line);
}

QString PostingService::emptyAmountText(int line) {
    return QStringLiteral("第%1行的金额不能为空").arg(line);
}

QString PostingService::shortBalanceText(int line) {
    return QStringLiteral("第%1行付款帐户余额不足").arg(line);
}

// Compares the question with each kind's non-empty mismatchQuestion. Kinds without one are
// skipped, so an empty list never counts as a match.
bool PostingService::isRedQuestion(const QStringList &lines) {
    for (const VoucherKind &kind : VoucherKind::all()) {
        if (!kind.mismatchQuestion.isEmpty() && lines == kind.mismatchQuestion)
            return true;
    }
    return false;
}

QString PostingService::amountCellText(VoucherKind::Id kind) {
    return VoucherKind::of(kind).amountCellText;
}

// Joins the marker, the date as yyyy/MM/dd, a space, the number and the kind's caption. reverse
// writes this text as the new header's summary and also hands it to the reversal plan.
QString PostingService::reversalText(const Voucher &voucher) {
    return QStringLiteral("红字冲销") + voucher.date.toString(QStringLiteral("yyyy/MM/dd")) +
           QLatin1Char(' ') + voucher.number + voucher.kindInfo().caption;
}

namespace {

// A number another writer took meanwhile is a refusal like any used number; the rest is the engine's.
Outcome writeFailure(const DbError &error) {
    return EngineCodes::isUniqueViolation(error) ? Outcome::refusal(error.message())
                                                 : Outcome::failure(error);
}

} // namespace

// Copies the whole Outcome part, so a refusal, a declined question or a failure passes through
// unchanged. The number is kept so the window can show which one was tried; registerId stays 0.
PostingResult PostingService::failed(const Voucher &voucher, const Outcome &why) const {
    PostingResult result;
    static_cast<Outcome &>(result) = why;
    result.number = voucher.number;
    return result;
}

PostingResult PostingService::failed(const Voucher &voucher, const QString &refusal) const {
    return failed(voucher, Outcome::refusal(refusal));
}

QString PostingService::checkSufficiency(const Voucher &voucher, const Balances &start) const {
    // Money may not leave an account that does not hold it, line by line in order.
    Money cash = start.cash;
    Money bank = start.bank;
    for (int i = 0; i < voucher.lines.size(); ++i) {
        if (!voucher.isPresent(i))
            continue;
        const VoucherLine &line = voucher.lines.at(i);
        const MoneyAccount *from = MoneyAccount::bySubjectId(line.subjectId);
        const MoneyAccount *to = MoneyAccount::bySubjectId(line.pairedAccountId);
        // Lines where either side is not a money account, or where both sides are the same
        // account, leave both balances alone.
        if (!from || !to || from == to)
            continue;
        // Only two accounts exist, so money leaving cash lands in bank and the other way round.
        // With cash 100, bank 0 and two lines cash→bank 60 then 50, the first leaves cash 40, and
        // the second is refused with its own line number.
        Money &paying = from->id == MoneyAccount::Id::Cash ? cash : bank;
        Money &receiving = from->id == MoneyAccount::Id::Cash ? bank : cash;
        const Money amount = *line.amount();
        if (amount > paying)
            return shortBalanceText(voucher.lineNumber(i));
        paying -= amount;
        receiving += amount;
    }
    return {};
}

// Checks against the books before any write and asks the questions. Each declined question returns
// declinedAt with the question's lines joined by newlines. checkNumber is false under
// Numbering::Next, whose number is drawn again inside the transaction anyway.
Outcome PostingService::checkBooks(const Voucher &voucher, bool checkNumber) {
    if (checkNumber && DocumentNumbers::isUsed(m_db, voucher.number))
        return Outcome::refusal(NumberUsedText);
    // A date on or before the settled-through date is refused, so a settled period never gets new
    // rows.
    if (voucher.date <= BookState(m_db).settledThrough())
        return Outcome::refusal(SettledDateText);
    // The voucher entered last, not the latest date.
    const QVariant last =
        m_db.scalar(QStringLiteral("SELECT 日期 FROM customer_lc ORDER BY 编号 DESC LIMIT 1"));
    const QDate lastDate = last.isNull() ? QDate() : SettingsStore::parseDate(last.toString());
    // The gap only counts forward: a voucher dated before the last entered one gives a negative
    // daysTo and asks nothing.
    if (lastDate.isValid() && lastDate.daysTo(voucher.date) >= BookState::DayGapLimit &&
        !m_confirm(DayGapQuestion))
        return Outcome::declinedAt(DayGapQuestion.join(u'\n'));
    // Asked only while the books are not in use; post writes the opening settings later, inside
    // the transaction.
    if (booksUnused() && !m_confirm(FirstPostingQuestion))
        return Outcome::declinedAt(FirstPostingQuestion.join(u'\n'));
    if (voucher.kindInfo().hasSettlement()) {
        const std::optional<Money> settled = Money::parse(voucher.settlementAmountText);
        if (!settled)
            return Outcome::refusal(Money::InvalidText);
        // A settlement that differs from the line total passes once confirmed, while an unparsable
        // one is refused outright.
        if (*settled != voucher.total() && !m_confirm(voucher.kindInfo().mismatchQuestion))
            return Outcome::declinedAt(voucher.kindInfo().mismatchQuestion.join(u'\n'));
    }
    return {};
}

// Repeats, inside the transaction, every check another writer could have changed since checkBooks:
// funds, number, settled date, and that the partner and category rows still exist. For kinds that
// check funds it fills start with the balances read here, and writePlan continues from those same
// figures.
QString PostingService::checkAgain(const Voucher &voucher, Balances &start) {
    if (voucher.kindInfo().checksFunds) {
        start = startBalances();
        if (const QString refusal = checkSufficiency(voucher, start); !refusal.isEmpty())
            return refusal;
    }
    if (DocumentNumbers::isUsed(m_db, voucher.number))
        return NumberUsedText;
    if (voucher.date <= BookState(m_db).settledThrough())
        return SettledDateText;
    // Another program may have deleted the partner or a category since the window was filled in.
    if (voucher.kindInfo().hasPartner() && !voucher.partnerId.isEmpty() &&
        !m_db.scalar(QStringLiteral("SELECT 1 FROM customer_wldw WHERE CAST(id AS TEXT)=?"),
                     {voucher.partnerId})
             .isValid())
        return PartnerGoneText.arg(voucher.partnerName);
    const VoucherKind::Lines lines = voucher.kindInfo().lines;
    const bool categories =
        lines == VoucherKind::Lines::IncomeCategories || lines == VoucherKind::Lines::ExpenseCategories;
    // Only the income and expense category kinds check line subjects, and blank subjects are
    // skipped. The refusal names the line by lineNumber, not by its list index.
    for (int i = 0; categories && i < voucher.lines.size(); ++i) {
        const QString subject = voucher.lines.at(i).subjectId.trimmed();
        if (!voucher.isPresent(i) || subject.isEmpty())
            continue;
        if (!m_db.scalar(QStringLiteral("SELECT 1 FROM customer_kjkm WHERE CAST(id AS TEXT)=?"), {subject})
                 .isValid())
            return CategoryGoneText.arg(voucher.lineNumber(i));
    }
    return {};
}

bool PostingService::booksUnused() {
    return !BookState(m_db).inUse();
}

PostingResult PostingService::post(const Voucher &given, Numbering numbering) {
    // Works on a copy, so a drawn number never reaches the caller's voucher; the result carries it
    // instead.
    Voucher voucher = given;
    try {
        // The checks and questions see the number free now; the write takes the first free one again.
        if (numbering == Numbering::Next)
            voucher.number = DocumentNumbers::next(m_db, voucher.kind, AppClock::today());
        if (const QString refusal = VoucherChecks::checkEntries(voucher, Purpose::Posting);
            !refusal.isEmpty())
            return failed(voucher, refusal);
        // This first funds check reads balances outside the transaction; checkAgain repeats it
        // inside.
        if (voucher.kindInfo().checksFunds) {
            if (const QString refusal = checkSufficiency(voucher, startBalances()); !refusal.isEmpty())
                return failed(voucher, refusal);
        }
        if (const Outcome checked = checkBooks(voucher, numbering == Numbering::AsGiven); !checked.ok())
            return failed(voucher, checked);
        PostingResult result;
        result.number = voucher.number;

        // Every question is answered before the write begins, so no dialog holds the books; what the
        // write decides on is read again inside it, where no other writer can change it.
        Transaction tx(m_db);
        // The number is drawn again inside the transaction. An empty number returns before commit,
        // so nothing is written.
        if (numbering == Numbering::Next) {
            voucher.number = DocumentNumbers::next(m_db, voucher.kind, AppClock::today());
            if (voucher.number.isEmpty())
                return failed(voucher, EmptyNumberText);
            result.number = voucher.number;
        }
        // Read inside the transaction before any write, so it tells whether this posting is the
        // one that opens the books.
        const bool firstPosting = booksUnused();
        Balances start;
        if (const QString refusal = checkAgain(voucher, start); !refusal.isEmpty())
            return failed(voucher, refusal);
        // The in-use flag and today's opening date are written in the same transaction as the
        // voucher, so they commit or vanish together with it.
        if (firstPosting) {
            SettingsStore settings(m_db);
            settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
            settings.setValue(QStringLiteral("opendate"), isoDate(AppClock::today()));
        }
        // The plan supplies the summary as well as the rows, so the header and every ledger row
        // carry the same text.
        const VoucherPlan plan = VoucherPlan::posting(voucher);
        result.registerId = writeHeader(voucher, plan.summary);
        // Kinds that check funds pass the balances checkAgain read, so the running balances start
        // from the figures that passed the check. Other kinds let writePlan read cash itself.
        writePlan(voucher, plan, voucher.kindInfo().checksFunds ? &start : nullptr);
        tx.commit();
        // booksOpened is set only after the commit succeeded, so a failed write never reports the
        // books as opened.
        if (firstPosting) {
            result.booksOpened = true;
        }
        return result;
    } catch (const DbError &error) {
        return failed(voucher, writeFailure(error));
    }
}

// Inserts the posted header and returns its new row id. Posted headers store pro as zs, while
// drafts use cg. Partner and settlement columns are null for kinds that have none.
qint64 PostingService::writeHeader(const Voucher &voucher, const QString &summary) {
    const bool settlement = voucher.kindInfo().hasSettlement();
    try {
        m_db.exec(QStringLiteral(
                      "INSERT INTO customer_lc(日期,单据编号,单据类型,说明,经手人,d_ghdw,d_sm,d_zy,d_data,"
                      "pro,d_id,d_wldwid,d_je,d_zh,typer,typer_xh,typer_name) "
                      "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                  {isoDate(voucher.date), voucher.number, voucher.kindInfo().typeValue, summary,
                   voucher.handler, voucher.kindInfo().hasPartner() ? voucher.partnerName : QString(),
                   voucher.note, voucher.summaryText, encodedLines(voucher), QStringLiteral("zs"),
                   encodedIds(voucher),
                   voucher.kindInfo().hasPartner() ? QVariant(voucher.partnerId) : QVariant(),
                   settlement ? settlementFen(voucher) : QVariant(),
                   settlement ? QVariant(voucher.settlementAccount) : QVariant(), typer(m_clerk),
                   m_clerk.number, m_clerk.name});
    } catch (const DbError &error) {
        // The unique number index is the last guard against another writer's voucher.
        if (EngineCodes::isUniqueViolation(error))
            throw DbError(NumberUsedText, error.code(), error.detail(), error.kind());
        // Any other error passes on unchanged to the caller's catch.
        throw;
    }
    return m_db.lastInsertId();
}

// Current balances of both money accounts, read from their ledgers.
PostingService::Balances PostingService::startBalances() {
    return {MoneyAccount::cash().balance(m_db), MoneyAccount::bank().balance(m_db)};
}

// Writes the plan's partner rows, total rows and money rows in that order, each with a running
// balance. When start is given it supplies the opening cash and bank. Otherwise cash is read now,
// and bank is read only when the first bank row needs it. mark is 1 for a compensating plan,
// flagging every row written.
void PostingService::writePlan(const Voucher &voucher, const VoucherPlan &plan, const Balances *start) {
    const QString date = isoDate(voucher.date);
    const int mark = plan.compensating ? 1 : 0;
    Money cash = start ? start->cash : MoneyAccount::cash().balance(m_db);

    if (!plan.partner.isEmpty()) {
        // The partner's running balance continues from the sums of all its earlier rows: earlier j
        // 500 and d 200, plus a new row j 100, give ye 400.
        Money j = storedMoney(m_db.scalar(
            QStringLiteral("SELECT sum(j) FROM customer_lsz_wlfx WHERE wldwid=?"), {voucher.partnerId}));
        Money d = storedMoney(m_db.scalar(
            QStringLiteral("SELECT sum(d) FROM customer_lsz_wlfx WHERE wldwid=?"), {voucher.partnerId}));
        bool first = true;
        for (const VoucherPlan::PartnerRow &row : plan.partner) {
            j += row.j;
            d += row.d;
            m_db.exec(QStringLiteral("INSERT INTO customer_lsz_wlfx(idate,djno,zy,j,d,ye,showdate,wldwid,hr) "
                                     "VALUES(?,?,?,?,?,?,?,?,?)"),
                      {date, voucher.number, row.text, row.j.fen(), row.d.fen(), (j - d).fen(),
                       first ? date : QString(), voucher.partnerId, mark});
            // Only the voucher's first partner row gets showdate; later rows leave it empty.
            first = false;
        }
        // A reversal leaves the cached sums; the partner's next posting recomputes them.
        if (!plan.compensating)
            m_db.exec(QStringLiteral("UPDATE customer_wldw SET jsum=?, dsum=? WHERE id=?"),
                      {j.fen(), d.fen(), voucher.partnerId});
    }

    // running is a copy, so the total rows build on the cash figure while the money rows below
    // still start from the unchanged cash.
    Money running = cash;
    for (const VoucherPlan::TotalRow &row : plan.totals) {
        running += row.step;
        m_db.exec(
            QStringLiteral("INSERT INTO customer_lsz_total(录入时间,客户名称,收支种类,金额,余额,类别,操作员,"
                           "备注,单据编号,realje,yfys,摘要,softcraft,kmid,hrfix,typer,typer_xh,typer_name) "
                           "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {date, row.customer, row.subject, row.amount.fen(), running.fen(), row.account, voucher.handler,
             voucher.note, voucher.number, row.realje.fen(), QStringLiteral("ys"), plan.summary,
             row.softcraft, row.kmid, mark, typer(m_clerk), m_clerk.number, m_clerk.name});
    }

    SettingsStore settings(m_db);
    std::optional<Money> bank;
    if (start)
        bank = start->bank;
    // Each money row adds to its own ledger's balance and stores the result both in the row and in
    // that account's running setting. After two cash rows, the setting holds the balance after the
    // second.
    for (const VoucherPlan::MoneyRow &row : plan.money) {
        const MoneyAccount &account = MoneyAccount::of(row.ledger);
        Money *balance = &cash;
        if (account.id == MoneyAccount::Id::Bank) {
            if (!bank)
                bank = account.balance(m_db);
            balance = &*bank;
        }
        *balance += row.amount;
        // The table is one of the two fixed ledger names, never user text.
        m_db.exec(
            QStringLiteral("INSERT INTO %1(录入时间,客户名称,收支种类,金额,余额,类别,操作员,备注,单据编号,"
                           "realje,yfys,摘要,softcraft,hrfix,typer,typer_xh,typer_name) "
                           "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                .arg(account.ledger),
            {date, row.customer, voucher.kindInfo().typeValue, row.amount.fen(), balance->fen(), row.account,
             voucher.handler, voucher.note, voucher.number, row.realje.fen(), row.yfys, row.summary,
             row.softcraft, mark, typer(m_clerk), m_clerk.number, m_clerk.name});
        settings.setValue(account.runningKey, balance->toFixed());
    }
}

// Saves without posting. Only the date and the number are checked; no question is asked and no
// ledger row is written.
PostingResult PostingService::saveDraft(const Voucher &voucher, qint64 draftId) {
    if (!voucher.hasAllowedDate())
        return failed(voucher, BadDateText);
    if (voucher.number.trimmed().isEmpty())
        return failed(voucher, EmptyNumberText);
    const VoucherKind &kind = voucher.kindInfo();
    // Kinds with postsGeneratedSummary store the typed text here; the others store
    // voucher.summary().
    const QString summary = kind.postsGeneratedSummary ? voucher.summaryText : voucher.summary();
    // The order matches the column lists of both the UPDATE and the INSERT below; the UPDATE
    // appends draftId for its WHERE.
    const QVariantList values = {typer(m_clerk),
                                 m_clerk.number,
                                 m_clerk.name,
                                 kind.hasPartner() ? QVariant(voucher.partnerId) : QVariant(),
                                 encodedIds(voucher),
                                 isoDate(voucher.date),
                                 voucher.number,
                                 kind.typeValue,
                                 summary,
                                 voucher.handler,
                                 kind.hasPartner() ? voucher.partnerName : QString(),
                                 voucher.note,
                                 voucher.summaryText,
                                 encodedLines(voucher),
                                 QStringLiteral("cg"),
                                 kind.hasSettlement() ? QVariant(voucher.settlementAccount) : QVariant(),
                                 kind.hasSettlement() ? settlementFen(voucher) : QVariant()};
    try {
        Transaction tx(m_db);
        PostingResult result;
        result.number = voucher.number;
        // A draft deleted meanwhile from the list is saved again as a new one rather than lost.
        const bool stored =
            draftId > 0 &&
            m_db.scalar(QStringLiteral("SELECT count(*) FROM customer_cg WHERE 编号=?"), {draftId}).toInt() >
                0;
        if (stored) {
            QVariantList params = values;
            params.append(draftId);
            m_db.exec(
                QStringLiteral("UPDATE customer_cg SET typer=?,typer_xh=?,typer_name=?,d_wldwid=?,d_id=?,"
                               "日期=?,单据编号=?,单据类型=?,说明=?,经手人=?,d_ghdw=?,d_sm=?,d_zy=?,"
                               "d_data=?,pro=?,d_zh=?,d_je=? WHERE 编号=?"),
                params);
            result.registerId = draftId;
        } else {
            m_db.exec(QStringLiteral("INSERT INTO customer_cg(typer,typer_xh,typer_name,d_wldwid,d_id,日期,"
                                     "单据编号,单据类型,说明,经手人,d_ghdw,d_sm,d_zy,d_data,pro,d_zh,d_je) "
                                     "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                      values);
            result.registerId = m_db.lastInsertId();
        }
        tx.commit();
        return result;
    } catch (const DbError &error) {
        return failed(voucher, writeFailure(error));
    }
}

// Marks the stored header and its ledger rows with hr=1, copies the header as a new row carrying
// the reversal text and hrfix 1, and writes the plan's compensating rows. The shown voucher is
// only checked and used for the number in errors; what is undone comes from the stored voucher.
PostingResult PostingService::reverse(qint64 registerId, const Voucher &shown) {
    if (const QString refusal = VoucherChecks::checkEntries(shown, Purpose::Reversal); !refusal.isEmpty())
        return failed(shown, refusal);
    try {
        Transaction tx(m_db);
        // The books decide what is undone: the stored voucher, which must still be open to reversal
        // when the write begins (another writer may have reversed it since the window showed it).
        const std::optional<StoredVoucher> stored = VoucherStore::loadPosted(m_db, registerId);
        if (!stored || !VoucherStore::mayReverse(m_db, *stored))
            return failed(shown, NotReversibleText);
        const Voucher &voucher = stored->voucher;
        const QString text = reversalText(voucher);
        const VoucherPlan plan = VoucherPlan::reversal(voucher, text);

        // By the row, not the number: older books may hold the number on another voucher too.
        m_db.exec(QStringLiteral("UPDATE customer_lc SET hr=1 WHERE 编号=?"), {registerId});
        m_db.exec(
            QStringLiteral("INSERT INTO customer_lc(日期,单据编号,单据类型,说明,经手人,d_ghdw,d_sm,d_zy,"
                           "d_data,pro,d_id,d_wldwid,d_je,d_zh,hrfix,typer,typer_xh,typer_name) "
                           "SELECT 日期,单据编号,单据类型,?,经手人,d_ghdw,d_sm,d_zy,d_data,'zs',d_id,"
                           "d_wldwid,d_je,d_zh,1,?,?,? FROM customer_lc WHERE 编号=?"),
            {text, typer(m_clerk), m_clerk.number, m_clerk.name, registerId});
        PostingResult result;
        result.number = voucher.number;
        // registerId is the new reversal header, not the reversed one.
        result.registerId = m_db.lastInsertId();
        // Unlike the header, the ledger rows are found by voucher number; partner rows are marked
        // only when the plan has any.
        if (!plan.partner.isEmpty())
            m_db.exec(QStringLiteral("UPDATE customer_lsz_wlfx SET hr=1 WHERE djno=?"), {voucher.number});
        m_db.exec(QStringLiteral("UPDATE customer_lsz_total SET hr=1 WHERE 单据编号=?"), {voucher.number});
        // Only ledgers the plan moves money in are marked, so a cash-only voucher leaves the bank
        // ledger and its statement ticks alone.
        for (const MoneyAccount::Id ledger : {MoneyAccount::Id::Cash, MoneyAccount::Id::Bank}) {
            const bool moved =
                std::any_of(plan.money.begin(), plan.money.end(),
                            [ledger](const VoucherPlan::MoneyRow &row) { return row.ledger == ledger; });
            // The table is one of the two fixed ledger names, never user text.
            if (moved)
                m_db.exec(QStringLiteral("UPDATE %1 SET hr=1 WHERE 单据编号=?")
                              .arg(MoneyAccount::of(ledger).ledger),
                          {voucher.number});
            // A reversed voucher is no longer on the bank's side: its ticks against the statement go.
            if (moved && ledger == MoneyAccount::Id::Bank)
                BankReconciliation::untickVoucher(m_db, voucher.number);
        }
        // No start is passed, so the compensating rows continue from balances read at this point.
        writePlan(voucher, plan, nullptr);
        tx.commit();
        return result;
    } catch (const DbError &error) {
        return failed(shown, writeFailure(error));
    }
}

} // namespace ledgora
