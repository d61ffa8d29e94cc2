/*
 * Builds, caches and measures a large benchmark database of vouchers. generate reads the ledger
 * tables' index definitions, drops those indexes inside one transaction, and runs a Generator. The
 * Generator creates partners, writes vouchers day by day from firstDay up to the day before today,
 * adds a batch of receipts on today, then stores partner sums and closing balances. The indexes
 * are then recreated and the transaction committed. The Generator keeps the cash, bank and
 * per-partner balances in memory, so every row it writes carries the running figures. cached
 * builds the file in a scratch folder only when the cache file is missing, then reports its row
 * count and size.
 */
#include "VoucherBooks.h"

#include "BenchPartners.h"

#include "books/DataFolder.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"
#include "money/Money.h"
#include "platform/Config.h"
#include "vouchers/DocumentNumbers.h"
#include "vouchers/LineCodec.h"
#include "vouchers/VoucherKind.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace ledgora::bench {

namespace {

// The register and the four ledgers that generate rebuilds indexes for and countRows sums over;
// generate binds exactly five entries, so adding a table also means another placeholder in its
// query.
const QStringList LedgerTables = {QStringLiteral("customer_lc"), QStringLiteral("customer_lsz_wlfx"),
                                  QStringLiteral("customer_lsz_total"), QStringLiteral("customer_lsz_xj"),
                                  QStringLiteral("customer_lsz_bank")};

// Subject ids for the two settlement accounts; receiptOrPayment sorts each line into the cash or
// the bank sum by comparing its id with CashId.
const QString CashId = QStringLiteral("24");
const QString BankId = QStringLiteral("25");
const QString CashName = QStringLiteral("现金");
const QString BankName = QStringLiteral("银行存款");
const QString TyperNumber = QStringLiteral("admin");
const QString TyperName = QStringLiteral("超级管理员");
// The operator text written into every header, register and account row, joined as number, dash,
// name.
const QString Typer = TyperNumber + QLatin1Char('-') + TyperName;

struct Subject {
    QString id;
    QString name;
};

// Income subjects that incomeSlip draws from with equal odds; each id is written as the register
// row's kmid.
const std::vector<Subject> IncomeCategories = {
    {QStringLiteral("40"), QStringLiteral("销售收入")}, {QStringLiteral("41"), QStringLiteral("服务收入")},
    {QStringLiteral("42"), QStringLiteral("租金收入")}, {QStringLiteral("43"), QStringLiteral("利息收入")},
    {QStringLiteral("44"), QStringLiteral("补贴收入")}, {QStringLiteral("45"), QStringLiteral("其他收入")}};

// Expense subjects shared by cashExpense and partnerExpense, drawn with equal odds.
const std::vector<Subject> ExpenseCategories = {
    {QStringLiteral("48"), QStringLiteral("进货成本")}, {QStringLiteral("50"), QStringLiteral("工资")},
    {QStringLiteral("51"), QStringLiteral("奖金")},     {QStringLiteral("53"), QStringLiteral("房租")},
    {QStringLiteral("54"), QStringLiteral("水电费")},   {QStringLiteral("55"), QStringLiteral("办公费")},
    {QStringLiteral("56"), QStringLiteral("通讯费")},   {QStringLiteral("57"), QStringLiteral("交通费")},
    {QStringLiteral("58"), QStringLiteral("差旅费")},   {QStringLiteral("59"), QStringLiteral("招待费")},
    {QStringLiteral("60"), QStringLiteral("广告费")},   {QStringLiteral("61"), QStringLiteral("维修费")},
    {QStringLiteral("62"), QStringLiteral("税费")},     {QStringLiteral("63"), QStringLiteral("银行手续费")}};

const QStringList Handlers = {QStringLiteral("00013-王芳"), QStringLiteral("00021-李强"),
                              QStringLiteral("00034-张敏"), QStringLiteral("00042-刘洋"),
                              QStringLiteral("00057-陈静"), QStringLiteral("00068-杨帆")};

// A third of the notes are empty, as most vouchers carry none.
const QStringList Notes =
    QStringLiteral(",,,,月结货款,预收货款,尾款,定金,退货款,押金,本月服务费,按合同约定分期结算")
        .split(QLatin1Char(','));

const QStringList TypedSummaries = {QStringLiteral("结清上月货款"), QStringLiteral("收回欠款"),
                                    QStringLiteral("预付下季度货款"), QStringLiteral("支付设备维修款"),
                                    QStringLiteral("年度框架协议第二期款项")};

using Partner = BenchPartners::Partner;

// One voucher line: subject id and name, amount in fen, and an optional remark.
struct Line {
    QString id;
    QString name;
    qint64 fen = 0;
    QString remark;
};

// Formats fen as a yuan amount for the summaries and line data, using Money's shortest form.
QString moneyText(qint64 fen) {
    return Money::fromFen(fen).toShortest();
}

// The drawn lines of one voucher plus their sum in fen, encoded for the header's d_data and d_id
// columns.
struct Lines {
    QList<Line> list;
    qint64 total = 0;

