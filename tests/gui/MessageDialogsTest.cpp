/*
 * Tests the dialog-based messenger and the three-button choice window. Each test registers a step
 * with whenShown, which runs on the next modal window; it then calls the messenger and checks the
 * answer along with the window's caption, text box, buttons, focus, size and colours. act() turns
 * "Esc" and "Return" into keys on the focused control and any other name into a click on that
 * button. The last two tests cover ScriptedMessenger: it records each call, answers from per-kind
 * queues, and installs itself over Messenger::instance() and restores the previous one.
 */
#include "QtPrinters.h"
#include "common/DialogMessenger.h"
#include "common/MessageWindow.h"
#include "common/ScriptedMessenger.h"
#include "common/Tfm3ask.h"
#include "support/ModalAnswer.h"
#include "support/Widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// Expected text box lines in posting mode, blank second line included. Each line must fit on one
// layout line.
const QStringList postingLines = {
    QStringLiteral("请选择对本单据的处理方式："),
    QString(),
    QStringLiteral(" 单据过帐 - 正式生效，库存及流水帐等将发生变化。"),
    QStringLiteral(" 存入草稿 - 暂时存入草稿，可以随时提取出来操作。"),
    QStringLiteral(" 取消     - 放弃选择，重新返回单据操作。"),
    QStringLiteral(" Esc      - 放弃选择，重新返回单据操作。"),
};

// Expected text box lines in print mode; the first option belongs to the fourth button, the layout
// button.
const QStringList printLines = {
    QStringLiteral("请选择打印操作："),
    QString(),
    QStringLiteral(" 单据打印管理 - 进入单据打印管理进行打印设置。"),
    QStringLiteral(" 打印         - 打印单据。"),
    QStringLiteral(" 不打印       - 放弃打印，重新返回单据操作。"),
};

using test::child;

QTextEdit *memo(QDialog *dialog) {
    return child<QTextEdit>(dialog, "memo_msg");
}

// "Esc" and "Return" are typed into the focused control, anything else is a button to click.
void act(QDialog *dialog, const QString &action) {
    // Falls back to the dialog itself when nothing has focus, so the key still reaches the window.
    QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    if (action == QLatin1String("Esc"))
        QTest::keyClick(target, Qt::Key_Escape);
    else if (action == QLatin1String("Return"))
        QTest::keyClick(target, Qt::Key_Return);
    else
        test::mouseClick(dialog, action);
}

// Counts visual lines across all blocks, so any paragraph that wraps pushes the total above the
// block count. For example, six option lines with one wrapping give 7.
int layoutLineCount(QTextEdit *edit) {
    int lines = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

// A pixel counts as red when red is above 200 and both green and blue are below 90. The scan stops
// at the first match.
bool hasRedPixel(QWidget *widget) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
                return true;
        }
    }
    return false;
}

class MessageDialogs : public ::testing::Test {
protected:
    // Runs the step on the message window that the code under test shows next.
    static void whenShown(std::function<void(QDialog *)> step) {
        // The shown window is cast to QDialog, so the step gets null if it is not one.
        test::whenModal(QString(), [step](QWidget *shown) { step(qobject_cast<QDialog *>(shown)); });
    }

    DialogMessenger messenger_;
};

TEST_F(MessageDialogs, PostingChoice_ButtonsGiveOneTwoThreeAndEscZero) {
    const struct {
        const char *action;
        int result;
    } cases[] = {{"sButton1", Messenger::Post},
                 {"sButton2", Messenger::SaveDraft},
                 {"sButton3", Messenger::CancelPosting},
                 {"Esc", Messenger::Escaped},
                 {"Return", Messenger::Post}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        whenShown([&](QDialog *dialog) { act(dialog, QString::fromLatin1(c.action)); });
        EXPECT_EQ(messenger_.postingChoice(), c.result);
    }
}

TEST_F(MessageDialogs, PrintChoice_ButtonsGiveTwoThreeAndEscZero) {
    const struct {
        const char *action;
        int result;
    } cases[] = {{"sButton2", Messenger::Print},
                 {"sButton3", Messenger::DontPrint},
                 {"Esc", Messenger::Escaped},
                 {"Return", Messenger::Print}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        whenShown([&](QDialog *dialog) { act(dialog, QString::fromLatin1(c.action)); });
        EXPECT_EQ(messenger_.printChoice(), c.result);
    }
}

