/*
 * Drives the three bank windows (statement import, ticking statement lines against the bank
 * ledger, and the balance reconciliation statement) through their widgets, and checks the bank
 * menu that opens them. BankBooks posts the vouchers into db and then opens the books the windows
 * use. BankMatchWindow and BankRecWindow also import the January statement, and the reconciliation
 * fixture ticks it automatically before each test. File and PDF dialogs are answered through
 * static askers, and the scripted messenger collects every message a window shows so tests can
 * compare its texts. Expected figures follow the January data: the statement runs 2000 + 500 − 120
 * + 3.50 = 2383.50, and the ledger runs 2000 + 500 − 120 + 80 = 2460.00.
 */
#include "QtPrinters.h"
#include "bank/BankLedgerModel.h"
#include "bank/BankReconciliation.h"
#include "bank/BankStatementModel.h"
#include "bank/Tfmbankimport.h"
#include "bank/Tfmbankmatch.h"
#include "bank/Tfmbankrec.h"
#include "common/ScriptedMessenger.h"
#include "core/ReportFixture.h"
#include "import/ImportFileDialog.h"
#include "import/SheetReader.h"
#include "printing/BandedReport.h"
#include "printing/PdfExport.h"
#include "reports/DatasetToExcel.h"
#include "reports/ExportFileDialog.h"
#include "support/MainWindowHome.h"
#include "support/ModalAnswer.h"
#include "support/OpenBooks.h"
#include "support/Widgets.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::child;
using test::click;

// The bank's January statement: a receipt of 甲公司, a payment, the interest. Its 摘要 is the bank's kind of
// transaction; what the payer wrote stands under 附言.
const char *const January = "中国工商银行对公账户明细\n"
                            "账号：1202020309000012345\n"
                            "交易日期,流水号,摘要,附言,对方户名,收入金额,支出金额,余额\n"
                            "2026-01-03,S001,转账,货款,甲公司,500.00,,2500.00\n"
                            "2026-01-10,S002,转账,付材料款,乙公司,,120.00,2380.00\n"
                            "2026-01-20,S003,结息,利息,,3.50,,2383.50\n";

// Books in use with 2000.00 in the bank and the clock on 2026-1-31: bank vouchers of 500 received on
// 1-3, 120 paid on 1-9 and 80 received on 1-15 (not yet on the bank's statement).
class BankBooks : public test::ReportBooks {
protected:
    // Collects the texts the windows show; tests compare and clear them.
    ScriptedMessenger messenger;
    // Opened last in SetUp, after the vouchers are posted through db; postings meant to reach open
    // windows go through books.db() instead, as postThroughWindow does.
    Books books;
    test::TempDir folder;
    // Kept so tests can compare the voucher numbers with the rows the windows list.
    PostingResult received, paid, deposit;

    void SetUp() override {
        ReportBooks::SetUp();
        // The fixed clock sets the dates the windows start on, such as the match window's end date
        // and the reconciliation date of 2026-1-31.
        AppClock::fix(QDateTime(QDate(2026, 1, 31), QTime(9, 0)));
        test::nameCompanyAndPeriod(db, QStringLiteral("星光商贸"), QDate(2026, 1, 1));
        // "25" is the code postThroughWindow pairs with 银行存款, so these three land in the bank
        // ledger; later totals in cents are 50000, 12000 and 8000.
        received = money(Kind::Receipt, QDate(2026, 1, 3), QStringLiteral("500"), QStringLiteral("25"));
        paid = money(Kind::Payment, QDate(2026, 1, 9), QStringLiteral("120"), QStringLiteral("25"));
        deposit = money(Kind::Receipt, QDate(2026, 1, 15), QStringLiteral("80"), QStringLiteral("25"));
        test::openBooks(books, home.path(), clerk);
    }
    void TearDown() override {
        // The askers are static hooks; clearing them stops a lambda that holds a finished test's
        // locals from answering a later test's dialog.
        ImportFileDialog::setAsker({});
        ExportFileDialog::setAsker({});
        PdfExport::setFileNameAsker({});
        // The books go first, before the base fixture tears down the database beneath them.
        books.close();
        ReportBooks::TearDown();
    }

