/*
 * Tests the opening-balance wizard Tfmwizzard on a fresh database in a temporary home: the company
 * details and amounts it saves, what Finish, Close and Escape keep, the refusal of an unreadable
 * amount, and its frozen state once the books are in use. keys() joins the four stored amount
 * settings with commas, so one string compares everything saved; a fresh database gives "0,0,0,0".
 * ScriptedMessenger collects every text the wizard shows.
 */
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "opening/Tfmwizzard.h"
#include "platform/Config.h"
#include "support/TestHome.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

class OpeningWizard : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    ScriptedMessenger messenger;
    SettingsStore settings{db};

    static QLineEdit *edit(QWidget *window, const char *name) { return test::child<QLineEdit>(window, name); }
    // Select-all and Delete empty the field first, so the typed text replaces its "0.00" instead
    // of joining it.
    static void retype(QLineEdit *field, const QString &text) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // The tests expect the cash amount in the first two keys and the bank amount in the last two.
    QString keys() {
        QStringList values;
        for (const char *key : {"initcash", "yecash", "initbankmoney", "bankmoney"})
            values << settings.value(QString::fromLatin1(key));
        return values.join(u',');
    }
};

} // namespace

// Finish stores 100 and 2500.5 with two decimals, each under both of its keys, and a second wizard
// reads all five fields back.
TEST_F(OpeningWizard, FinishStoresTheFiguresAndTheNextOpeningShowsThem) {
    {
        Tfmwizzard wizard(db);
        wizard.show();
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("期初建帐"));
        EXPECT_EQ(edit(&wizard, "edit_xj")->text(), QStringLiteral("0.00"));
        edit(&wizard, "edit_gsmc")->setText(QStringLiteral("顺达商贸"));
        edit(&wizard, "edit_dz")->setText(QStringLiteral("南京路1号"));
        edit(&wizard, "edit_dh")->setText(QStringLiteral("021-5555"));
        retype(edit(&wizard, "edit_xj"), QStringLiteral("100"));
        retype(edit(&wizard, "edit_yhck"), QStringLiteral("2500.5"));
        wizard.findChild<QPushButton *>(QStringLiteral("sButton1"))->click();
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
        EXPECT_TRUE(wizard.amountsSaved());
    }
    EXPECT_EQ(keys(), QStringLiteral("100.00,100.00,2500.50,2500.50"));

    Tfmwizzard again(db);
    again.show();
    EXPECT_EQ(edit(&again, "edit_gsmc")->text(), QStringLiteral("顺达商贸"));
    EXPECT_EQ(edit(&again, "edit_dz")->text(), QStringLiteral("南京路1号"));
    EXPECT_EQ(edit(&again, "edit_dh")->text(), QStringLiteral("021-5555"));
    EXPECT_EQ(edit(&again, "edit_xj")->text(), QStringLiteral("100.00"));
    EXPECT_EQ(edit(&again, "edit_yhck")->text(), QStringLiteral("2500.50"));
    EXPECT_TRUE(messenger.texts().isEmpty());
}

// sButton2 rejects the wizard; the company details are stored in customer_coinfo at once, but the
// amounts stay at 0.
TEST_F(OpeningWizard, CloseAndEscapeKeepTheCompanyButNotTheAmounts) {
    Tfmwizzard wizard(db);
    wizard.show();
    edit(&wizard, "edit_gsmc")->setText(QStringLiteral("顺达商贸"));
    retype(edit(&wizard, "edit_xj"), QStringLiteral("999"));
    wizard.findChild<QPushButton *>(QStringLiteral("sButton2"))->click();
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_FALSE(wizard.amountsSaved());
    EXPECT_EQ(keys(), QStringLiteral("0,0,0,0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT cval FROM customer_coinfo WHERE cname='公司名称'")).toString(),
              QStringLiteral("顺达商贸"));

    Tfmwizzard second(db);
    second.show();
    edit(&second, "edit_dh")->setText(QStringLiteral("110"));
    // Escape closes the second wizard; the phone number typed before it is stored all the same.
    QTest::keyClick(edit(&second, "edit_dh"), Qt::Key_Escape);
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT cval FROM customer_coinfo WHERE cname='电话'")).toString(),
              QStringLiteral("110"));
    EXPECT_EQ(keys(), QStringLiteral("0,0,0,0"));
}

// A lone "." cannot be read as an amount: a single message is shown, the wizard stays open and
// nothing is stored.
TEST_F(OpeningWizard, UnreadableAmountIsRefusedAndTheWindowStays) {
    Tfmwizzard wizard(db);
    wizard.show();
    retype(edit(&wizard, "edit_yhck"), QStringLiteral("."));
    wizard.findChild<QPushButton *>(QStringLiteral("sButton1"))->click();
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("金额格式不正确")});
    EXPECT_EQ(keys(), QStringLiteral("0,0,0,0"));
}

// createion set to "1" marks the books as in use: the stored 88.8 shows as 88.80, both amount
// fields are read-only, Finish is disabled and lbl_inuse shows, while the company name stays
// editable.
TEST_F(OpeningWizard, BooksInUseShowTheAmountsFrozen) {
    settings.setValue(QStringLiteral("initcash"), QStringLiteral("88.8"));
    settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
    Tfmwizzard wizard(db);
    wizard.show();
    EXPECT_EQ(edit(&wizard, "edit_xj")->text(), QStringLiteral("88.80"));
    EXPECT_TRUE(edit(&wizard, "edit_xj")->isReadOnly());
    EXPECT_TRUE(edit(&wizard, "edit_yhck")->isReadOnly());
    EXPECT_FALSE(wizard.findChild<QPushButton *>(QStringLiteral("sButton1"))->isEnabled());
    EXPECT_TRUE(wizard.findChild<QLabel *>(QStringLiteral("lbl_inuse"))->isVisible());
    EXPECT_FALSE(edit(&wizard, "edit_gsmc")->isReadOnly());
}