TEST_F(MessageDialogs, Choice_EachUseShowsCaptionLinesButtonsAndFocusOfItsMode) {
    const struct {
        Tfm3ask::Mode mode;
        QString caption;
        QStringList lines;
        QStringList buttonTexts; // sButton1..sButton4, empty when hidden
        QString focus;
    } cases[] = {
        {Tfm3ask::Mode::Posting, "过帐提示", postingLines, {"单据过帐", "存入草稿", "取消", ""}, "sButton1"},
        {Tfm3ask::Mode::Print, "提示", printLines, {"", "打印", "不打印", "单据打印管理"}, "sButton2"},
        {Tfm3ask::Mode::Posting, "过帐提示", postingLines, {"单据过帐", "存入草稿", "取消", ""}, "sButton1"},
    };
    // One window for all uses: each use must undo what the one before it set.
    Tfm3ask window;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        whenShown([&](QDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), c.caption);
            EXPECT_EQ(memo(dialog)->toPlainText(), c.lines.join('\n'));
            // The layout line count must equal the number of text lines, so no option wraps.
            EXPECT_EQ(layoutLineCount(memo(dialog)), c.lines.size()) << "an option line wraps";
            EXPECT_EQ(memo(dialog)->verticalScrollBar()->maximum(), 0) << "the options do not all show";
            EXPECT_TRUE(dialog->rect().contains(memo(dialog)->geometry())) << "the box is cut off";
            for (int i = 0; i < 4; ++i) {
                QPushButton *b = child<QPushButton>(dialog, QStringLiteral("sButton%1").arg(i + 1));
                EXPECT_EQ(b->isVisible(), !c.buttonTexts[i].isEmpty()) << i + 1;
                if (b->isVisible()) {
                    EXPECT_EQ(b->text(), c.buttonTexts[i]);
                    EXPECT_TRUE(dialog->rect().contains(b->geometry())) << i + 1;
                }
            }
            QWidget *focus = dialog->focusWidget();
            EXPECT_EQ(focus ? focus->objectName() : QString(), c.focus);
            act(dialog, "Esc");
        });
        // Each case is closed with Esc, so choose() must answer Escaped every time.
        EXPECT_EQ(window.choose(c.mode), Messenger::Escaped);
    }
}

TEST_F(MessageDialogs, PrintChoice_PrintLayoutButtonRunsTheOpenerAndStaysOpen) {
    int opened = 0;
    QWidget *openerParent = nullptr;
    messenger_.setPrintLayoutOpener([&](QWidget *parent) {
        ++opened;
        openerParent = parent;
    });
    whenShown([&](QDialog *dialog) {
        QPushButton *layoutButton = child<QPushButton>(dialog, "sButton4");
        // The layout button is placed left of the Print button even though it is sButton4.
        EXPECT_LT(layoutButton->x(), child<QPushButton>(dialog, "sButton2")->x());
        QTest::mouseClick(layoutButton, Qt::LeftButton);
        EXPECT_EQ(opened, 1);
        // The opener is given the choice dialog as its parent, and the dialog stays open until a
        // real answer.
        EXPECT_EQ(openerParent, dialog);
        EXPECT_TRUE(dialog->isVisible());
        act(dialog, "sButton2");
    });
    EXPECT_EQ(messenger_.printChoice(), Messenger::Print);

    // A bare window with no opener set: clicking the layout button must neither close it nor
    // answer.
    Tfm3ask withoutOpener;
    whenShown([&](QDialog *dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "sButton4"), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        act(dialog, "Esc");
    });
    EXPECT_EQ(withoutOpener.choose(Tfm3ask::Mode::Print), Messenger::Escaped);
}

TEST_F(MessageDialogs, Ask_YesOnlyForOk) {
    const struct {
        const char *action;
        bool answer;
    } cases[] = {{"sButton1", true}, {"Return", true}, {"sButton2", false}, {"Esc", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        whenShown([&](QDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), "提示");
            EXPECT_EQ(child<QPushButton>(dialog, "sButton1")->text(), "确定");
            EXPECT_EQ(child<QPushButton>(dialog, "sButton2")->text(), "取消");
            EXPECT_EQ(memo(dialog)->toPlainText(), "是否删除该单据？\n删除后不能恢复。");
            act(dialog, QString::fromLatin1(c.action));
        });
        // The two lines are shown joined by a newline; only the first button or Return answers
        // true.
        EXPECT_EQ(messenger_.ask({"是否删除该单据？", "删除后不能恢复。"}), c.answer);
    }
}

