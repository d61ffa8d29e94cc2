/*
 * Detail form for one partner, with a new partner getting a generated number and an existing one
 * filled through setFields. The field rows come from a table that sets labels, buddies and
 * required marks. fields() reads the boxes back. confirm asks PartnerBook::dialogRefusal, shows
 * any refusal and stays open, or else accepts. numberEdited keeps the number box in upper case and
 * within its length, measuring each edit against m_lastNumber, the last accepted text.
 */
#include "Tfminputwldw.h"

#include "basedata/partners/PartnerBook.h"
#include "basedata/partners/PartnerNumbers.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/ReturnKeyFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

namespace {

QLineEdit *edit(const char *objectName, QWidget *parent) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    return box;
}

} // namespace

Tfminputwldw::Tfminputwldw(Database &db, Mode mode, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_db(db), m_mode(mode) {
    look::setUpWindow(this, QStringLiteral("Tfminputwldw"),
                      mode == Mode::Add ? QStringLiteral("往来单位信息")
                                        : QStringLiteral("修改往来单位信息"));

    m_name = edit("edit_dwmc", this);
    m_number = edit("edit_bh", this);
    m_contact = edit("edit_khmc", this);
    m_sex = new QComboBox(this);
    m_sex->setObjectName(QStringLiteral("cb_sex"));
    // Only these two values exist. A stored sex matching neither makes findText return -1, which
    // leaves the combo with no current item, so fields() returns an empty sex.
    m_sex->addItems({QStringLiteral("男"), QStringLiteral("女")});
    m_taxNumber = edit("edit_sh", this);
    m_bankAccount = edit("edit_yhzh", this);
    m_address = edit("edit_dwdz", this);
    m_phone = edit("edit_bgdh", this);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("memo_ms"));
    // Tab moves focus on instead of inserting a tab character.
    m_description->setTabChangesFocus(true);
    m_description->setFixedHeight(78);
    for (QLineEdit *box : {m_name, m_contact, m_taxNumber, m_bankAccount, m_address, m_phone})
        box->setMinimumWidth(300);

    QPushButton *generate =
        look::button(QStringLiteral("随机生成"), QStringLiteral("sButton3"), this, look::ButtonWidth);
    auto *numberRow = new QHBoxLayout;
    numberRow->setSpacing(6);
    numberRow->addWidget(m_number, 1);
    numberRow->addWidget(generate);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(9);
    // The number row passes its layout so the generate button sits beside the box. Rows marked
    // required get the dark red label.
    const struct {
        const char *text;
        QWidget *box;
        QLayout *layout;
        bool required;
    } rows[] = {
        {"单位名称：", m_name, nullptr, true},         {"编号：", m_number, numberRow, true},
        {"客户名称：", m_contact, nullptr, true},      {"性别：", m_sex, nullptr, false},
        {"税号：", m_taxNumber, nullptr, false},       {"银行帐号：", m_bankAccount, nullptr, false},
        {"单位地址：", m_address, nullptr, false},     {"办公电话：", m_phone, nullptr, false},
        {"描述信息：", m_description, nullptr, false},
    };
    int line = 0;
    for (const auto &row : rows) {
        auto *label = new QLabel(QString::fromUtf8(row.text), this);
        label->setBuddy(row.box);
        // The description label is aligned to the top because its box is 78 px tall.
        label->setAlignment(Qt::AlignRight | (row.box == m_description ? Qt::AlignTop : Qt::AlignVCenter));
        if (row.required)
            look::markRequired(label);
        fields->addWidget(label, line, 0);
        if (row.layout)
            fields->addLayout(row.layout, line, 1);
        else if (row.box == m_sex)
            fields->addWidget(row.box, line, 1, Qt::AlignLeft);
        else
            fields->addWidget(row.box, line, 1);
        ++line;
    }
    m_sex->setMinimumWidth(90);
    fields->setColumnStretch(1, 1);

    auto *noteOpen = new QLabel(QStringLiteral("("), this);
    auto *noteRed = new QLabel(QStringLiteral("红字"), this);
    look::markRequired(noteRed);
    auto *noteClose = new QLabel(QStringLiteral("的项目内容必须填写)"), this);
    auto *ok = look::fittedButton(QStringLiteral("确定"), QStringLiteral("sButton1"), this);
    auto *cancel = look::fittedButton(QStringLiteral("关闭"), QStringLiteral("sButton2"), this);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->addWidget(noteOpen);
    bottom->addWidget(noteRed);
    bottom->addWidget(noteClose);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addSpacing(8);
    bottom->addWidget(cancel);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(22, 18, 22, 14);
    root->setSpacing(16);
    root->addLayout(fields);
    root->addLayout(bottom);
    // Fixes the dialog at the layout's size hint, so the user cannot resize it.
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &Tfminputwldw::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(generate, &QPushButton::clicked, this, &Tfminputwldw::generateNumber);
    connect(m_number, &QLineEdit::textEdited, this, &Tfminputwldw::numberEdited);
    // Return moves focus on from each single-line box and the combo. The description is left out,
    // so Return still starts a new line there.
    auto *keys = new ReturnKeyFilter(this);
    for (QWidget *box : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_number),
                         static_cast<QWidget *>(m_contact), static_cast<QWidget *>(m_sex),
                         static_cast<QWidget *>(m_taxNumber), static_cast<QWidget *>(m_bankAccount),
                         static_cast<QWidget *>(m_address), static_cast<QWidget *>(m_phone)})
        keys->on(box, [this] { focusNextChild(); });

    // Only a new partner gets a number at once; Modify waits for setFields to supply the stored
    // one.
    if (mode == Mode::Add)
        generateNumber();
    m_name->setFocus();
}

