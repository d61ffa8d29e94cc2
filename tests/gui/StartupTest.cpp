#include "app/Startup.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "platform/AppPaths.h"
#include "platform/AppState.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

class StartupTest : public ::testing::Test {
protected:
    ScriptedMessenger messenger;

    void TearDown() override {
        AppPaths::setHome(QString());
        AppState::instance() = AppState{};
        qApp->setStyleSheet(QString());
    }
};

} // namespace

TEST_F(StartupTest, DamagedOrReadOnlyBooksStopTheProgramWithTheirMessage) {
    struct Case {
        const char *file;
        bool empty; // else read-only
    };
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
        EXPECT_FALSE(startup.prepare()) << c.file;
        EXPECT_EQ(messenger.texts(),
                  QStringList{c.empty ? Database::damagedMessage(path) : Database::readOnlyMessage(path)})
            << c.file;
        EXPECT_EQ(QFileInfo(path).size() == 0, c.empty) << c.file;
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal"))) << c.file;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}