TEST_F(MessageDialogs, Message_ClosesWithOkOrEsc) {
    for (const char *action : {"sButton1", "Esc"}) {
        SCOPED_TRACE(action);
        // Guards against message() returning without ever showing a window.
        bool seen = false;
        whenShown([&](QDialog *dialog) {
            seen = true;
            EXPECT_EQ(dialog->windowTitle(), "提示");
            EXPECT_EQ(child<QPushButton>(dialog, "sButton1")->text(), "确定");
            EXPECT_EQ(memo(dialog)->toPlainText(), "单据编号不能为空！");
            act(dialog, QString::fromLatin1(action));
        });
        messenger_.message("单据编号不能为空！");
        EXPECT_TRUE(seen);
    }
}

TEST_F(MessageDialogs, TextBox_TakesNoInputAndShowsNoCaret) {
    whenShown([&](QDialog *dialog) {
        QTextEdit *box = memo(dialog);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::keyClicks(box, "abc");
        // Clicking, typing and Delete must leave the text unchanged and the window open.
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(box->toPlainText(), "余额不足");
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->cursorWidth(), 0);
        // Neither editing nor keyboard selection is allowed, and the zero cursor width hides the
        // caret.
        EXPECT_FALSE(box->textInteractionFlags() & (Qt::TextEditable | Qt::TextSelectableByKeyboard));
        EXPECT_TRUE(dialog->isVisible()) << "a key in the box closed the window";
        act(dialog, "Esc");
    });
    messenger_.message("余额不足");
}