void Tfminputwldw::setFields(const PartnerFields &fields) {
    m_name->setText(fields.name);
    m_number->setText(fields.number);
    // The stored number becomes the accepted text, so edits to a nine-character stored number are
    // measured against it.
    m_lastNumber = fields.number;
    m_contact->setText(fields.contact);
    m_sex->setCurrentIndex(m_sex->findText(fields.sex));
    m_taxNumber->setText(fields.taxNumber);
    m_bankAccount->setText(fields.bankAccount);
    m_address->setText(fields.address);
    m_phone->setText(fields.phone);
    m_description->setPlainText(fields.description);
}

PartnerFields Tfminputwldw::fields() const {
    PartnerFields f;
    f.name = m_name->text();
    f.number = m_number->text();
    f.contact = m_contact->text();
    f.sex = m_sex->currentText();
    f.taxNumber = m_taxNumber->text();
    f.bankAccount = m_bankAccount->text();
    f.address = m_address->text();
    f.phone = m_phone->text();
    f.description = m_description->toPlainText();
    return f;
}

void Tfminputwldw::generateNumber() {
    guarded([this] {
        // Recording the generated number as accepted lets it keep nine characters. Deleting one
        // leaves eight, which passes, and typing one more gives ten, which is undone.
        m_lastNumber = PartnerNumbers::generate(m_db);
        m_number->setText(m_lastNumber);
    });
}

// Typing stops at eight characters and turns letters to upper case; a generated number has nine.
void Tfminputwldw::numberEdited(const QString &text) {
    // Undoes an insertion only when the text passes both TypedLength and the last accepted length.
    // With "ABCDEFGH" accepted, typing a ninth character gives 9 > 8 and 9 > 8, so the box reverts
    // and the cursor goes from 9 back to 8. Overtyping a selected character in a nine-character
    // number keeps 9, which is not > 9, so it passes.
    if (text.size() > PartnerNumbers::TypedLength && text.size() > m_lastNumber.size()) {
        const int cursor = m_number->cursorPosition() - (text.size() - m_lastNumber.size());
        m_number->setText(m_lastNumber);
        // Moves the cursor back by the number of characters added; qMax keeps it from going below
        // 0.
        m_number->setCursorPosition(qMax(0, cursor));
        return;
    }
    const int cursor = m_number->cursorPosition();
    // setText runs only when upper-casing changed something. It moves the cursor to the end, hence
    // the restore; it does not emit textEdited, so this handler is not re-entered.
    m_lastNumber = text.toUpper();
    if (m_lastNumber != text) {
        m_number->setText(m_lastNumber);
        m_number->setCursorPosition(cursor);
    }
}

void Tfminputwldw::confirm() {
    QString refusal;
    // An exception during the check returns without closing, and an empty refusal means the fields
    // pass.
    if (!guarded([&] { refusal = PartnerBook(m_db).dialogRefusal(fields(), m_mode == Mode::Add); }))
        return;
    if (!refusal.isEmpty()) {
        Messenger::instance().message(refusal);
        return;
    }
    accept();
}

} // namespace ledgora