    // Writes the literal's bytes into the temporary folder, truncating any earlier file of that
    // name, and returns the full path; a failed open is reported, but the path is still returned.
    QString writeFile(const QString &name, const char *text) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    // The January statement in the books, read with the memo column chosen.
    void importJanuary() {
        // Every heading but the bank's 摘要 is mapped, and summary takes 附言, so the stored rows
        // carry 货款, 付材料款 and 利息.
        StatementColumns columns;
        columns.date = QStringLiteral("交易日期");
        columns.serial = QStringLiteral("流水号");
        columns.summary = QStringLiteral("附言");
        columns.counterparty = QStringLiteral("对方户名");
        columns.in = QStringLiteral("收入金额");
        columns.out = QStringLiteral("支出金额");
        columns.balance = QStringLiteral("余额");
        // Imports through the service on db rather than through a window, so fixtures start with
        // the statement already stored. ASSERT_TRUE returns only from this helper, so a caller
        // keeps running after a failure.
        const BankReconciliation::Import done =
            BankReconciliation(db).importFile(writeFile(QStringLiteral("1月.csv"), January), columns);
        ASSERT_TRUE(done.ok()) << done.message.toStdString();
    }
    // A bank voucher posted through the window's books, which announce it.
    PostingResult postThroughWindow(Kind kind, const QDate &date, const QString &amount) {
        // The confirmation callback accepts any list of questions, so posting never stops for a
        // prompt.
        const PostingResult result =
            PostingService(books.db(), clerk, [](const QStringList &) {
                return true;
            }).post(voucher(kind, date, {line(QStringLiteral("25"), QStringLiteral("银行存款"), amount)}));
        EXPECT_TRUE(result.posted()) << result.message.toStdString();
        return result;
    }
    QString summaryOf(const PostingResult &posted) {
        // Reads the 摘要 stored for a bank voucher by its number, so expectations need not spell out
        // the summary the voucher was posted with.
        return db
            .scalar(QStringLiteral("SELECT 摘要 FROM customer_lsz_bank WHERE 单据编号=?"), {posted.number})
            .toString();
    }
    // Several passes of the event loop let queued notifications, and any events their handlers
    // queue in turn, reach the windows before a test looks.
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

// --- 导入对账单 ---

using BankImportWindow = BankBooks;

// The file's first two lines are the bank's title and the account, so the heading is found on
// preview row 2. Columns are first guessed from heading names; the user then swaps 摘要 for 附言 and
// names a template, and the import stores three lines and the template.
TEST_F(BankImportWindow, PreviewFindsTheHeadingBelowTheTitleAndTheUserCorrectsAColumn) {
    const QString path = writeFile(QStringLiteral("1月.csv"), January);
    ImportFileDialog::setAsker([&](QWidget *, const QString &) { return path; });
    Tfmbankimport window(books);
    window.show();
    click(&window, "btn_browse");

    auto *preview = child<QTableWidget>(&window, "sg_preview");
    // Six rows: title, account, heading and three transactions; item(3, 3) is S001's 附言.
    EXPECT_EQ(preview->rowCount(), 6);
    EXPECT_EQ(preview->item(3, 3)->text(), QStringLiteral("货款"));
    EXPECT_EQ(window.headingRow(), 2);
    auto *summary = child<QComboBox>(&window, "cb_summary");
    EXPECT_EQ(summary->currentText(), QStringLiteral("摘要"));
    EXPECT_EQ(summary->itemText(0), QString());
    EXPECT_EQ(summary->count(), 9) << "the empty choice and the heading row's eight texts";
    EXPECT_EQ(child<QComboBox>(&window, "cb_date")->currentText(), QStringLiteral("交易日期"));
    EXPECT_EQ(child<QComboBox>(&window, "cb_in")->currentText(), QStringLiteral("收入金额"));
    EXPECT_EQ(child<QComboBox>(&window, "cb_balance")->currentText(), QStringLiteral("余额"));

    summary->setCurrentText(QStringLiteral("附言"));
    child<QLineEdit>(&window, "edit_template")->setText(QStringLiteral("工商银行"));
    click(&window, "btn_import");

    // The message counts the imported and the skipped lines and gives the span of the file's
    // dates.
    EXPECT_EQ(messenger.texts(),
              QStringList{QStringLiteral("导入了3条，跳过了0条已导入的记录（2026-1-3 至 2026-1-20）。")});
    EXPECT_EQ(window.result(), QDialog::Accepted);
    BankReconciliation bank(db);
    QStringList summaries;
    for (const BankReconciliation::StatementRow &row : bank.statementRows({}, {}))
        summaries << row.summary;
    EXPECT_EQ(summaries,
              (QStringList{QStringLiteral("货款"), QStringLiteral("付材料款"), QStringLiteral("利息")}));
    // The typed name saves the user's column choice, including summary = 附言.
    EXPECT_EQ(bank.templates(), QStringList{QStringLiteral("工商银行")});
    EXPECT_EQ(bank.templateNamed(QStringLiteral("工商银行"))->summary, QStringLiteral("附言"));
}

// The saved template maps no serial or counterparty column. The three January lines already stored
// are still recognised and skipped, and only S004 is new.
TEST_F(BankImportWindow, ATemplateChoosesTheColumnsAndLinesAlreadyInTheBooksAreSkipped) {
    importJanuary();
    StatementColumns saved;
    saved.date = QStringLiteral("交易日期");
    saved.summary = QStringLiteral("附言");
    saved.in = QStringLiteral("收入金额");
    saved.out = QStringLiteral("支出金额");
    saved.balance = QStringLiteral("余额");
    ASSERT_TRUE(BankReconciliation(db).saveTemplate(QStringLiteral("工商银行"), saved).ok());
    // The month's file again, one line longer.
    const QString path =
        writeFile(QStringLiteral("1月全.csv"),
                  (QByteArray(January) + "2026-01-25,S004,转账,房租,丙公司,,300.00,2083.50\n").constData());

    Tfmbankimport window(books);
    window.show();
    auto *templates = child<QComboBox>(&window, "cb_template");
    EXPECT_EQ(templates->itemText(0), Tfmbankimport::AutomaticChoice);
    ASSERT_EQ(templates->count(), 2);
    templates->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the test
    // emits it to apply the template.
    emit templates->activated(1);
    child<QLineEdit>(&window, "edit_path")->setText(path);
    // Loading now takes the template's columns rather than guessing them from the headings.
    ASSERT_TRUE(window.loadFile(path));
    EXPECT_EQ(child<QComboBox>(&window, "cb_summary")->currentText(), QStringLiteral("附言"));
    EXPECT_EQ(child<QComboBox>(&window, "cb_counterparty")->currentText(), QString())
        << "the template's choice, not the usual names";
    // The chosen columns equal the template exactly, with the empty serial and counterparty
    // included.
    EXPECT_EQ(window.chosenColumns(), saved);

    click(&window, "btn_import");
    EXPECT_EQ(messenger.texts(),
              QStringList{QStringLiteral("导入了1条，跳过了3条已导入的记录（2026-1-3 至 2026-1-25）。")});
    // Three earlier rows plus S004.
    EXPECT_EQ(BankReconciliation(db).statementRows({}, {}).size(), 4u);
}

TEST_F(BankImportWindow, AFailedImportShowsWhyAndKeepsTheWindowOpen) {
    const QString path = writeFile(QStringLiteral("1月.csv"), January);
    Tfmbankimport window(books);
    window.show();
    child<QLineEdit>(&window, "edit_path")->setText(path);
    ASSERT_TRUE(window.loadFile(path));
    // Index 0 is the empty choice, which leaves the date unmapped; chosenColumns().problem()
    // reports that.
    child<QComboBox>(&window, "cb_date")->setCurrentIndex(0);
    click(&window, "btn_import");
    ASSERT_FALSE(window.chosenColumns().problem().isEmpty());
    // The window shows that same problem text as its only message.
    EXPECT_EQ(messenger.texts(), QStringList{window.chosenColumns().problem()});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(BankReconciliation(db).statementRows({}, {}).empty());

    messenger.clear();
    // A missing file fails to load with one message and empties the preview, which still held the
    // earlier six rows.
    ASSERT_FALSE(window.loadFile(folder.filePath(QStringLiteral("没有.csv"))));
    EXPECT_EQ(messenger.texts().size(), 1);
    EXPECT_EQ(child<QTableWidget>(&window, "sg_preview")->rowCount(), 0);
}

// --- 银行对账 ---

class BankMatchWindow : public BankBooks {
protected:
    // Held here so TearDown can destroy it before the books it reads are closed.
    std::unique_ptr<Tfmbankmatch> window;

