/*
 * Drives the print layout setup dialog Tfmprtsetup and the extra-lines editor Tfmeditprtsm over a
 * database in a temporary home. Buttons are pressed by object name, and results are read back from
 * the customer_prtset and customer_prtsm tables, directly or through PrintLayout.
 * ScriptedMessenger records the messages the windows show, so refusals can be compared as text.
 * The tests show three things: setup stores its boxes and sizes only through sButton4, closing it
 * writes nothing, and the editor changes only its list until sButton5 stores it.
 */
#include "QtPrinters.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "printing/PrintLayout.h"
#include "printing/Tfmeditprtsm.h"
#include "printing/Tfmprtsetup.h"
#include "support/ModalAnswer.h"
#include "support/TestHome.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::click;

class PrintLayoutWindows : public ::testing::Test {
protected:
    test::TestHome home;
    // Declared after home because the database file lives under home's folder; members are built
    // in declaration order.
    Database db{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    ScriptedMessenger messenger;

    static QStringList items(QListWidget *list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
};

} // namespace

TEST_F(PrintLayoutWindows, SetupShowsTheStoredLayoutAndSavesEveryBoxUnticked) {
    db.exec(QStringLiteral("UPDATE customer_prtset SET paperwidth = 210.5, paper_leftm = 7"));
    Tfmprtsetup window(db);
    const auto boxes = window.findChildren<QCheckBox *>();
    // Eight boxes, against seven integer columns plus prt_lry, which is compared as text below.
    ASSERT_EQ(boxes.size(), 8);
    for (QCheckBox *box : boxes) {
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        box->setChecked(false);
    }
    EXPECT_DOUBLE_EQ(window.findChild<QDoubleSpinBox *>(QStringLiteral("edit_paperwidth"))->value(), 210.5);
    EXPECT_EQ(window.findChild<QSpinBox *>(QStringLiteral("edit_leftm"))->value(), 7);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("edit_paperheight"))->setValue(99.25);
    window.findChild<QSpinBox *>(QStringLiteral("edit_bottomm"))->setValue(4);
    click(&window, "sButton4");
    EXPECT_EQ(window.result(), QDialog::Accepted);

    const QVariantMap row = db.rows(QStringLiteral("SELECT * FROM customer_prtset")).front();
    for (const char *column : {"prt_dj", "prt_rq", "prt_wldw", "prt_dz", "prt_dh", "prt_jsr", "prt_sm"})
        EXPECT_EQ(row.value(QString::fromLatin1(column)).toInt(), 0) << column;
    EXPECT_EQ(row.value(QStringLiteral("prt_lry")).toString(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("paperheight")).toDouble(), 99.25);
    EXPECT_EQ(row.value(QStringLiteral("paper_bottomm")).toInt(), 4);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("paperwidth")).toDouble(), 210.5);
}

TEST_F(PrintLayoutWindows, ClosingSetupWritesNothingButKeepsTheEditedExtraLines) {
    Tfmprtsetup window(db);
    window.findChild<QCheckBox *>(QStringLiteral("cb_dj"))->setChecked(false);
    // The handler is registered before the click so it runs once the editor's modal loop starts.
    // Inside it, sButton1 adds the typed line and sButton5 stores the list; only afterwards is the
    // setup window cancelled with sButton2.
    test::whenModal(QStringLiteral("Tfmeditprtsm"), [](QWidget *editor) {
        editor->findChild<QPlainTextEdit *>(QStringLiteral("memo_info"))
            ->setPlainText(QStringLiteral("保修一年"));
        click(editor, "sButton1");
        click(editor, "sButton5");
    });
    click(&window, "sButton1");
    click(&window, "sButton2");
    EXPECT_EQ(window.result(), QDialog::Rejected);
    // number is still set, so the unticked cb_dj was not saved, while the editor's own save
    // stands.
    EXPECT_TRUE(PrintLayout::load(db).number);
    EXPECT_EQ(PrintLayout::loadExtraLines(db), QStringList{QStringLiteral("保修一年")});
}

TEST_F(PrintLayoutWindows, EditorAddsChangesMovesAndDeletesLines) {
    PrintLayout::saveExtraLines(db, {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    Tfmeditprtsm window(db);
    auto *list = window.findChild<QListWidget *>(QStringLiteral("lb_sm"));
    auto *text = window.findChild<QPlainTextEdit *>(QStringLiteral("memo_info"));
    EXPECT_EQ(items(list), QStringList({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}));
    EXPECT_TRUE(text->toPlainText().isEmpty());

    click(&window, "sButton1");
    click(&window, "sButton2");
    // Adding with empty text and changing with no line selected each give one message instead of
    // acting.
    EXPECT_EQ(messenger.texts(),
              QStringList({QStringLiteral("内容不能为空"), QStringLiteral("请选择一条文字信息")}));

    // Up at the top and down at the bottom change nothing.
    list->setCurrentRow(0);
    click(&window, "sButton6");
    list->setCurrentRow(2);
    click(&window, "sButton7");
    EXPECT_EQ(items(list), QStringList({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}));

    list->setCurrentRow(0);
    // Moving the first line down swaps it with the second, and the selection follows to row 1.
    click(&window, "sButton7");
    EXPECT_EQ(items(list), QStringList({QStringLiteral("二"), QStringLiteral("一"), QStringLiteral("三")}));
    EXPECT_EQ(list->currentRow(), 1);

    // Clicking a line copies it into memo_info. From 二,一,三 the change makes 二,一,叁, the add appends
    // 四 and clears the text, and deleting row 0 leaves 一,叁,四.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(text->toPlainText(), QStringLiteral("三"));
    text->setPlainText(QStringLiteral("叁"));
    click(&window, "sButton2");
    text->setPlainText(QStringLiteral("四"));
    click(&window, "sButton1");
    EXPECT_TRUE(text->toPlainText().isEmpty());
    list->setCurrentRow(0);
    click(&window, "sButton3");
    EXPECT_EQ(items(list), QStringList({QStringLiteral("一"), QStringLiteral("叁"), QStringLiteral("四")}));

    // Nothing is stored until 确定.
    EXPECT_EQ(PrintLayout::loadExtraLines(db).size(), 3);
    EXPECT_EQ(PrintLayout::loadExtraLines(db).front(), QStringLiteral("一"));
    click(&window, "sButton5");
    EXPECT_EQ(PrintLayout::loadExtraLines(db), items(list));
}

TEST_F(PrintLayoutWindows, EditorOkWithAnEmptyListEmptiesTheStoredLines) {
    PrintLayout::saveExtraLines(db, {QStringLiteral("一"), QStringLiteral("二")});
    Tfmeditprtsm window(db);
    auto *list = window.findChild<QListWidget *>(QStringLiteral("lb_sm"));
    // Deleting row 0 each time empties the list whatever its size.
    while (list->count() > 0) {
        list->setCurrentRow(0);
        click(&window, "sButton3");
    }
    click(&window, "sButton5");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM customer_prtsm")).toInt(), 0);
}