    // Each line becomes a cell row of name, amount text and remark, in draw order.
    QString data() const {
        QList<QStringList> cells;
        for (const Line &line : list)
            cells.append({line.name, moneyText(line.fen), line.remark});
        return LineCodec::encodeLines(cells);
    }
    QString ids() const {
        QStringList out;
        for (const Line &line : list)
            out.append(line.id);
        return LineCodec::encodeIds(out);
    }
};

// Calls make count times and adds each new line's amount to total, so total always equals the sum
// of list; a count of zero gives an empty list and a zero total.
template <typename Make> Lines draw(int count, Make make) {
    Lines lines;
    for (int i = 0; i < count; ++i) {
        lines.list.append(make());
        lines.total += lines.list.last().fen;
    }
    return lines;
}

// Writes vouchers the way posting does, keeping the running balances in memory.
class Generator {
public:
    // Prepares the five insert statements once; each voucher only rebinds and executes them. The
    // binding order in header, partnerRow, totalRow and accountRow must match these column lists
    // position by position.
    explicit Generator(Database &db)
        : m_db(db), m_lc(db.prepare(QStringLiteral(
                        "INSERT INTO "
                        "customer_lc(日期,单据编号,单据类型,说明,经手人,d_ghdw,d_sm,d_zy,d_data,pro,d_wldwid,"
                        "d_id,d_je,d_zh,hr,hrfix,typer,typer_xh,typer_name) "
                        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))),
          m_wlfx(db.prepare(
              QStringLiteral("INSERT INTO customer_lsz_wlfx(idate,djno,zy,j,d,ye,showdate,wldwid,hr) "
                             "VALUES(?,?,?,?,?,?,?,?,?)"))),
          m_total(db.prepare(QStringLiteral(
              "INSERT INTO "
              "customer_lsz_total(录入时间,客户名称,收支种类,金额,余额,类别,操作员,备注,单据编号,realje,"
              "yfys,摘要,softcraft,kmid,hr,hrfix,typer,typer_xh,typer_name) "
              "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))),
          m_xj(db.prepare(accountInsert(QStringLiteral("customer_lsz_xj")))),
          m_bank(db.prepare(accountInsert(QStringLiteral("customer_lsz_bank")))) {}

    // Must run before history or receiptsToday, because partner() indexes into m_partners and
    // would fail on an empty vector.
    void partners() {
        m_partners = BenchPartners::create(m_db, VoucherBooks::Partners,
                                           VoucherBooks::firstDay().toString(Qt::ISODate), m_rng);
    }
    // Three years up to the day before today, at a rate that lands near `rows` rows in all.
    void history(qint64 rows);
    void receiptsToday(int count);
    void finish();
    // Counts every header, partner, register and account row written so far; history uses it to
    // steer towards its target.
    qint64 rows() const { return m_rows; }

private:
    // Couples one account's ledger statement, the name written on its rows, and a pointer to the
    // in-memory balance that accountRow updates.
    struct Account {
        Statement *ledger;
        QString name;
        qint64 *balance;
    };

    // The cash and bank ledgers share this column list, which is the register's without kmid, so
    // there are 18 placeholders instead of 19.
    static QString accountInsert(const QString &table) {
        return QStringLiteral("INSERT INTO %1(录入时间,客户名称,收支种类,金额,余额,类别,操作员,备注,单据编号,"
                              "realje,yfys,摘要,softcraft,hr,hrfix,typer,typer_xh,typer_name) "
                              "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
            .arg(table);
    }

    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    // Requires a non-empty list, since below(0) would ask for a range from 0 to -1.
    QString pickOf(const QStringList &list) { return list.at(below(static_cast<int>(list.size()))); }
    // Busy partners get most of the vouchers: the top 1% of partners carry about 10% of them.
    Partner &partner() {
        // Squaring a uniform value bunches indexes towards the front. With 10,000 partners, a draw
        // of 0.5 gives index 2,500, and 0.1 gives index 100. The min clamps the result to the last
        // partner.
        const auto index =
            static_cast<std::size_t>(std::pow(uniform(), 2.0) * static_cast<double>(m_partners.size()));
        return m_partners[std::min(index, m_partners.size() - 1)];
    }
    qint64 amount(qint64 lowYuan, qint64 highYuan);
    qint64 tradeAmount();
    QString nextNumber(VoucherKind::Id kind);
    // Both accessors hand out pointers to the member balances, so accountRow changes m_cash or
    // m_bankBalance directly.
    Account cash() { return {&m_xj, CashName, &m_cash}; }
    Account bank() { return {&m_bank, BankName, &m_bankBalance}; }

    void header(VoucherKind::Id kind, const Partner *p, const QString &summary, const QString &handler,
                const QString &note, const QString &typed, const QString &data, const QString &ids,
                const QVariant &settledFen, const QString &settledAccount, int hr, int hrfix);
    void partnerRow(Partner &p, const QString &text, qint64 j, qint64 d, bool first, int hr);
    void totalRow(const QString &customer, const Line &line, qint64 running, const QString &account,
                  const QString &handler, const QString &note, qint64 realje, const QString &summary,
                  const QString &softcraft, const QString &kmid, int hr, int hrfix);
    void accountRow(Account account, const QString &customer, const QString &kindText, qint64 fen,
                    const QString &handler, const QString &note, const QVariant &yfys, const QString &summary,
                    const QString &softcraft, int hr, int hrfix);

    // Receipts and payments share one body; reversed adds a red reversal voucher that undoes every
    // row just written.
    void receiptOrPayment(bool paying, bool reversed);
    void incomeSlip();
    void cashExpense();
    void partnerExpense();
    void transfer();
    void oneVoucher();

    Database &m_db;
    // A fixed seed, so every build draws the same vouchers and cached books stay comparable
    // between runs.
    std::mt19937_64 m_rng{20260316};
    Statement m_lc, m_wlfx, m_total, m_xj, m_bank;
    std::vector<Partner> m_partners;
    QDate m_day;
    QString m_dayText;
    // Set by nextNumber at the start of every voucher kind; all the row writers read it instead of
    // taking the number as a parameter.
    QString m_number; // the voucher being written
    // Per-stem counters. They are cleared whenever the day changes, so numbering restarts each
    // day.
    QHash<QString, int> m_sequences;
    // Opening balances in fen: 5,000,000 fen is 50,000.00 yuan and 80,000,000 fen is 800,000.00
    // yuan, matching the initcash and initbankmoney settings that finish writes.
    qint64 m_cash = 5'000'000;
    qint64 m_bankBalance = 80'000'000;
    qint64 m_rows = 0;
};

qint64 Generator::amount(qint64 lowYuan, qint64 highYuan) {
    // Log-uniform between the bounds; most amounts are whole yuan.
    const double yuan = std::exp(
        std::log(static_cast<double>(lowYuan)) +
        uniform() * (std::log(static_cast<double>(highYuan)) - std::log(static_cast<double>(lowYuan))));
    // The draw is in yuan. For example, amount(50, 200000) with a draw of 0.5 gives exp of the
    // mean log, sqrt(50 × 200000) ≈ 3162.28, which truncates to 3162 yuan. lowYuan must be
    // positive for the logarithm.
    const auto whole = static_cast<qint64>(yuan);
    // The yuan value becomes fen; 30% of amounts also get 0 to 99 extra fen, so 3162 yuan gives
    // 316200 fen or up to 316299.
    return whole * 100 + (uniform() < 0.7 ? 0 : below(100));
}

qint64 Generator::tradeAmount() {
    return amount(50, 200'000);
}

// The counter starts at 0 on first use, so a day's first voucher of a stem gets sequence 1.
QString Generator::nextNumber(VoucherKind::Id kind) {
    const QString stem = DocumentNumbers::stem(kind, m_day);
    return stem + DocumentNumbers::sequenceText(++m_sequences[stem]);
}

void Generator::header(VoucherKind::Id kind, const Partner *p, const QString &summary, const QString &handler,
                       const QString &note, const QString &typed, const QString &data, const QString &ids,
                       const QVariant &settledFen, const QString &settledAccount, int hr, int hrfix) {
    // info.typeValue is the text stored as the header's type; the other kind-specific text comes
    // from the same VoucherKind entry.
    const VoucherKind &info = VoucherKind::of(kind);
    // A null partner writes NULL for both the partner name and the partner id; an empty
    // settledAccount also becomes NULL instead of an empty string.
    m_lc.bindAll({m_dayText, m_number, info.typeValue, summary, handler, p ? p->name : QString(), note, typed,
                  data, QStringLiteral("zs"), p ? QVariant(QString::number(p->id)) : QVariant(), ids,
                  settledFen, settledAccount.isEmpty() ? QVariant() : QVariant(settledAccount), hr, hrfix,
                  Typer, TyperNumber, TyperName});
    m_lc.exec();
    ++m_rows;
}

// Adds j and d to the partner's running totals first, so the balance column p.j - p.d already
// includes this row.
void Generator::partnerRow(Partner &p, const QString &text, qint64 j, qint64 d, bool first, int hr) {
    p.j += j;
    p.d += d;
    // The showdate column is filled only on a voucher's first partner row and left empty on the
    // rest.
    m_wlfx.bindAll({m_dayText, m_number, text, j, d, p.j - p.d, first ? m_dayText : QString(),
                    QString::number(p.id), hr});
    m_wlfx.exec();
    ++m_rows;
}

void Generator::totalRow(const QString &customer, const Line &line, qint64 running, const QString &account,
                         const QString &handler, const QString &note, qint64 realje, const QString &summary,
                         const QString &softcraft, const QString &kmid, int hr, int hrfix) {
    m_total.bindAll({m_dayText, customer, line.name, line.fen, running, account, handler, note, m_number,
                     realje, QStringLiteral("ys"), summary, softcraft, kmid, hr, hrfix, Typer, TyperNumber,
                     TyperName});
    m_total.exec();
    ++m_rows;
}

// Updates the account's in-memory balance before binding, so each row stores the balance after its
// own amount.
void Generator::accountRow(Account account, const QString &customer, const QString &kindText, qint64 fen,
                           const QString &handler, const QString &note, const QVariant &yfys,
                           const QString &summary, const QString &softcraft, int hr, int hrfix) {
    *account.balance += fen;
    // The amount is bound twice, once as 金额 and once as realje; a negative fen is a payment out of
    // the account.
    account.ledger->bindAll({m_dayText, customer, kindText, fen, *account.balance, account.name, handler,
                             note, m_number, fen, yfys, summary, softcraft, hr, hrfix, Typer, TyperNumber,
                             TyperName});
    account.ledger->exec();
    ++m_rows;
}

void Generator::receiptOrPayment(bool paying, bool reversed) {
    const VoucherKind::Id kind = paying ? VoucherKind::Id::Payment : VoucherKind::Id::Receipt;
    const QString kindText = VoucherKind::of(kind).typeValue;
    Partner &p = partner();
    m_number = nextNumber(kind);
    const double shape = uniform();
    // 60% of vouchers get one line, 30% two and 10% three.
    const int count = shape < 0.6 ? 1 : shape < 0.9 ? 2 : 3;
    const Lines drawn = draw(count, [&] {
        // Each line settles in cash with 55% odds, otherwise in the bank, independently of the
        // other lines.
        const bool inCash = uniform() < 0.55;
        return Line{inCash ? CashId : BankId, inCash ? CashName : BankName, tradeAmount(),
                    uniform() < 0.8 ? QString() : pickOf(Notes)};
    });
    const QList<Line> &lines = drawn.list;
    const qint64 total = drawn.total;
    const QString handler = pickOf(Handlers);
    const QString note = pickOf(Notes);
    const QString typed = uniform() < 0.8 ? QString() : pickOf(TypedSummaries);
    // A typed summary wins. Otherwise the summary names the partner and only the first line's
    // amount, even on vouchers with several lines.
    const QString summary =
        !typed.isEmpty() ? typed
                         : (paying ? QStringLiteral("付给【") : QStringLiteral("收到【")) + p.name +
                               QStringLiteral("】款") + moneyText(lines.first().fen) + QStringLiteral("元");
    // The original voucher is flagged hr = 1 only when a reversal follows it; the reversal itself
    // is flagged hrfix = 1.
    const int hr = reversed ? 1 : 0;
    const QString data = drawn.data();
    const QString idText = drawn.ids();
    header(kind, &p, summary, handler, note, typed, data, idText, QVariant(), QString(), hr, 0);

    // running starts from the current cash balance and adds each line's amount; it is what the
    // register rows store as their balance.
    const qint64 cashStart = m_cash;
    qint64 running = cashStart;
    qint64 cashSum = 0;
    qint64 bankSum = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        (line.id == CashId ? cashSum : bankSum) += line.fen;
        const QString text = QStringLiteral("【") + line.name +
                             (paying ? QStringLiteral("】付给【") : QStringLiteral("】收到【")) + p.name +
                             QStringLiteral("】款") + moneyText(line.fen) + QStringLiteral("元:") + handler;
        // A payment posts to the partner's j side and a receipt to the d side; only the first line
        // carries showdate.
        partnerRow(p, text, paying ? line.fen : 0, paying ? 0 : line.fen, i == 0, hr);
        running += line.fen;
        totalRow(p.name, line, running, line.name, handler, note, total, summary, QStringLiteral("no"),
                 QStringLiteral("-"), hr, 0);
    }
    // Account rows take the negative sum for payments. For example, paying 100 in cash and 200 by
    // bank moves the cash balance by -100 and the bank balance by -200.
    const qint64 sign = paying ? -1 : 1;
    const QVariant yfys = paying ? QStringLiteral("yf") : QStringLiteral("ys");
    if (cashSum != 0)
        accountRow(cash(), p.name, kindText, sign * cashSum, handler, note, yfys, summary,
                   QStringLiteral("no"), hr, 0);
    if (bankSum != 0)
        accountRow(bank(), p.name, kindText, sign * bankSum, handler, note, yfys, summary,
                   QStringLiteral("no"), hr, 0);
    // About 0.5% of receipts and payments continue into a reversal; the others end here.
    if (!reversed)
        return;

    // The red reversal right after: one more header row and a compensating row for every row above.
    const QString reversal =
        QStringLiteral("红字冲销") + m_dayText + QLatin1Char(' ') + m_number + VoucherKind::of(kind).caption;
    // The reversal's header repeats the original's data and ids but carries the reversal summary
    // and flags 0, 1.
    header(kind, &p, reversal, handler, note, typed, data, idText, QVariant(), QString(), 0, 1);
    running = m_cash;
    for (int i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        // The j and d amounts are swapped relative to the original, so the partner's totals return
        // to where they were before the voucher.
        partnerRow(p, reversal, paying ? 0 : line.fen, paying ? line.fen : 0, i == 0, 1);
        running -= line.fen;
        totalRow(p.name, line, running, line.name, handler, note, total, reversal, QStringLiteral("no"),
                 QStringLiteral("-"), 0, 1);
    }
    // Negating with -sign cancels the original account rows. In the example above, cash gets +100
    // and bank +200, so both balances end where they started.
    if (cashSum != 0)
        accountRow(cash(), p.name, kindText, -sign * cashSum, handler, note, yfys,
                   reversal + QStringLiteral(" 现金补充"), QStringLiteral("no"), 0, 1);
    if (bankSum != 0)
        accountRow(bank(), p.name, kindText, -sign * bankSum, handler, note, yfys,
                   reversal + QStringLiteral(" 金额补充"), QStringLiteral("no"), 0, 1);
}

void Generator::incomeSlip() {
    const VoucherKind::Id kind = VoucherKind::Id::IncomeSlip;
    Partner &p = partner();
    m_number = nextNumber(kind);
    // Three quarters of income slips have one line, the rest two.
    const int count = uniform() < 0.75 ? 1 : 2;
    const Lines drawn = draw(count, [&] {
        const Subject &s =
            IncomeCategories[static_cast<std::size_t>(below(static_cast<int>(IncomeCategories.size())))];
        return Line{s.id, s.name, amount(100, 50'000), QString()};
    });
    const QList<Line> &lines = drawn.list;
    const qint64 total = drawn.total;
    const double where = uniform();
    // 50% settle in cash, 45% by bank, and 5% in the third settlement, which gets no account row
    // below.
    const QString settlement = where < 0.5 ? CashName : where < 0.95 ? BankName : QStringLiteral("应收款");
    // One slip in five records only half the total as received, using integer division: a total of
    // 12345 fen gives 6172.
    const qint64 received = uniform() < 0.8 ? total : total / 2;
    const QString handler = pickOf(Handlers);
    const QString note = pickOf(Notes);
    const QString summary = QStringLiteral("收到【") + p.name + QStringLiteral("】") + lines.first().name +
                            moneyText(lines.first().fen) + QStringLiteral("元");
    // The received amount and the settlement name go into the header's d_je and d_zh columns.
    header(kind, &p, summary, handler, note, QString(), drawn.data(), drawn.ids(), received, settlement, 0,
           0);
    qint64 running = m_cash;
    for (int i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        // Each line raises the partner's j side by its full amount; the received amount is
        // credited afterwards in one row.
        partnerRow(p,
                   QStringLiteral("【") + line.name + QStringLiteral("】应收【") + p.name +
                       QStringLiteral("】款") + moneyText(line.fen) + QStringLiteral("元:") + handler,
                   line.fen, 0, i == 0, 0);
        running += line.fen;
        totalRow(p.name, line, running, settlement, handler, note, received, summary, QStringLiteral("no"),
                 line.id, 0, 0);
    }
    // This row always posts received to the d side, even for the third settlement, so the
    // partner's balance is left holding the difference between total and received.
    partnerRow(p,
               QStringLiteral("【") + settlement + QStringLiteral("】收到【") + p.name +
                   QStringLiteral("】款") + moneyText(received) + QStringLiteral("元:") + handler,
               0, received, false, 0);
    // Only cash and bank settlements move an account balance; the third settlement writes no
    // account row.
    if (settlement == CashName)
        accountRow(cash(), p.name, VoucherKind::of(kind).typeValue, received, handler, note,
                   QStringLiteral("ys"), summary, QStringLiteral("no"), 0, 0);
    else if (settlement == BankName)
        accountRow(bank(), p.name, VoucherKind::of(kind).typeValue, received, handler, note,
                   QStringLiteral("ys"), summary, QStringLiteral("no"), 0, 0);
}

void Generator::cashExpense() {
    const VoucherKind::Id kind = VoucherKind::Id::CashExpense;
    m_number = nextNumber(kind);
    const double shape = uniform();
    // 70% of cash expenses have one line, 22% two and 8% three.
    const int count = shape < 0.7 ? 1 : shape < 0.92 ? 2 : 3;
    const Lines drawn = draw(count, [&] {
        const Subject &s =
            ExpenseCategories[static_cast<std::size_t>(below(static_cast<int>(ExpenseCategories.size())))];
        // Three in ten lines get the remark 附发票; the rest get none.
        return Line{s.id, s.name, amount(20, 8'000), uniform() < 0.7 ? QString() : QStringLiteral("附发票")};
    });
    const QList<Line> &lines = drawn.list;
    const qint64 total = drawn.total;
    const QString handler = pickOf(Handlers);
    const QString note = pickOf(Notes);
    const QString summary =
        QStringLiteral("支付") + lines.first().name + moneyText(lines.first().fen) + QStringLiteral("元");
    // A cash expense has no partner, so the header's partner fields are written as NULL.
    header(kind, nullptr, summary, handler, note, QString(), drawn.data(), drawn.ids(), QVariant(), QString(),
           0, 0);
    // The register balance starts from cash and falls by each line, because the whole voucher is
    // paid in cash.
    qint64 running = m_cash;
    for (const Line &line : lines) {
        running -= line.fen;
        // The register rows use a placeholder customer text, the negated voucher total as realje,
        // and the subject id as kmid.
        totalRow(QStringLiteral("---"), line, running, CashName, handler, note, -total, summary,
                 QStringLiteral("yes"), line.id, 0, 0);
    }
    // One cash ledger row for the voucher's total, with a NULL yfys unlike the partner vouchers.
    accountRow(cash(), QStringLiteral("-"), VoucherKind::of(kind).typeValue, -total, handler, note,
               QVariant(), summary, QStringLiteral("yes"), 0, 0);
}

void Generator::partnerExpense() {
    const VoucherKind::Id kind = VoucherKind::Id::PartnerExpense;
    Partner &p = partner();
    m_number = nextNumber(kind);
    const int count = uniform() < 0.8 ? 1 : 2;
    const Lines drawn = draw(count, [&] {
        const Subject &s =
            ExpenseCategories[static_cast<std::size_t>(below(static_cast<int>(ExpenseCategories.size())))];
        return Line{s.id, s.name, amount(100, 30'000), QString()};
    });
    const QList<Line> &lines = drawn.list;
    const qint64 total = drawn.total;
    // Partner expenses settle in cash 40% of the time and by bank otherwise.
    const QString settlement = uniform() < 0.4 ? CashName : BankName;
    // 30% of partner expenses stay unpaid: paid is 0 and the partner is owed the full total.
    const qint64 paid = uniform() < 0.7 ? total : 0;
    const QString handler = pickOf(Handlers);
    const QString note = pickOf(Notes);
    const QString summary = QStringLiteral("应付【") + p.name + QStringLiteral("】") + lines.first().name +
                            moneyText(lines.first().fen) + QStringLiteral("元");
    header(kind, &p, summary, handler, note, QString(), drawn.data(), drawn.ids(), paid, settlement, 0, 0);
    qint64 running = m_cash;
    for (int i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        // Each line raises the partner's d side, the reverse of an income slip.
        partnerRow(p,
                   QStringLiteral("【") + line.name + QStringLiteral("】应付【") + p.name +
                       QStringLiteral("】款") + moneyText(line.fen) + QStringLiteral("元:") + handler,
                   0, line.fen, i == 0, 0);
        running -= line.fen;
        totalRow(p.name, line, running, settlement, handler, note, -total, summary, QStringLiteral("no"),
                 line.id, 0, 0);
    }
    // The payment row is written even when paid is 0; it then adds nothing to the partner's
    // totals.
    partnerRow(p,
               QStringLiteral("【") + settlement + QStringLiteral("】付给【") + p.name +
                   QStringLiteral("】款") + moneyText(paid) + QStringLiteral("元:") + handler,
               paid, 0, false, 0);
    // An unpaid expense moves no account, so the account row is skipped.
    if (paid != 0)
        accountRow(settlement == CashName ? cash() : bank(), p.name, VoucherKind::of(kind).typeValue, -paid,
                   handler, note, QStringLiteral("yf"), summary, QStringLiteral("no"), 0, 0);
}

void Generator::transfer() {
    const VoucherKind::Id kind = VoucherKind::Id::Transfer;
    m_number = nextNumber(kind);
    // Deposits of the day's takings are more common than withdrawals.
    const bool deposit = uniform() < 0.65;
    // Dividing and multiplying by 100 drops the fen, so transfers are whole yuan: 123456 fen
    // becomes 123400.
    const qint64 fen = amount(500, 100'000) / 100 * 100;
    const QString from = deposit ? CashName : BankName;
    const QString to = deposit ? BankName : CashName;
    const QString summary = deposit ? QStringLiteral("现金存入银行") : QStringLiteral("从银行提取现金");
    const QString handler = pickOf(Handlers);
    // The line data holds one row of source account, destination account and amount, with no ids.
    header(kind, nullptr, summary, handler, QString(), QString(),
           LineCodec::encodeLines({{from, to, moneyText(fen), QString()}}), QString(), QVariant(), QString(),
           0, 0);
    const QString kindText = VoucherKind::of(kind).typeValue;
    // The two account rows carry opposite amounts, so the combined cash and bank balance is
    // unchanged by a transfer.
    accountRow(cash(), QString(), kindText, deposit ? -fen : fen, handler, QString(), QStringLiteral("yf"),
               summary, QStringLiteral("yes"), 0, 0);
    accountRow(bank(), QString(), kindText, deposit ? fen : -fen, handler, QString(), QStringLiteral("ys"),
               summary, QStringLiteral("yes"), 0, 0);
}

void Generator::oneVoucher() {
    // The thresholds give receipts 36%, payments 28%, income slips 9%, cash expenses 15%, partner
    // expenses 7% and transfers 5%.
    const double kind = uniform();
    if (kind < 0.36)
        receiptOrPayment(false, uniform() < 0.005);
    else if (kind < 0.64)
        receiptOrPayment(true, uniform() < 0.005);
    else if (kind < 0.73)
        incomeSlip();
    else if (kind < 0.88)
        cashExpense();
    else if (kind < 0.95)
        partnerExpense();
    else
        transfer();
}

void Generator::history(qint64 rows) {
    const QDate first = VoucherBooks::firstDay();
    const QDate last = VoucherBooks::today().addDays(-1);
    // dayOfWeek is 7 for Sunday and 6 for Saturday, so Sundays get 0.3 and Saturdays 0.6 of a
    // weekday's vouchers.
    auto weight = [](const QDate &day) {
        const int weekday = day.dayOfWeek();
        return weekday == 7 ? 0.3 : weekday == 6 ? 0.6 : 1.0;
    };
    // The total weight of the days not yet written; each day's share is its weight over this
    // remainder.
    double remainingWeight = 0;
    for (QDate day = first; day <= last; day = day.addDays(1))
        remainingWeight += weight(day);
    qint64 vouchers = 0;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        m_day = day;
        m_dayText = day.toString(Qt::ISODate);
        // A new day restarts the numbering sequences.
        m_sequences.clear();
        // Rows per voucher as seen so far, so the rate settles on the target row count.
        const double perVoucher =
            vouchers > 0 ? static_cast<double>(m_rows) / static_cast<double>(vouchers) : 5.0;
        // Splits the rows still missing over the remaining days. For example, 900,000 rows left at
        // 5 rows per voucher over a remaining weight of 900 gives 200 vouchers for a weekday and
        // 60 for a Sunday.
        const double mean = static_cast<double>(rows - m_rows) / perVoucher / remainingWeight * weight(day);
        // Jitters the mean between 70% and 130%. Once m_rows passes the target the mean turns
        // negative, and the max makes the count 0.
        const auto count = static_cast<int>(std::lround(std::max(0.0, mean * (0.7 + 0.6 * uniform()))));
        for (int i = 0; i < count; ++i)
            oneVoucher();
        vouchers += count;
        remainingWeight -= weight(day);
    }
}

// Every voucher of this batch is a plain receipt dated today, numbered in sequence after a cleared
// counter.
void Generator::receiptsToday(int count) {
    m_day = VoucherBooks::today();
    m_dayText = m_day.toString(Qt::ISODate);
    m_sequences.clear();
    for (int i = 0; i < count; ++i)
        receiptOrPayment(false, false);
}

// Runs last, because the partner totals and the account balances are only final after all
// vouchers.
void Generator::finish() {
    // Stores each partner's accumulated j and d totals in its jsum and dsum columns.
    Statement sums = m_db.prepare(QStringLiteral("UPDATE customer_wldw SET jsum=?, dsum=? WHERE id=?"));
    for (const Partner &p : m_partners) {
        sums.bindAll({p.j, p.d, p.id});
        sums.exec();
    }
    SettingsStore settings(m_db);
    settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
    settings.setValue(QStringLiteral("opendate"), VoucherBooks::firstDay().toString(Qt::ISODate));
    // These opening figures must stay equal to the initial m_cash and m_bankBalance, or the
    // closing balances would not follow from them.
    settings.setValue(QStringLiteral("initcash"), QStringLiteral("50000.00"));
    settings.setValue(QStringLiteral("initbankmoney"), QStringLiteral("800000.00"));
    settings.setValue(QStringLiteral("yecash"), Money::fromFen(m_cash).toFixed());
    settings.setValue(QStringLiteral("bankmoney"), Money::fromFen(m_bankBalance).toFixed());
}

// The version number is part of the name, so raising VoucherBooks::Version makes cached build a
// new file and leave the old one unused.
QString cacheFile() {
    return QDir::tempPath() +
           QStringLiteral("/ledgora-bench/voucher-books-v%1.dat").arg(VoucherBooks::Version);
}

} // namespace

void VoucherBooks::generate(const QString &dataFile) {
    // Opens the database with the configured key, the same key countRows uses to read it back.
    Database db(dataFile, Config().databaseKey());
    // A throwaway file being built: no journal, no syncing, a large page cache.
    db.execScript(QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                                 "PRAGMA cache_size = -524288;"));
    // Filling the tables first and sorting each index once afterwards is several times faster.
    std::vector<std::pair<QString, QString>> indexes;
    {
        // Autoindexes that SQLite creates for constraints have NULL sql and cannot be dropped, so
        // they are excluded.
        Statement list = db.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='index' "
                                                   "AND sql IS NOT NULL AND tbl_name IN (?,?,?,?,?)"));
        list.bindAll({LedgerTables[0], LedgerTables[1], LedgerTables[2], LedgerTables[3], LedgerTables[4]});
        while (list.next())
            indexes.emplace_back(list.text(0), list.text(1));
    }
    // The drops, all inserts and the rebuilt indexes share one transaction, and commit happens
    // only after the indexes are back.
    Transaction tx(db);
    for (const auto &index : indexes)
        db.execScript(QStringLiteral("DROP INDEX %1").arg(Database::quoteIdentifier(index.first)));
    {
        // The block ends the Generator, and with it its prepared statements, before the indexes
        // are recreated.
        Generator generator(db);
        generator.partners();
        // A receipt writes about five rows; today's receipts come on top of the history.
        generator.history(TargetRows - static_cast<qint64>(ReceiptsToday) * 5);
        generator.receiptsToday(ReceiptsToday);
        generator.finish();
    }
    // Each index is recreated from the exact SQL it was read with.
    for (const auto &index : indexes)
        db.execScript(index.second);
    tx.commit();
}

// Opens the file separately and sums count(*) over the five tables; it works on both a new and a
// reused cache.
qint64 VoucherBooks::countRows(const QString &file) {
    Database db(file, Config().databaseKey());
    qint64 rows = 0;
    for (const QString &table : LedgerTables)
        rows += db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
    return rows;
}

VoucherBooks::Facts VoucherBooks::cached() {
    Facts facts;
    facts.file = cacheFile();
    try {
        // The whole build runs only when the cache file is missing; otherwise the existing file is
        // only measured.
        if (!QFileInfo::exists(facts.file)) {
            QDir().mkpath(QFileInfo(facts.file).path());
            // QTemporaryDir deletes the scratch folder when it leaves scope, so whatever is not
            // moved out is removed, including after a failure.
            QTemporaryDir scratch(QFileInfo(facts.file).path() + QStringLiteral("/build-XXXXXX"));
            const DataFolder::Result made = DataFolder::create(scratch.path(), Config());
            if (!made.ok()) {
                facts.error = made.message;
                return facts;
            }
            // DataFolder::create lays out the books in the scratch folder; the database inside it
            // is the file that is filled and moved.
            const QString dataFile = scratch.filePath(QStringLiteral("data/data.dat"));
            QElapsedTimer timer;
            timer.start();
            generate(dataFile);
            facts.seconds = static_cast<double>(timer.elapsed()) / 1000.0;
            facts.generated = true;
            // Moved into place only when complete, so an interrupted run leaves no half-built cache.
            if (!QFile::rename(dataFile, facts.file)) {
                facts.error = QStringLiteral("cannot move the generated books to %1").arg(facts.file);
                return facts;
            }
        }
        // Rows and size are filled in on both paths, after the file exists at its final place.
        facts.rows = countRows(facts.file);
        facts.bytes = QFileInfo(facts.file).size();
    } catch (const DbError &error) {
        facts.error = error.message();
    }
    return facts;
}

} // namespace ledgora::bench
