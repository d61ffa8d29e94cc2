/*
 * Checks the order in which month-end, its undo, year-end, system rebuild and restore consult an
 * Asker. Plain refusals come before any question, a no at the confirm question stops with nothing
 * written, and a denied password after a yes also writes nothing. ScriptedAsker records every
 * question it is asked, and each test compares that list, the outcome and a dump of the books
 * before and after. The fixture fixes the clock and seeds settings and one voucher.
 */
#include "DataCareFixture.h"
#include "books/Asker.h"
#include "closing/MonthEnd.h"
#include "closing/MonthEndUndo.h"
#include "closing/YearEnd.h"
#include "datacare/RestoreService.h"
#include "datacare/SystemRebuild.h"
#include "db/SettingsStore.h"
#include "platform/AppClock.h"

#include <functional>

namespace ledgora::test {
namespace {

const QDate Today{2026, 3, 10};

// Answers every question with `yes` and the password with `password`, and keeps what was asked.
struct ScriptedAsker {
    bool yes = true;
    // Left default-constructed, it lets authorization through, as the yes-path test shows by
    // undoing with it.
    Outcome password;
    QStringList asked;

    // The returned Asker captures this, so it must not outlive the ScriptedAsker; the tests call
    // asker() on a local that stays in scope for the whole run.
    Asker asker() {
        Asker ask;
        ask.confirm = [this](const QString &question) {
            asked << question;
            return yes;
        };
        ask.authorize = [this](const QString &operation) {
            asked << operation;
            return password;
        };
        return ask;
    }
};

class WorkflowAsking : public DataCareBooks {
protected:
    void SetUp() override {
        // The clock is fixed so that Today is also the program's current date; TearDown resets it
        // for later tests.
        AppClock::fix(QDateTime(Today, QTime(9, 0)));
        SettingsStore settings(db());
        settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("opendate"), QStringLiteral("2026-01-01"));
        settings.setValue(QStringLiteral("lastjc"), QStringLiteral("2026-01-01"));
        registerVoucher(QStringLiteral("SK20260105001"));
    }
    void TearDown() override { AppClock::reset(); }

    const MonthEnd::Request january{QDate(2026, 1, 31), QStringLiteral("一月")};

