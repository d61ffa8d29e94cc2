/*
 * The opening-balances wizard: company details plus opening cash and bank, with a painted side
 * picture. load fills the edits from OpeningBalances and, once the books are in use, locks both
 * amounts, disables 完成 and shows the in-use note. finish parses both amounts and hands them to
 * m_opening.finish, whose non-empty answer is a refusal. Closing still saves the company details.
 * The money edits accept at most ten whole digits and two decimals, and reformat valid text when
 * editing ends.
 */
#include "Tfmwizzard.h"

#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ledgora {

namespace {

const QColor Navy(16, 37, 127);

// The empty strings become blank lines once the lines are joined with newlines.
QStringList welcomeLines() {
    return {QString(),
            QStringLiteral("现在我们可能需要花点时间，因为我们要把您的一些信息情况、现金先记录下来，以便日"),
            QStringLiteral("后进行账务管理。"), QString(),
            QStringLiteral("您会发现，不需要任何培训与指导就熟练地运用该软件。")};
}

// The wizard's picture: a ledger book and a few coins on a blue band.
QPixmap sidePicture(QSize size) {
    // The pixmap starts uninitialised; the gradient fill that follows covers all of it.
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(63, 115, 190));
    sky.setColorAt(1, QColor(24, 58, 128));
    painter.fillRect(pixmap.rect(), sky);
    const qreal w = size.width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 22));
    painter.drawEllipse(QPointF(w * 0.1, size.height() * 0.92), w * 0.7, w * 0.7);
    // For the 176-pixel panel, the book is about 98.6 wide and 123.2 tall, starting at x≈38.7,
    // y=150.
    const QRectF book(w * 0.22, 150, w * 0.56, w * 0.7);
    painter.setBrush(QColor(250, 252, 255));
    painter.drawRoundedRect(book, 6, 6);
    painter.setBrush(QColor(205, 80, 60));
    painter.drawRoundedRect(QRectF(book.left(), book.top(), 14, book.height()), 4, 4);
    painter.setPen(QPen(QColor(150, 176, 214), 1.5));
    for (int i = 1; i <= 5; ++i) {
        // Dividing by 6.5 rather than 6 puts the five ruled lines in the upper part of the page.
        const qreal y = book.top() + book.height() * i / 6.5;
        painter.drawLine(QPointF(book.left() + 24, y), QPointF(book.right() - 12, y));
    }
    for (int i = 0; i < 3; ++i) {
        // Each coin is 9 pixels higher than the one before, drawn over it, so they look stacked.
        const QPointF centre(w * 0.68, book.bottom() + 12 - i * 9);
        painter.setPen(QPen(QColor(176, 120, 20), 1.5));
        painter.setBrush(QColor(255, 206, 84));
        painter.drawEllipse(centre, 22, 8);
    }
    painter.setPen(QColor(255, 255, 255));
    QFont title = painter.font();
    title.setPixelSize(22);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRectF(0, 60, w, 40), Qt::AlignCenter, QStringLiteral("期初建帐"));
    return pixmap;
}

} // namespace

