/*
 * Runs Startup::prepare against prepared homes and checks that it stops with the expected message.
 * Also checks that installing Qt's own translation switches Qt's built-in texts and the default
 * locale to Chinese. TearDown clears the home and the application style sheet so each test starts
 * from neither.
 */
#include "app/Startup.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "db/postgres/PostgresDatabase.h"
#include "platform/AppPaths.h"
#include "support/TestHome.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

using namespace ledgora;

namespace {

class StartupTest : public ::testing::Test {
protected:
    ScriptedMessenger messenger;

    void TearDown() override {
        AppPaths::setHome(QString());
        qApp->setStyleSheet(QString());
    }
};

} // namespace

TEST_F(StartupTest, DamagedOrReadOnlyBooksStopTheProgramWithTheirMessage) {
    struct Case {
        const char *file;
        bool empty; // else read-only
    };
    // Three cases, each with its own TestHome: data.dat emptied, sdata.dat emptied, or data.dat
    // made read-only.
    for (const Case &c : {Case{"data.dat", true}, Case{"sdata.dat", true}, Case{"data.dat", false}}) {
        test::TestHome books;
        AppPaths::setHome(books.path());
        const QString path = books.filePath(QStringLiteral("data/") + QString::fromUtf8(c.file));
        if (c.empty)
            QFile(path).resize(0);
        else
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        messenger.clear();

        Startup startup;
        // prepare must fail with a single message naming the file. It must leave an emptied file
        // at size zero, a read-only file non-empty, and no -wal file beside either.
        EXPECT_FALSE(startup.prepare()) << c.file;
        EXPECT_EQ(messenger.texts(),
                  QStringList{c.empty ? Database::damagedMessage(path) : Database::readOnlyMessage(path)})
            << c.file;
        EXPECT_EQ(QFileInfo(path).size() == 0, c.empty) << c.file;
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal"))) << c.file;
        // Owner write is given back so the file is writable again before its TestHome is left.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(StartupTest, BooksOnAServerOutOfReachAreTriedAgainUntilTheUserQuits) {
    test::TestHome home;
    // Nothing listens on port 1 of this machine.
    const QString url = QStringLiteral("postgresql://ledgora@127.0.0.1:1/books");
    test::TestHome::nameServer(home.path(), url);
    AppPaths::setHome(home.path());
    messenger.queueAsk(true); // 重试 once, then 退出

    Startup startup;
    EXPECT_FALSE(startup.prepare());
    // One retry answered yes plus the final answer make two Retry prompts, each with the
    // connection text filled in with the URL.
    ASSERT_EQ(messenger.calls().size(), 2);
    for (const ScriptedMessenger::Call &call : messenger.calls()) {
        EXPECT_EQ(call.kind, ScriptedMessenger::Kind::Retry);
        EXPECT_EQ(call.text, PostgresDatabase::CannotConnectText.arg(url));
    }
}

TEST(Startup, QtsOwnWindowsSpeakChineseWhateverTheSystemLanguage) {
    const auto editMenu = [] {
        QLineEdit edit;
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        return menu->actions().first()->text();
    };
    // This check proves the menu starts in English, so the Chinese texts that follow come from the
    // installed translator.
    ASSERT_TRUE(editMenu().startsWith(QStringLiteral("&Undo"))) << "no translation before start-up";

    QTranslator *translator = Startup::installQtTranslation();
    ASSERT_NE(translator, nullptr) << "qt6-translations-l10n is not installed";
    EXPECT_TRUE(editMenu().startsWith(QStringLiteral("撤消(&U)")));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"),
              QStringLiteral("打印预览"));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

    // The standard file dialogs' dates and sizes.
    EXPECT_EQ(QLocale().monthName(12, QLocale::ShortFormat), QStringLiteral("12月"));
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);

    // The translator is removed and deleted and the default locale reset, so later tests in the
    // same process see English Qt texts and the system locale.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QLocale::setDefault(QLocale::system());
}