    struct Flow {
        const char *name;
        QString question;
        std::function<Outcome(WorkflowAsking &, const Asker &)> run;
    };
    // Holds one entry per workflow that asks a confirm question, with the exact question text it
    // must ask first.
    static std::vector<Flow> flows() {
        return {
            {"month-end", MonthEnd::ConfirmText,
             [](WorkflowAsking &t, const Asker &ask) {
                 return MonthEnd(t.db()).close(t.january, Today, ask);
             }},
            {"year-end", YearEnd::ConfirmText,
             [](WorkflowAsking &t, const Asker &ask) -> Outcome {
                 return YearEnd::close(t.books(), {QDate(2026, 1, 31), QStringLiteral("2026年")}, Today, ask);
             }},
            {"rebuild", SystemRebuild::ConfirmQuestion,
             [](WorkflowAsking &t, const Asker &ask) { return SystemRebuild::rebuild(t.books(), {}, ask); }},
            {"restore", RestoreService::ConfirmQuestion,
             [](WorkflowAsking &t, const Asker &ask) {
                 return RestoreService::run(t.books(), t.archive(), ask);
             }},
        };
    }
};

TEST_F(WorkflowAsking, ANoAtTheQuestionWritesNothingAndNamesTheQuestion) {
    // The backup comes first and a second voucher is registered after it, so a restore that did
    // run would change the dump.
    ASSERT_TRUE(takeBackup().ok());
    registerVoucher(QStringLiteral("SK20260105002"));
    for (const Flow &flow : flows()) {
        SCOPED_TRACE(flow.name);
        const QString before = dumpBooks(db());
        ScriptedAsker answers{false, {}, {}};
        const Outcome outcome = flow.run(*this, answers.asker());
        EXPECT_TRUE(outcome.declined);
        EXPECT_FALSE(outcome.refused());
        EXPECT_EQ(outcome.message, flow.question);
        // Exactly one question was asked, so a no stops the workflow before any password request.
        EXPECT_EQ(answers.asked, QStringList{flow.question});
        EXPECT_EQ(dumpBooks(db()), before);
    }
}

TEST_F(WorkflowAsking, APasswordNotProvenStopsAfterTheQuestionAndWritesNothing) {
    ASSERT_TRUE(takeBackup().ok());
    // A month-end run without an Asker gives the undo something to undo.
    ASSERT_TRUE(MonthEnd(db()).run(january, Today).ok());
    const Outcome denied = Outcome::deniedFor(QStringLiteral("密码错误"));
    struct Case {
        const char *name;
        QStringList asked;
        std::function<Outcome(const Asker &)> run;
    };
    const std::vector<Case> cases = {
        {"undo",
         {MonthEndUndo::ConfirmText, MonthEndUndo::Operation},
         [this](const Asker &ask) -> Outcome { return MonthEndUndo(db()).undo(ask); }},
        {"rebuild",
         {SystemRebuild::ConfirmQuestion, SystemRebuild::Operation},
         [this](const Asker &ask) { return SystemRebuild::rebuild(books(), {}, ask); }},
        {"restore",
         {RestoreService::ConfirmQuestion, RestoreService::Operation},
         [this](const Asker &ask) { return RestoreService::run(books(), archive(), ask); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = dumpBooks(db());
        // Answers yes and then hands back the denied outcome for the password, so the asked list
        // shows the question followed by the operation name.
        ScriptedAsker answers{true, denied, {}};
        const Outcome outcome = c.run(answers.asker());
        EXPECT_TRUE(outcome.denied);
        EXPECT_EQ(outcome.message, denied.message);
        EXPECT_EQ(answers.asked, c.asked);
        EXPECT_EQ(dumpBooks(db()), before);
    }
}

TEST_F(WorkflowAsking, ARefusalComesBeforeAnyQuestion) {
    struct Case {
        const char *name;
        QString refusal;
        std::function<Outcome(const Asker &)> run;
    };
    // ScriptedAsker defaults to yes, so an empty asked list proves each refusal comes before the
    // question. The three refusals are an empty month-end name, no month-end to undo because SetUp
    // runs none, and an empty archive path.
    const std::vector<Case> cases = {
        {"month-end without a name", MonthEnd::EmptyNameText,
         [this](const Asker &ask) {
             return MonthEnd(db()).close({QDate(2026, 1, 31), QString()}, Today, ask);
         }},
        {"undo without a month-end", MonthEndUndo::NoneText,
         [this](const Asker &ask) -> Outcome { return MonthEndUndo(db()).undo(ask); }},
        {"restore without a file", RestoreService::NoFileMessage,
         [this](const Asker &ask) { return RestoreService::run(books(), QString(), ask); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAsker answers;
        const Outcome outcome = c.run(answers.asker());
        EXPECT_TRUE(outcome.refused());
        EXPECT_EQ(outcome.message, c.refusal);
        EXPECT_TRUE(answers.asked.isEmpty());
    }
}

TEST_F(WorkflowAsking, AnsweredYesTheMonthEndAndItsUndoRun) {
    ScriptedAsker answers;
    ASSERT_TRUE(MonthEnd(db()).close(january, Today, answers.asker()).ok());
    const MonthEndUndo::Result undone = MonthEndUndo(db()).undo(answers.asker());
    ASSERT_TRUE(undone.ok()) << undone.message.toStdString();
    ASSERT_TRUE(undone.undone.has_value());
    EXPECT_EQ(undone.undone->name, january.name);
    // There are three entries: the month-end question, then the undo question and its operation.
    // The month-end asks for no password.
    EXPECT_EQ(answers.asked,
              (QStringList{MonthEnd::ConfirmText, MonthEndUndo::ConfirmText, MonthEndUndo::Operation}));
    EXPECT_FALSE(MonthEndUndo(db()).last().has_value());
}

TEST(AskerWithoutAnswers, NobodyToAskIsANo) {
    // An Asker with no callbacks set answers every question with no and every password request
    // with denied.
    const Asker nobody;
    EXPECT_FALSE(nobody.confirmed(QStringLiteral("继续吗？")));
    EXPECT_TRUE(nobody.authorized(QStringLiteral("系统重建")).denied);
}

} // namespace
} // namespace ledgora::test