Tfmwizzard::Tfmwizzard(Database &db, QWidget *parent) : QDialog(parent, look::FixedDialog), m_opening(db) {
    look::setUpWindow(this, QStringLiteral("Tfmwizzard"), QStringLiteral("期初建帐"));
    setFixedSize(736, 532);

    auto *heading = new QLabel(QStringLiteral("让我们准备开始"), this);
    heading->setObjectName(QStringLiteral("lbl_title"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(16);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    QPalette headingColours = heading->palette();
    headingColours.setColor(QPalette::WindowText, Navy);
    heading->setPalette(headingColours);

    // A label, not an edit box: the welcome text takes no caret and no typing.
    auto *welcome = new QLabel(welcomeLines().join(u'\n'), this);
    welcome->setObjectName(QStringLiteral("memo_welcome"));
    welcome->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette welcomeColours = welcome->palette();
    welcomeColours.setColor(QPalette::WindowText, QColor(40, 60, 100));
    welcome->setPalette(welcomeColours);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edit_gsmc"));
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("edit_dz"));
    m_phone = new QLineEdit(this);
    m_phone->setObjectName(QStringLiteral("edit_dh"));
    m_cash = moneyEdit(QStringLiteral("edit_xj"));
    m_bank = moneyEdit(QStringLiteral("edit_yhck"));

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(12);
    const auto addRow = [this, form](int row, const QString &text, QLineEdit *edit, bool yuan) {
        auto *label = new QLabel(text, this);
        label->setBuddy(edit);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(label, row, 0);
        if (yuan) {
            auto *line = new QHBoxLayout;
            line->addWidget(edit);
            line->addWidget(new QLabel(QStringLiteral("(元)"), this));
            line->addStretch();
            form->addLayout(line, row, 1);
        } else {
            form->addWidget(edit, row, 1);
        }
    };
    addRow(0, QStringLiteral("公司名称："), m_name, false);
    addRow(1, QStringLiteral("公司地址："), m_address, false);
    addRow(2, QStringLiteral("电话："), m_phone, false);
    addRow(3, QStringLiteral("现金："), m_cash, true);
    addRow(4, QStringLiteral("银行存款："), m_bank, true);
    form->setColumnStretch(1, 1);

    auto *note = new QLabel(OpeningBalances::InUseMessage, this);
    note->setObjectName(QStringLiteral("lbl_inuse"));
    QPalette noteColours = note->palette();
    noteColours.setColor(QPalette::WindowText, QColor(190, 40, 30));
    note->setPalette(noteColours);
    // Kept so load can show the note only while the books are in use.
    m_inUseNote = note;

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: rgb(190, 210, 235);"));
    auto *finishButton =
        look::button(QStringLiteral("完成"), QStringLiteral("sButton1"), this, look::ButtonWidth);
    auto *close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this, look::ButtonWidth);
    // Kept for load, which disables finishing once the books are in use.
    m_finish = finishButton;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(finishButton);
    buttons->addWidget(close);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(28, 26, 28, 18);
    content->setSpacing(10);
    content->addWidget(heading);
    content->addWidget(welcome);
    content->addSpacing(8);
    content->addLayout(form);
    content->addSpacing(6);
    content->addWidget(note);
    content->addStretch();
    content->addWidget(rule);
    content->addLayout(buttons);

    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildSidePanel());
    root->addLayout(content, 1);

    connect(finishButton, &QPushButton::clicked, this, &Tfmwizzard::finish);
    connect(close, &QPushButton::clicked, this, &Tfmwizzard::reject);
    // Enter moves focus to the next field; the bank field is not in this list.
    for (QLineEdit *edit : {m_name, m_address, m_phone, m_cash})
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    // load needs m_finish and m_inUseNote, so it runs only after all widgets exist.
    load();
    m_name->setFocus();
}

QWidget *Tfmwizzard::buildSidePanel() {
    auto *panel = new QLabel(this);
    panel->setFixedSize(176, 532);
    panel->setPixmap(sidePicture(panel->size()));
    return panel;
}

QLineEdit *Tfmwizzard::moneyEdit(const QString &objectName) {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFixedWidth(160);
    // The regex allows an empty box and forms like "12." or ".5"; Money::parse decides whether
    // they are valid.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}(\\.\\d{0,2})?")), edit));
    connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        // Text that parses is rewritten in fixed form; text that does not parse is left for finish
        // to report.
        if (const std::optional<Money> money = Money::parse(edit->text()))
            edit->setText(money->toFixed());
    });
    return edit;
}

void Tfmwizzard::load() {
    OpeningBalances::Figures figures;
    // If read fails inside guarded, the default-constructed figures are shown.
    guarded([&] { figures = m_opening.read(); });
    m_name->setText(figures.company.name);
    m_address->setText(figures.company.address);
    m_phone->setText(figures.company.phone);
    m_cash->setText(figures.cash.toFixed());
    m_bank->setText(figures.bank.toFixed());
    // Only the amounts are locked when the books are in use; the company details stay editable.
    m_cash->setReadOnly(figures.booksInUse);
    m_bank->setReadOnly(figures.booksInUse);
    m_finish->setEnabled(!figures.booksInUse);
    m_inUseNote->setVisible(figures.booksInUse);
}

CompanyDetails Tfmwizzard::company() const {
    return {m_name->text(), m_address->text(), m_phone->text()};
}

void Tfmwizzard::finish() {
    QString error;
    const std::optional<Money> cash = Money::parse(m_cash->text(), &error);
    // The bank amount is parsed only when cash parsed, so error holds the message of the first
    // field that failed.
    const std::optional<Money> bank = cash ? Money::parse(m_bank->text(), &error) : std::nullopt;
    if (!cash || !bank) {
        Messenger::instance().message(error);
        (cash ? m_bank : m_cash)->setFocus();
        return;
    }
    QString refusal;
    // guarded returns false when the call failed; the dialog then stays open with nothing more
    // said here.
    if (!guarded([&] { refusal = m_opening.finish(company(), *cash, *bank); }))
        return;
    if (!refusal.isEmpty()) {
        Messenger::instance().message(refusal);
        return;
    }
    // Set only when the books accepted the figures, so it is true only after a finish the books
    // accepted.
    m_saved = true;
    accept();
}

void Tfmwizzard::reject() {
    // Closing saves the company details even though the amounts are discarded; the dialog closes
    // even if that save fails.
    guarded([this] { m_opening.saveCompany(company()); });
    QDialog::reject();
}

} // namespace ledgora
