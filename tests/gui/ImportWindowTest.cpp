/*
 * Tests the partner import window Tfmimport from start to finish. SetUp writes a CSV into the test
 * home and makes every file prompt return its path. Running the import with sButton2 opens a modal
 * Tfmimportlog. Each test inspects and closes that log through test::whenModal before the click
 * returns, then checks the messages and the number of partner rows with pro 'det'. The last test
 * reaches the import from the partner list window through PartnerHooks.
 */
#include "basedata/partners/Tfmwldw.h"
#include "books/Books.h"
#include "common/ScriptedMessenger.h"
#include "import/ImportFileDialog.h"
#include "import/ImportWindows.h"
#include "import/PartnerImport.h"
#include "import/Tfmimport.h"
#include "support/ModalAnswer.h"
#include "support/OpenBooks.h"
#include "support/Widgets.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::child;

class ImportWindow : public ::testing::Test {
protected:
    test::OpenBooks open;
    ScriptedMessenger messenger;
    QString file = open.home.filePath(QStringLiteral("客户资料.csv"));

    void SetUp() override {
        // Row 2002 lacks a contact name and 2004 a company name, so both are skipped. Row 2003's
        // bank account is in scientific notation and draws a lost-digits warning. That leaves 2001
        // and 2003 imported, a count of 2.
        writeCsv("编号,客户名称,单位名称,性别,银行帐号\n"
                 "2001,张三,华兴贸易,女士,\n"
                 "2002,,缺联系人公司,,\n"
                 "2003,李四,东方纸业,,6.22202E+18\n"
                 "2004,王五,,男,\n");
        // Every file prompt returns this test's CSV, whatever the prompt text.
        ImportFileDialog::setAsker([this](QWidget *, const QString &) { return file; });
    }
    // Clears the asker so later tests see no stale path.
    void TearDown() override { ImportFileDialog::setAsker({}); }

    // Truncate lets a test replace SetUp's CSV; the file is closed when csv goes out of scope,
    // before any window reads it.
    void writeCsv(const char *text) {
        QFile csv(file);
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
        csv.write(text);
    }
    // Counts partner rows with pro 'det'.
    int partners() {
        return open.db().scalar(QStringLiteral("SELECT COUNT(*) FROM customer_wldw WHERE pro='det'")).toInt();
    }
};

} // namespace

TEST_F(ImportWindow, CountSkippedAndWarnedRowsComeInOneWindow_ThenDone) {
    Tfmimport window(open.books);
    window.show();
    // Double-clicking the path field prompts for a file, which the asker answers with file.
    QTest::mouseDClick(child<QLineEdit>(&window, "edit_khpath"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(&window, "edit_khpath")->text(), file);

    QString count;
    QStringList skipped;
    QStringList warnings;
    // Armed before the click that shows the log, so it runs while that modal is open.
    test::whenModal(QStringLiteral("Tfmimportlog"), [&](QWidget *log) {
        count = child<QLabel>(log, "lbl_count")->text();
        const auto texts = [](QListWidget *list) {
            QStringList found;
            for (int i = 0; list && i < list->count(); ++i)
                found << list->item(i)->text();
            return found;
        };
        skipped = texts(child<QListWidget>(log, "lv_skipped"));
        warnings = texts(child<QListWidget>(log, "lv_warnings"));
        child<QPushButton>(log, "sButton1")->click();
    });
    // The log is shown modally inside this click, so the values above are filled in when it
    // returns.
    child<QPushButton>(&window, "sButton2")->click();

    EXPECT_EQ(skipped,
              (QStringList{PartnerImport::incompleteMessage(2), PartnerImport::incompleteMessage(4)}));
    EXPECT_EQ(warnings, QStringList{PartnerImport::lostDigitsMessage(3, QStringLiteral("银行帐号"),
                                                                     QStringLiteral("6.22202E+18"))});
    EXPECT_EQ(count, QStringLiteral("共导入2条记录。"));
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("导入已完成")});
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(partners(), 2);
}

// With nothing skipped or warned, the log still shows the count but has no list widgets at all.
TEST_F(ImportWindow, NothingSkipped_StillShowsTheCount) {
    writeCsv("编号,客户名称,单位名称\n3001,张三,华兴贸易\n");
    Tfmimport window(open.books);
    window.show();
    child<QPushButton>(&window, "sBitBtn1")->click();
    QString count;
    bool lists = true;
    test::whenModal(QStringLiteral("Tfmimportlog"), [&](QWidget *log) {
        count = child<QLabel>(log, "lbl_count")->text();
        lists = log->findChild<QListWidget *>() != nullptr;
        log->close();
    });
    child<QPushButton>(&window, "sButton2")->click();
    EXPECT_EQ(count, QStringLiteral("共导入1条记录。"));
    EXPECT_FALSE(lists);
    EXPECT_EQ(messenger.texts(), QStringList{PartnerImport::Done});
}

// Running with no file chosen reports a missing file. The chosen CSV lacks a required heading, so
// the import is refused with MissingHeading. The window stays open and nothing is written.
TEST_F(ImportWindow, RefusalKeepsTheWindowOpen) {
    writeCsv("编号,单位名称\n1,甲\n");
    Tfmimport window(open.books);
    window.show();
    child<QPushButton>(&window, "sButton2")->click(); // no file chosen yet
    child<QPushButton>(&window, "sBitBtn1")->click();
    child<QPushButton>(&window, "sButton2")->click();
    EXPECT_EQ(messenger.texts(),
              (QStringList{QStringLiteral("Excel文件没有找到"), PartnerImport::MissingHeading}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(partners(), 0);
}

// sButton7 on the partner list runs hooks.import. The log handler is armed inside the first modal,
// before sButton2 is clicked. QTRY waits up to three seconds for the list to show the new
// partners.
TEST_F(ImportWindow, FromThePartnerWindow_NewPartnersShowInTheList) {
    PartnerHooks hooks;
    hooks.import = [this](QWidget *parent) { return importwindows::openImport(open.books, parent); };
    Tfmwldw partnersWindow(open.books, hooks);
    partnersWindow.show();
    QTreeWidget *list = child<QTreeWidget>(&partnersWindow, "lv_wldw");
    test::whenModal(QStringLiteral("Tfmimport"), [&](QWidget *window) {
        child<QPushButton>(window, "sBitBtn1")->click();
        test::whenModal(QStringLiteral("Tfmimportlog"), [](QWidget *log) { log->close(); });
        child<QPushButton>(window, "sButton2")->click();
    });
    child<QPushButton>(&partnersWindow, "sButton7")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!list->findItems(QStringLiteral("华兴贸易"), Qt::MatchExactly).isEmpty(), 3000);
    EXPECT_FALSE(list->findItems(QStringLiteral("东方纸业"), Qt::MatchExactly).isEmpty());
}
