/*
 * Builds the shared frame of the message windows and sizes it to its text. The constructor lays
 * out the picture beside a read-only text box, with a button row below. Subclasses add buttons
 * through addButton and then call showText. showText measures the text on a clone of the box's
 * document to find a box size between the minimum size and the limits, then fixes the whole window
 * to its layout's size.
 */
#include "MessageWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace ledgora {

namespace {
constexpr int pictureSize = 32;
constexpr int margin = 12;
constexpr int spacing = 10;
constexpr int maxTextWidth = 520;
constexpr int maxTextHeight = 320;
// Room for rounding between the measuring document and the box's own layout.
constexpr int slack = 4;
} // namespace

MessageWindow::MessageWindow(QStyle::StandardPixmap picture, QSize minimumSize, QWidget *parent)
    : QDialog(parent, look::FixedDialog), minimumSize_(minimumSize), memo_(new QTextEdit(this)),
      buttonRow_(new QHBoxLayout) {
    look::prepare(this);

    auto *pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(QStringLiteral("picture"));
    pictureLabel->setPixmap(style()
                                ->standardIcon(picture, nullptr, this)
                                .pixmap(QSize(pictureSize, pictureSize), devicePixelRatioF()));
    pictureLabel->setFixedSize(pictureSize, pictureSize);

    memo_->setObjectName(QStringLiteral("memo_msg"));
    memo_->setReadOnly(true);
    memo_->setAcceptRichText(false);
    // Mouse selection stays so that an error text can be copied; without keyboard selection and
    // with a zero-width cursor no caret is ever drawn.
    memo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    memo_->setCursorWidth(0);
    memo_->setFocusPolicy(Qt::ClickFocus);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette memoPalette = memo_->palette();
    // The box's base takes the window background, so the text appears to sit on the window itself.
    memoPalette.setColor(QPalette::Base, background);
    memo_->setPalette(memoPalette);

    auto *top = new QHBoxLayout;
    top->setSpacing(margin);
    top->addWidget(pictureLabel, 0, Qt::AlignTop);
    top->addWidget(memo_, 1);
    buttonRow_->setSpacing(spacing);
    buttonRow_->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->setSpacing(spacing);
    outer->addLayout(top, 1);
    outer->addLayout(buttonRow_);
}

void MessageWindow::setTextRed(bool red) {
    QPalette memoPalette = memo_->palette();
    // Turning red off restores the window's own text colour rather than a fixed black.
    memoPalette.setColor(QPalette::Text, red ? QColor(Qt::red) : palette().color(QPalette::Text));
    memo_->setPalette(memoPalette);
}

QTextEdit *MessageWindow::textBox() const {
    return memo_;
}

QPushButton *MessageWindow::addButton(const QString &objectName) {
    auto *button = new QPushButton(this);
    button->setObjectName(objectName);
    // With autoDefault on, Return presses whichever button has the focus.
    button->setAutoDefault(true);
    buttonRow_->addWidget(button);
    return button;
}

void MessageWindow::showText(const QString &text) {
    memo_->setPlainText(text);
    // Activating walks the nested layouts too, which invalidate() alone leaves with stale sizes
    // after the buttons or the box changed.
    layout()->invalidate();
    layout()->activate();

    const QSize buttonRow = buttonRow_->sizeHint();
    // This is the width the window spends outside the box: two outer margins, the picture and the
    // gap after it, 24 + 32 + 12 = 68.
    const int besidePicture = 2 * margin + pictureSize + margin;
    // The box must be wide enough for both the window's minimum width and the button row. For
    // example, a minimum width of 445 leaves 445 - 68 = 377.
    const int minWidth =
        std::max(minimumSize_.width() - besidePicture, buttonRow.width() + 2 * margin - besidePicture);
    // This is the height left for the box after the margins, the gap above the buttons and the
    // button row.
    const int minHeight = minimumSize_.height() - 2 * margin - spacing - buttonRow.height();

    const int frame = 2 * memo_->frameWidth();
    std::unique_ptr<QTextDocument> measure(memo_->document()->clone());
    // A text width of -1 lays the clone out without wrapping, so its width is that of the longest
    // line.
    measure->setTextWidth(-1);
    const int naturalWidth = static_cast<int>(std::ceil(measure->size().width())) + frame + slack;
    // The limit never falls below minHeight, which keeps the clamp's bounds in order.
    const int maxHeight = std::max(minHeight, maxTextHeight);
    // fit picks a width between minWidth and maxTextWidth (or minWidth, if that is larger). It
    // wraps the text to that width less the frame and besideText, then clamps the resulting
    // height.
    const auto fit = [&](int besideText) {
        const int boxWidth =
            std::clamp(naturalWidth + besideText, minWidth, std::max(minWidth, maxTextWidth));
        measure->setTextWidth(boxWidth - frame - besideText);
        const int textHeight = static_cast<int>(std::ceil(measure->size().height())) + frame + slack;
        return QSize(boxWidth, std::clamp(textHeight, minHeight, maxHeight));
    };
    QSize box = fit(0);
    // Reaching the height limit means the text will scroll. It is measured again with room for the
    // vertical scroll bar, which may wrap it onto more lines.
    if (box.height() == maxHeight)
        box = fit(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo_));

    memo_->setFixedSize(box);
    // New text is always shown from its top.
    memo_->verticalScrollBar()->setValue(0);
    layout()->invalidate();
    layout()->activate();
    setFixedSize(layout()->totalSizeHint());
}

} // namespace ledgora
