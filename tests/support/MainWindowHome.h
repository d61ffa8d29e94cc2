#pragma once

#include "books/Books.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "mainwindow/Tmainform.h"
#include "platform/AppClock.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>
#include <memory>

namespace ledgora::test {

// A program folder with the super user logged in and the main window on demand, whose books the
// window opens when first shown; `books` is a second connection for arranging and reading rows.
class MainWindowHome : public ::testing::Test {
protected:
    TestHome home;
    ScriptedMessenger messenger;
    Database books{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    SettingsStore settings{books};
    Books program;
    StartupFacts facts;
    std::unique_ptr<Tmainform> window;
    int programEnds = 0;

    void SetUp() override {
        AppPaths::setHome(home.path());
        AppClock::fix(QDateTime(QDate(2026, 3, 7), QTime(9, 30)));
        program.session().begin({QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
        facts.dateConfirmed = true;
    }

    void TearDown() override {
        window.reset();
        program.close();
        AppClock::reset();
        AppPaths::setHome(QString());
    }

    Tmainform &open() {
        window.reset();
        window = std::make_unique<Tmainform>(program, facts);
        window->setProgramEnd([this] { ++programEnds; });
        window->show();
        return *window;
    }
};

} // namespace ledgora::test
