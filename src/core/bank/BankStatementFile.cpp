/*
 * Turns a sheet of a bank statement into StatementLine values in fen, oldest first, or into a
 * refusal that names the sheet row and cell at fault. read checks the column choice with
 * StatementColumns::problem, finds the heading row with StatementHeading::locate, then walks each
 * row below it, parsing date, amounts and balance with parseDate and parseAmount. Date-less rows
 * are skipped when they are footers or have no balance, and any other bad cell refuses the whole
 * sheet and leaves no lines. Once all rows are read, the lines are put oldest first and the
 * running balance is checked link by link.
 */
#include "BankStatementFile.h"

#include "import/SheetGrid.h"
#include "money/Money.h"

#include <QRegularExpression>
#include <algorithm>

namespace ledgora {

// Each text ends by saying the statement was not imported, because every refusal from read leaves
// no lines behind.
const QString BankStatementFile::NoHeadingText = QStringLiteral(
    "文件中找不到对账单的标题行（所选的列名不全在同一行中），对账单没有导入。请重新选择各列。");
const QString BankStatementFile::BadDateText = QStringLiteral("第%1行的日期“%2”无法识别，对账单没有导入。");
const QString BankStatementFile::BadAmountText = QStringLiteral("第%1行的金额“%2”无法识别，对账单没有导入。");
const QString BankStatementFile::BadFlagText =
    QStringLiteral("第%1行的借贷标志“%2”无法识别（应为“借”或“贷”），对账单没有导入。");
const QString BankStatementFile::BalanceBreakText = QStringLiteral(
    "第%1行的余额与上一行接不上：按上一行余额和本行收支应为%2，对账单上为%3。对账单没有导入。");
const QString BankStatementFile::NoLinesText = QStringLiteral("文件中没有对账单记录，对账单没有导入。");

namespace {

// The rows below the heading that are no lines of the statement: sums and notes at its end.
bool isFooter(const QStringList &cells) {
    static const QRegularExpression words(QStringLiteral("合计|总计|小计|本页|累计|打印"));
    // Only the first non-empty cell decides: the row is a footer when that cell contains one of
    // the words anywhere in it.
    for (const QString &cell : cells)
        if (!cell.trimmed().isEmpty())
            return words.match(cell).hasMatch();
    // A row of blank cells counts as a footer, so read skips it.
    return true;
}

// Where the first fully wrong link of the running balance is; -1 when every balance follows.
int firstBreak(const std::vector<StatementLine> &lines) {
    // Starts at the second line, since the first has no earlier balance to follow from: balances
    // 100, then in 50 to 150, then out 30 to 100 give 2, because 150 − 30 is 120.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i - 1].balance + lines[i].in - lines[i].out != lines[i].balance)
            return static_cast<int>(i);
    return -1;
}

} // namespace

std::optional<QDate> BankStatementFile::parseDate(const QString &text) {
    QString t = text.trimmed();
    // A time after the date: "2026-01-05 10:22:33", "2026-01-05T10:22".
    if (const qsizetype cut = t.indexOf(QRegularExpression(QStringLiteral("[\\sT]"))); cut > 0)
        t = t.left(cut);
    // Four-digit year, one- or two-digit month and day, with -, /, . or 年 and 月 between and an
    // optional 日; a day the calendar lacks passes this pattern but fails isValid below.
    static const QRegularExpression separated(
        QStringLiteral(R"(^(\d{4})\s*[-/.年]\s*(\d{1,2})\s*[-/.月]\s*(\d{1,2})\s*日?$)"));
    // Eight date digits with an optional six-digit time appended, so a fourteen-digit stamp keeps
    // only its date.
    static const QRegularExpression compact(QStringLiteral(R"(^(\d{4})(\d{2})(\d{2})(\d{6})?$)"));
    QRegularExpressionMatch m = separated.match(t);
    if (!m.hasMatch())
        m = compact.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<qint64> BankStatementFile::parseAmount(const QString &text) {
    QString t = text.trimmed();
    // Thousands separators of either width, spaces, currency signs and currency words are stripped
    // wherever they stand, so "¥1,234.50元" becomes "1234.50".
    for (const QString &mark :
         {QStringLiteral(","), QStringLiteral("，"), QStringLiteral(" "), QStringLiteral("¥"),
          QStringLiteral("￥"), QStringLiteral("元"), QStringLiteral("RMB"), QStringLiteral("CNY")})
        t.remove(mark);
    // A blank or dash cell means no movement in that column and reads as 0, not as a failure.
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("--"))
        return 0;
    bool negative = false;
    // Accounting brackets, half- or full-width, mark a negative: "(1,234.50)" yields -123450 fen.
    if ((t.startsWith(u'(') && t.endsWith(u')')) || (t.startsWith(u'（') && t.endsWith(u'）'))) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    // Only a failure of Money::parse makes this return nullopt.
    const std::optional<Money> money = Money::parse(t);
    if (!money)
        return std::nullopt;
    return negative ? -money->fen() : money->fen();
}

BankStatementFile::Read BankStatementFile::read(const SheetGrid &grid, const StatementColumns &columns) {
    Read result;
    // An incomplete column choice is refused before the sheet is searched.
    if (const QString problem = columns.problem(); !problem.isEmpty()) {
        static_cast<Outcome &>(result) = Outcome::refusal(problem);
        return result;
    }
    const StatementHeading heading = StatementHeading::locate(grid, columns);
    if (heading.row < 0) {
        static_cast<Outcome &>(result) = Outcome::refusal(NoHeadingText);
        return result;
    }
    QStringList names;
    for (const QString &cell : heading.headings)
        names << StatementHeading::normalized(cell);
    // Columns are found by normalized heading, so a cell "收入（元）" matches a chosen "收入"; a column
    // not chosen gives -1, which cell() turns into empty text.
    const auto at = [&names](const QString &name) {
        return name.isEmpty() ? -1 : static_cast<int>(names.indexOf(StatementHeading::normalized(name)));
    };
    const int dateAt = at(columns.date), summaryAt = at(columns.summary), partyAt = at(columns.counterparty),
              balanceAt = at(columns.balance), serialAt = at(columns.serial), inAt = at(columns.in),
              outAt = at(columns.out), amountAt = at(columns.amount), flagAt = at(columns.flag);
    // Every refusal inside the loop drops the lines read so far, so a sheet is taken whole or not
    // at all.
    const auto fail = [&result](const QString &text, int row, const QString &cell) {
        static_cast<Outcome &>(result) = Outcome::refusal(text.arg(row).arg(cell));
        result.lines.clear();
        return result;
    };
    for (int r = heading.row + 1; r < grid.rowCount(); ++r) {
        const QStringList cells = grid.row(r);
        const auto cell = [&grid, r](int column) {
            return column < 0 ? QString() : grid.cell(r, column).trimmed();
        };
        // Reported rows count from 1 as the sheet shows them, while r counts from 0.
        const int sheetRow = r + 1;
        const std::optional<QDate> date = parseDate(cell(dateAt));
        if (!date) {
            // A date-less row is skipped only as a footer or when its balance is blank; a
            // date-less row that still has a balance is refused.
            if (isFooter(cells) || cell(balanceAt).isEmpty())
                continue;
            return fail(BadDateText, sheetRow, cell(dateAt));
        }
        StatementLine line;
        line.sheetRow = sheetRow;
        line.date = *date;
        line.serial = cell(serialAt);
        line.summary = cell(summaryAt);
        line.counterparty = cell(partyAt);
        // The two-column reading is chosen when the in column was found; otherwise the single
        // amount column with its optional flag is read.
        if (inAt >= 0) {
            const std::optional<qint64> in = parseAmount(cell(inAt));
            if (!in)
                return fail(BadAmountText, sheetRow, cell(inAt));
            const std::optional<qint64> out = parseAmount(cell(outAt));
            if (!out)
                return fail(BadAmountText, sheetRow, cell(outAt));
            // A bank writing a refund as a negative amount in its own column.
            line.in = *in >= 0 ? *in : 0;
            line.out = *out >= 0 ? *out : 0;
            // A negative in one column moves to the other: in -500 with out 0 gives in 0 and out
            // 500.
            line.in -= std::min<qint64>(*out, 0);
            line.out -= std::min<qint64>(*in, 0);
        } else {
            const std::optional<qint64> amount = parseAmount(cell(amountAt));
            if (!amount)
                return fail(BadAmountText, sheetRow, cell(amountAt));
            // Without a flag column the sign alone decides, so -300 is out 300.
            bool intoAccount = *amount >= 0;
            if (flagAt >= 0) {
                const QString flag = cell(flagAt);
                // A credit word keeps the sign's meaning and a debit word flips it: 300 with 借 is
                // out 300, -300 with 借 is in 300. Credit words are checked first.
                if (flag.contains(u'贷') || flag.contains(u'收') || flag.contains(u'入'))
                    intoAccount = *amount >= 0;
                else if (flag.contains(u'借') || flag.contains(u'支') || flag.contains(u'出'))
                    intoAccount = *amount < 0;
                else
                    return fail(BadFlagText, sheetRow, flag);
            }
            // Only the absolute value is stored; the direction is carried by which field holds it.
            const qint64 size = *amount >= 0 ? *amount : -*amount;
            (intoAccount ? line.in : line.out) = size;
        }
        const std::optional<qint64> balance = parseAmount(cell(balanceAt));
        // parseAmount reads blank as 0, so a blank balance is checked apart and refused, as the
        // running-balance check needs a written figure.
        if (!balance || cell(balanceAt).isEmpty())
            return fail(BadAmountText, sheetRow, cell(balanceAt));
        line.balance = *balance;
        result.lines.push_back(line);
    }
    // A sheet whose rows were all skipped is refused rather than imported empty.
    if (result.lines.empty()) {
        static_cast<Outcome &>(result) = Outcome::refusal(NoLinesText);
        return result;
    }
    // Banks print the newest line first as often as the oldest: the running balance tells which.
    std::vector<StatementLine> reversed(result.lines.rbegin(), result.lines.rend());
    // Newest-first is taken when the first date is later; with equal end dates the balance
    // decides. File order {out 20, balance 80}, {in 100, balance 100} breaks forward (80 + 100 ≠
    // 100) but links reversed (100 − 20 = 80), so it is reversed.
    const bool newestFirst = result.lines.front().date > result.lines.back().date ||
                             (result.lines.front().date == result.lines.back().date &&
                              firstBreak(result.lines) >= 0 && firstBreak(reversed) < 0);
    if (newestFirst)
        result.lines = std::move(reversed);
    // After ordering, any broken link refuses the sheet; the row named is the line's own sheet
    // row, so it stays right after a reversal.
    if (const int broken = firstBreak(result.lines); broken >= 0) {
        const StatementLine &line = result.lines[static_cast<std::size_t>(broken)];
        const qint64 expected =
            result.lines[static_cast<std::size_t>(broken) - 1].balance + line.in - line.out;
        const int row = line.sheetRow;
        static_cast<Outcome &>(result) = Outcome::refusal(BalanceBreakText.arg(row).arg(
            Money::fromFen(expected).toFixed(), Money::fromFen(line.balance).toFixed()));
        result.lines.clear();
    }
    return result;
}

} // namespace ledgora