    void SetUp() override {
        BankBooks::SetUp();
        importJanuary();
    }
    void TearDown() override {
        // The window is built on books, which BankBooks::TearDown closes, so it must go first.
        window.reset();
        BankBooks::TearDown();
    }
    Tfmbankmatch &open() {
        window = std::make_unique<Tfmbankmatch>(books);
        window->show();
        return *window;
    }
    // Serials in the window's order, with each ticked line marked √.
    QStringList statements() const {
        QStringList out;
        for (const auto &row : window->statementModel().rows())
            out << row.serial + (row.ticked ? QStringLiteral("√") : QString());
        return out;
    }
    // Voucher numbers in the window's order; a nonzero statementId ties the row to a statement
    // line and marks it √.
    QStringList ledger() const {
        QStringList out;
        for (const auto &row : window->ledgerModel().rows())
            out << row.number + (row.statementId ? QStringLiteral("√") : QString());
        return out;
    }
    QString text(const char *label) const { return child<QLabel>(window.get(), label)->text(); }
    // Selects whole rows in one grid only, after clearing that grid. The other grid's selection
    // stays, which the manual ticking test relies on when it changes only the ledger side.
    void select(const char *grid, const QList<int> &rows) {
        auto *view = child<QTableView>(window.get(), grid);
        view->clearSelection();
        for (int row : rows)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// S001 (500 on 1-3) pairs with the 500 received on 1-3. S002 (120 on 1-10) pairs with the 120 paid
// on 1-9, one day apart and within DefaultDays. S003's 3.50 and the 80 deposit have no partner.
TEST_F(BankMatchWindow, AutomaticTickingPairsSameAmountsWithinTheDaysAndAddsUpWhatIsLeft) {
    open();
    // The start is the day before the period opens on 2026-1-1; the end is the fixed clock's date.
    EXPECT_EQ(child<QDateEdit>(window.get(), "date_from")->date(), QDate(2025, 12, 31));
    EXPECT_EQ(child<QDateEdit>(window.get(), "date_to")->date(), QDate(2026, 1, 31));
    EXPECT_EQ(child<QSpinBox>(window.get(), "spin_days")->value(), BankReconciliation::DefaultDays);
    // Totals in cents: the statement has 500 + 3.50 = 50350 in and 12000 out; the ledger has 500 +
    // 80 = 58000 in and 12000 out.
    EXPECT_EQ(text("lbl_statementtotals"), Tfmbankmatch::untickedText(50350, 12000));
    EXPECT_EQ(text("lbl_ledgertotals"), Tfmbankmatch::untickedText(58000, 12000));

    click(window.get(), "btn_auto");
    EXPECT_EQ(messenger.texts(),
              QStringList{QStringLiteral("勾对了2笔；对账单未勾对1笔，日记账未勾对1笔。")});
    // Unticked rows are listed ahead of ticked ones.
    EXPECT_EQ(statements(),
              (QStringList{QStringLiteral("S003"), QStringLiteral("S001√"), QStringLiteral("S002√")}));
    EXPECT_EQ(ledger(), (QStringList{deposit.number, received.number + QStringLiteral("√"),
                                     paid.number + QStringLiteral("√")}));
    // What is left unticked is S003's 350 and the deposit's 8000, with nothing paid out on either
    // side.
    EXPECT_EQ(text("lbl_statementtotals"), Tfmbankmatch::untickedText(350, 0));
    EXPECT_EQ(text("lbl_ledgertotals"), Tfmbankmatch::untickedText(8000, 0));

    // Index 1 shows only the unticked rows, and index 2 only the ticked ones.
    child<QComboBox>(window.get(), "cb_show")->setCurrentIndex(1);
    EXPECT_EQ(statements(), QStringList{QStringLiteral("S003")});
    EXPECT_EQ(ledger(), QStringList{deposit.number});
    child<QComboBox>(window.get(), "cb_show")->setCurrentIndex(2);
    EXPECT_EQ(statements(), (QStringList{QStringLiteral("S001√"), QStringLiteral("S002√")}));
    EXPECT_EQ(text("lbl_statementtotals"), Tfmbankmatch::untickedText(350, 0))
        << "the totals ignore the choice";

    // Ticking nothing more is told too.
    messenger.clear();
    click(window.get(), "btn_auto");
    EXPECT_EQ(messenger.texts(),
              QStringList{QStringLiteral("勾对了0笔；对账单未勾对1笔，日记账未勾对1笔。")});
}

TEST_F(BankMatchWindow, ByHandOneLineTakesRowsThatAddUpToItAndUntickingFreesThemAll) {
    // One deposit of 300 on the statement for two receipts booked apart.
    const PostingResult first = postThroughWindow(Kind::Receipt, QDate(2026, 1, 22), QStringLiteral("100"));
    const PostingResult second = postThroughWindow(Kind::Receipt, QDate(2026, 1, 22), QStringLiteral("200"));
    ASSERT_TRUE(
        BankReconciliation(db)
            .importFile(writeFile(QStringLiteral("续.csv"), "交易日期,流水号,摘要,收入金额,支出金额,余额\n"
                                                            "2026-01-23,S005,存现,300.00,,2683.50\n"))
            .ok());
    open();
    // The statement rows are S001, S002, S003 and S005, so row 3 is the new 300. Ledger rows run
    // by date, so rows 3 and 4 are first and second.
    ASSERT_EQ(statements().first(), QStringLiteral("S001"));
    ASSERT_EQ(ledger(),
              (QStringList{received.number, paid.number, deposit.number, first.number, second.number}));

    // Nothing chosen on one side.
    select("sg_statement", {3});
    click(window.get(), "btn_tick");
    EXPECT_EQ(messenger.texts(), QStringList{Tfmbankmatch::ChooseToTickText});

    messenger.clear();
    // Rows 2 and 3 are the 80 deposit and the 100 receipt: 180.00 against S005's 300.00 is
    // refused, and nothing is tied.
    select("sg_ledger", {2, 3});
    click(window.get(), "btn_tick");
    EXPECT_EQ(messenger.texts(), QStringList{BankReconciliation::NotBalancedText.arg(
                                     QStringLiteral("180.00"), QStringLiteral("300.00"))});
    EXPECT_EQ(ledger().filter(QStringLiteral("√")).size(), 0);

    messenger.clear();
    select("sg_statement", {3});
    select("sg_ledger", {3, 4});
    // The label sums the current selection on both sides: 100 + 200 against 300.
    EXPECT_EQ(text("lbl_selected"), QStringLiteral("已选：对账单 300.00，日记账 2 笔共 300.00"));
    click(window.get(), "btn_tick");
    EXPECT_TRUE(messenger.texts().isEmpty()) << messenger.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(statements().last(), QStringLiteral("S005√"));
    EXPECT_EQ(ledger().mid(3),
              (QStringList{first.number + QStringLiteral("√"), second.number + QStringLiteral("√")}));

    // Unticking from one of the ledger rows frees the line and both rows.
    select("sg_ledger", {4});
    click(window.get(), "btn_untick");
    EXPECT_TRUE(messenger.texts().isEmpty());
    EXPECT_EQ(statements().filter(QStringLiteral("√")).size(), 0);
    EXPECT_EQ(ledger().filter(QStringLiteral("√")).size(), 0);

    // S001 was never ticked. The ledger row 4 still selected was freed above, so nothing chosen
    // can be unticked.
    select("sg_statement", {0});
    click(window.get(), "btn_untick");
    EXPECT_EQ(messenger.texts(), QStringList{Tfmbankmatch::ChooseToUntickText});
}

TEST_F(BankMatchWindow, APostingElsewhereListsTheLedgerAgain) {
    open();
    // Posted on books.db() after the window opened; settle lets the refresh arrive.
    const PostingResult late = postThroughWindow(Kind::Payment, QDate(2026, 1, 28), QStringLiteral("45.5"));
    settle();
    EXPECT_EQ(ledger().first(), received.number);
    EXPECT_TRUE(ledger().contains(late.number));
    // Paid out is now 120 + 45.50 = 165.50, which is 16550 cents; received is unchanged.
    EXPECT_EQ(text("lbl_ledgertotals"), Tfmbankmatch::untickedText(58000, 16550));
}

// --- 余额调节表 ---

class BankRecWindow : public BankBooks {
protected:
    void SetUp() override {
        BankBooks::SetUp();
        importJanuary();
        // Ties S001 and S002 as in the match window, leaving S003 unmatched on the statement and
        // the deposit unmatched in the ledger.
        BankReconciliation(db).autoMatch();
    }
    // Joins each row's cells with |, and a missing item gives an empty text.
    static QStringList cells(QTableWidget *grid) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->columnCount(); ++c)
                row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
    static QString pdfText(const QString &pdf) {
        QProcess text;
        // Runs the pdftotext tool, which must be on PATH, with "-" sending the text to standard
        // output. Spaces are removed because the extracted text may split words with them.
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput()).remove(QLatin1Char(' '));
    }
};

TEST_F(BankRecWindow, BothSidesLineUpAndAgree) {
    Tfmbankrec window(books);
    window.show();
    EXPECT_EQ(child<QDateEdit>(&window, "date_rec")->date(), QDate(2026, 1, 31));
    // Ledger side: 2460.00 plus S003's 3.50, which the books lack, with nothing paid, gives
    // 2463.50.
    EXPECT_EQ(cells(child<QTableWidget>(&window, "sg_ledgerside")),
              (QStringList{
                  QStringLiteral("银行存款日记账余额|||2460.00"),
                  QStringLiteral("加：银行已收企业未收|||3.50"), QStringLiteral("2026-1-20|S003|利息|3.50"),
                  QStringLiteral("减：银行已付企业未付|||0.00"), QStringLiteral("调节后余额|||2463.50")}));
    // Statement side: 2383.50 plus the 80.00 deposit of 1-15, which the statement lacks, also
    // gives 2463.50.
    EXPECT_EQ(cells(child<QTableWidget>(&window, "sg_statementside")),
              (QStringList{
                  QStringLiteral("银行对账单余额|||2383.50"), QStringLiteral("加：企业已收银行未收|||80.00"),
                  QStringLiteral("2026-1-15|%1|%2|80.00").arg(deposit.number, summaryOf(deposit)),
                  QStringLiteral("减：企业已付银行未付|||0.00"), QStringLiteral("调节后余额|||2463.50")}));
    auto *result = child<QLabel>(&window, "lbl_result");
    EXPECT_EQ(result->text(), QStringLiteral("余额相符"));
    EXPECT_NE(result->palette().color(QPalette::WindowText), QColor(Qt::red));

    // Before the deposit of 1-15 neither side has it, and the interest is not yet paid either.
    child<QDateEdit>(&window, "date_rec")->setDate(QDate(2026, 1, 14));
    click(&window, "btn_query");
    // The ledger then holds 2000 + 500 − 120 = 2380.00, which is 238000 cents, and the statement's
    // balance after S002 matches it.
    EXPECT_EQ(window.statement()->adjustedLedger, 238000);
    EXPECT_EQ(result->text(), QStringLiteral("余额相符"));
}

TEST_F(BankRecWindow, ADifferenceShowsInRed) {
    // A statement that starts 100.00 below the ledger's opening balance.
    db.exec(QStringLiteral("UPDATE customer_bank_statement SET balance = balance - 10000"));
    Tfmbankrec window(books);
    window.show();
    auto *result = child<QLabel>(&window, "lbl_result");
    EXPECT_EQ(result->text(), QStringLiteral("差额：100.00"));
    EXPECT_EQ(result->palette().color(QPalette::WindowText), QColor(Qt::red));
    const std::unique_ptr<BandedReport> report = window.report();
    // The title is the company name followed by the statement's name.
    EXPECT_EQ(report->title(), QStringLiteral("星光商贸 银行存款余额调节表"));
}

TEST_F(BankRecWindow, PrintsAndExportsToExcelAndPdf) {
    Tfmbankrec window(books);
    window.show();

    bool previewed = false;
    // Registered before the click because the preview runs modal, and the click does not return
    // while the preview is open.
    test::whenModal(QStringLiteral("Tfmprintview"), [&](QWidget *preview) {
        previewed = true;
        preview->close();
    });
    click(&window, "btn_print");
    EXPECT_TRUE(previewed);

    const QString pdf = folder.filePath(QStringLiteral("调节表.pdf"));
    QString suggested;
    // The asker receives the suggested name and answers with a path in the temporary folder.
    PdfExport::setFileNameAsker([&](QWidget *, const QString &name) {
        suggested = name;
        return pdf;
    });
    click(&window, "btn_pdf");
    EXPECT_EQ(suggested, QStringLiteral("星光商贸 银行存款余额调节表.pdf"));
    const QString printed = pdfText(pdf);
    for (const QString &expected :
         {QStringLiteral("星光商贸银行存款余额调节表"), QStringLiteral("日期：2026-1-31"),
          QStringLiteral("银行存款日记账余额"), QStringLiteral("2460.00"), QStringLiteral("银行对账单余额"),
          QStringLiteral("2383.50"), deposit.number, QStringLiteral("2463.50"), QStringLiteral("余额相符")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();

    const QString xlsx = folder.filePath(QStringLiteral("调节表.xlsx"));
    ExportFileDialog::setAsker([&](QWidget *, const QString &name) {
        suggested = name;
        return xlsx;
    });
    click(&window, "btn_excel");
    // The Excel name leaves out the company that the PDF name carries.
    EXPECT_EQ(suggested, QStringLiteral("银行存款余额调节表.xlsx"));
    EXPECT_EQ(messenger.texts(), QStringList{DatasetToExcel::successText(xlsx)});
    const SheetGrid sheet = SheetReader::readFile(xlsx);
    QStringList rows;
    for (int r = 0; r < sheet.rowCount(); ++r)
        rows << sheet.row(r).join(QLatin1Char('|'));
    EXPECT_EQ(rows.first(), QStringLiteral("星光商贸 银行存款余额调节表"));
    // Both sides share a row in the sheet, and the amounts come back as 2460 and 2383.5 rather
    // than in the grid's two-decimal text.
    EXPECT_TRUE(rows.contains(QStringLiteral("银行存款日记账余额||||2460|银行对账单余额||||2383.5")))
        << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows.last(), QStringLiteral("余额相符"));
}

// --- The menu ---

class BankMenu : public test::MainWindowHome {
protected:
    // Adds a staff member with an empty pw and 'member' in pro, a customer_qx row, and a
    // customer_bank_qx row whose 银行对账qx is 1 or 0.
    void addStaff(const QString &number, bool bankRight) {
        books.exec(
            QStringLiteral(
                "INSERT INTO customer_members (职员编号, 职员姓名, pw, pro) VALUES (?, ?, '', 'member')"),
            {number, QStringLiteral("王小明")});
        books.exec(QStringLiteral("INSERT INTO customer_qx (xh) VALUES (?)"), {number});
        books.exec(QStringLiteral("INSERT INTO customer_bank_qx (xh, 银行对账qx) VALUES (?, ?)"),
                   {number, bankRight ? 1 : 0});
    }
    // Finds a main-window action by its object name.
    QAction *item(const char *name) const { return child<QAction>(window.get(), name); }
};

const char *const BankItems[] = {"mi_bankimport", "mi_bankmatch", "mi_bankrec"};

TEST_F(BankMenu, EachItemOpensItsWindow) {
    open();
    // The bank menu is fourth among the top-level menus, right after menu_tjbb.
    const QList<QAction *> menus = child<QMenuBar>(window.get(), "MainMenu20002")->actions();
    ASSERT_GE(menus.size(), 4);
    EXPECT_EQ(menus[3]->menu()->objectName(), QStringLiteral("menu_yhdz"));
    EXPECT_EQ(menus[3]->text(), QStringLiteral("银行对账"));
    EXPECT_EQ(menus[2]->menu()->objectName(), QStringLiteral("menu_tjbb"));

    QStringList opened;
    for (const auto &[name, shownName] :
         {std::pair{"mi_bankimport", "Tfmbankimport"}, std::pair{"mi_bankmatch", "Tfmbankmatch"},
          std::pair{"mi_bankrec", "Tfmbankrec"}}) {
        EXPECT_TRUE(item(name)->isEnabled()) << name;
        // Armed before each trigger because each window opens modal; closing it lets trigger
        // return so the loop can go on.
        test::whenModal(QString::fromLatin1(shownName), [&opened](QWidget *shown) {
            opened << shown->objectName();
            shown->close();
        });
        item(name)->trigger();
    }
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Tfmbankimport"), QStringLiteral("Tfmbankmatch"),
                                   QStringLiteral("Tfmbankrec")}));
    EXPECT_TRUE(messenger.texts().isEmpty()) << messenger.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(BankMenu, OnlyTheRightOpensTheItems) {
    // Staff member 00002 lacks the bank right and 00003 has it. Each round begins a session as
    // that member, opens the main window and checks all three items.
    for (const bool right : {false, true}) {
        const QString number = right ? QStringLiteral("00003") : QStringLiteral("00002");
        addStaff(number, right);
        program.session().begin({number, QStringLiteral("王小明"), false});
        open();
        for (const char *name : BankItems)
            EXPECT_EQ(item(name)->isEnabled(), right) << name;
        // The window is dropped and the program closed, so the next round starts fresh with the
        // other session.
        window.reset();
        program.close();
    }
}

} // namespace
