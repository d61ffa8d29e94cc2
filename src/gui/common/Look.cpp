/*
 * Builds the program's common window furniture: window setup, buttons, labels, password fields,
 * the work list and the progress strip. setUpWindow names and titles a window, applies its options
 * and then paints its background through prepare. The other helpers create widgets under the
 * parent passed in and return them for the caller to place.
 */
#include "Look.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace ledgora::look {

void setUpWindow(QWidget *window, const QString &objectName, const QString &title, WindowOptions options) {
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    if (options.deleteOnClose)
        window->setAttribute(Qt::WA_DeleteOnClose);
    // What QDialog::setModal does.
    if (options.modal)
        window->setAttribute(Qt::WA_ShowModal);
    // The style's own mask character differs per platform; the program shows "*".
    if (options.passwordMask)
        window->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    prepare(window);
}

void prepare(QWidget *window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Background);
    window->setPalette(palette);
    // Without autofill, the palette's Window colour would not be painted behind a widget that is
    // not a top-level window.
    window->setAutoFillBackground(true);
}

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent, int minimumWidth) {
    auto *pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(objectName);
    // Not auto-default, so a focused button does not become the default and pressing Enter in a
    // field does not trigger it.
    pushButton->setAutoDefault(false);
    // A width of zero or less keeps the button's own size hint.
    if (minimumWidth > 0)
        pushButton->setMinimumWidth(minimumWidth);
    return pushButton;
}

QPushButton *fittedButton(const QString &text, const QString &objectName, QWidget *parent) {
    QPushButton *b = button(text, objectName, parent);
    // At least 76 pixels, or wider when the text needs it: a hint of 60 gives 76, a hint of 110
    // gives 110.
    b->setMinimumWidth(qMax(76, b->sizeHint().width()));
    return b;
}

QPushButton *addCommandRow(QBoxLayout *root, QDialog *dialog, const QString &text, const QString &objectName,
                           const QString &closeName) {
    // Both buttons share ButtonWidth and sit at the right end of the row; only Close is wired
    // here, to reject, and the caller connects the returned command button.
    QPushButton *command = button(text, objectName, dialog, ButtonWidth);
    QPushButton *close = button(QStringLiteral("关闭"), closeName, dialog, ButtonWidth);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(command);
    row->addWidget(close);
    root->addLayout(row);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    return command;
}

QLabel *namedLabel(const QString &objectName, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QLabel *label(const QString &objectName, qreal scale, bool bold, const QColor &colour, QWidget *parent) {
    auto *text = new QLabel(parent);
    text->setObjectName(objectName);
    QFont font = text->font();
    // The scale multiplies the inherited point size, so 1.0 keeps it and 1.5 turns 9pt into
    // 13.5pt.
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, colour);
    text->setPalette(palette);
    return text;
}

QLabel *fieldLabel(const QString &text, QWidget *buddy, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    // The buddy takes the focus when the label's mnemonic is used.
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void markRequired(QLabel *label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(palette);
}

QLabel *warningCaption(QWidget *parent) {
    QLabel *caption = label(QStringLiteral("lbl_warning"), 1.0, true, QColor(200, 0, 0), parent);
    caption->setText(QStringLiteral("警告："));
    return caption;
}

QLabel *headerCell(const QString &text, QWidget *parent) {
    auto *cell = new QLabel(text, parent);
    cell->setMinimumHeight(24);
    cell->setStyleSheet(QStringLiteral(
        "QLabel { color: rgb(16, 37, 127); font-size: 9pt; padding: 0 5px;"
        " background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgb(250, 252, 255),"
        " stop: 1 rgb(218, 233, 250)); border: 1px solid rgb(182, 206, 232); }"));
    return cell;
}

QLineEdit *passwordEdit(const QString &objectName, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    // Password echo hides the typed characters; setUpWindow's passwordMask option chooses the
    // character shown.
    edit->setEchoMode(QLineEdit::Password);
    edit->setMinimumWidth(200);
    return edit;
}

QLayout *workList(const QStringList &lines, QWidget *parent, QList<QLabel *> *labels) {
    auto *layout = new QVBoxLayout;
    layout->setSpacing(4);
    for (const QString &line : lines) {
        auto *label = new QLabel(line, parent);
        layout->addWidget(label);
        // Labels are recorded in line order, so a caller can highlight line i through index i.
        if (labels)
            labels->append(label);
    }
    return layout;
}

QWidget *progressStrip(QWidget *parent, QProgressBar **gauge) {
    auto *strip = new QFrame(parent);
    strip->setObjectName(QStringLiteral("Panel3"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto *caption = new QLabel(QStringLiteral("结算中..."), strip);
    auto *bar = new QProgressBar(strip);
    bar->setObjectName(QStringLiteral("g"));
    // The text is a percentage of the gauge's range, so a value of 3 in a range of 0 to 6 shows
    // 50%.
    bar->setFormat(QStringLiteral("%p%"));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(caption);
    layout->addWidget(bar, 1);
    // Hidden on creation; the caller shows it when the work starts and hides it again afterwards.
    strip->hide();
    *gauge = bar;
    return strip;
}

} // namespace ledgora::look