TEST_F(MessageDialogs, TextBox_ShowsShortTextsWholeAndScrollsLongOnes) {
    // Mid-length cases must fit without scrolling, while sixty lines or forty repeats of the
    // sentence must scroll vertically.
    const QString sentence =
        QStringLiteral("该往来单位的应收款已经超过设定的限额，请先核对往来帐后再继续操作。");
    QStringList eightLines;
    for (int i = 1; i <= 8; ++i)
        eightLines << QStringLiteral("第%1行：%2").arg(i).arg(sentence.left(12));
    QStringList sixtyLines;
    for (int i = 1; i <= 60; ++i)
        sixtyLines << QStringLiteral("第%1行").arg(i);
    const struct {
        const char *name;
        QString text;
        bool scrolls;
    } cases[] = {{"short", "操作成功", false},
                 {"one long sentence", sentence.repeated(2), false},
                 {"eight lines", eightLines.join('\n'), false},
                 {"sixty lines", sixtyLines.join('\n'), true},
                 {"a very long sentence", sentence.repeated(40), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        whenShown([&](QDialog *dialog) {
            QTextEdit *box = memo(dialog);
            // The window grows with its text within the 340×169 to 640×480 range.
            EXPECT_GE(dialog->width(), 340);
            EXPECT_GE(dialog->height(), 169);
            EXPECT_LE(dialog->width(), 640);
            EXPECT_LE(dialog->height(), 480);
            EXPECT_TRUE(dialog->rect().contains(box->geometry())) << "the box is cut off";
            // No horizontal scrolling at any length, so long sentences must wrap.
            EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
            QScrollBar *bar = box->verticalScrollBar();
            EXPECT_EQ(bar->maximum() > 0, c.scrolls);
            if (c.scrolls) {
                const QPoint at = box->viewport()->rect().center();
                // A delta of −120 is one wheel notch downward, which must move the vertical bar
                // off zero.
                QWheelEvent wheel(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(box->viewport(), &wheel);
                EXPECT_GT(bar->value(), 0) << "the wheel does not scroll the box";
            }
            act(dialog, "Esc");
        });
        messenger_.message(c.text);
    }
}

TEST_F(MessageDialogs, Windows_PaintTheirBackgroundAndTextBoxLightBlue) {
    const auto checkColours = [](QDialog *dialog) {
        // Checked near the dialog's top-left corner and near the text box's bottom-right corner.
        // Plain messages, questions and posting choices all use the same background.
        EXPECT_EQ(dialog->grab().toImage().pixelColor(2, 2), MessageWindow::background);
        QWidget *viewport = memo(dialog)->viewport();
        const QImage box = viewport->grab().toImage();
        EXPECT_EQ(box.pixelColor(box.width() - 3, box.height() - 3), MessageWindow::background);
        act(dialog, "Esc");
    };
    whenShown(checkColours);
    messenger_.message("提示文字");
    whenShown(checkColours);
    messenger_.ask({"确认吗？"});
    whenShown(checkColours);
    messenger_.postingChoice();
}

TEST_F(MessageDialogs, Ask_RedOnlyWhenAsked) {
    for (bool red : {true, false}) {
        SCOPED_TRACE(red);
        whenShown([&](QDialog *dialog) {
            EXPECT_EQ(hasRedPixel(memo(dialog)->viewport()), red);
            act(dialog, "Esc");
        });
        // The second argument asks for red text; without it no red pixel may appear.
        messenger_.ask({"收款金额与明细合计不符，是否继续？"}, red);
    }
}

TEST_F(MessageDialogs, DialogMessenger_ShowsTheWindowOverTheActiveWindow) {
    QWidget owner;
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    QWidget *parent = nullptr;
    whenShown([&](QDialog *dialog) {
        parent = dialog->parentWidget();
        act(dialog, "Esc");
    });
    messenger_.message("已保存");
    // With no parent given, the window is parented to the window that was active when message()
    // ran.
    EXPECT_EQ(parent, &owner);
}

TEST(ScriptedMessengerTest, RecordsEveryCallAndAnswersInTheOrderQueued) {
    ScriptedMessenger scripted;
    scripted.queueAsk(false);
    scripted.queuePostingChoice(Messenger::SaveDraft);
    scripted.queuePrintChoice(Messenger::DontPrint);

    Messenger &m = Messenger::instance();
    m.message("单据已过帐");
    EXPECT_FALSE(m.ask({"金额不符", "是否继续？"}, true));
    EXPECT_TRUE(m.ask({"是否删除？"}));
    EXPECT_EQ(m.postingChoice(), Messenger::SaveDraft);
    EXPECT_EQ(m.postingChoice(), Messenger::Escaped);
    EXPECT_EQ(m.printChoice(), Messenger::DontPrint);
    EXPECT_EQ(m.printChoice(), Messenger::Escaped);

    EXPECT_TRUE(scripted.answersUsedUp());
    // Only message and ask add texts, with ask's lines joined by a newline. All seven calls are
    // still logged with their kind.
    EXPECT_EQ(scripted.texts(), QStringList({"单据已过帐", "金额不符\n是否继续？", "是否删除？"}));
    using Kind = ScriptedMessenger::Kind;
    const QList<ScriptedMessenger::Call> &calls = scripted.calls();
    ASSERT_EQ(calls.size(), 7);
    const Kind kinds[] = {Kind::Message,       Kind::Ask,         Kind::Ask,        Kind::PostingChoice,
                          Kind::PostingChoice, Kind::PrintChoice, Kind::PrintChoice};
    for (int i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].kind, kinds[i]) << i;
    // The red flag is recorded per ask call: true only where it was passed.
    EXPECT_TRUE(calls[1].red);
    EXPECT_FALSE(calls[2].red);
}

TEST(ScriptedMessengerTest, InstallsItselfAndPutsThePreviousBack) {
    Messenger *const before = &Messenger::instance();
    {
        ScriptedMessenger outer;
        EXPECT_EQ(&Messenger::instance(), &outer);
        {
            ScriptedMessenger inner;
            EXPECT_EQ(&Messenger::instance(), &inner);
            // The inner instance takes this call, so the outer one records nothing.
            Messenger::instance().message("内层");
        }
        EXPECT_EQ(&Messenger::instance(), &outer);
        EXPECT_TRUE(outer.calls().isEmpty());
    }
    // Installs nest: each destructor restores exactly the instance that was current when that
    // messenger was built.
    EXPECT_EQ(&Messenger::instance(), before);
}

} // namespace
