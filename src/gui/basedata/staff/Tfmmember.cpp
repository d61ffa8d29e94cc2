/*
 * A staff-member form used both to add and to change a record: editMember() fills the fields and
 * remembers the previous number, and an empty previous number means adding. confirm() builds a
 * normalized StaffMember from the fields and passes it to StaffService add or change with the
 * logged-in session. A refused outcome is shown and focus returns to the form; success records
 * whether the current user's own record was touched and accepts. Departments come from
 * DepartmentService, but the combo also takes free text, and Enter walks focus through the fields
 * in form order.
 */
#include "Tfmmember.h"

#include "basedata/staff/DepartmentService.h"
#include "basedata/staff/StaffService.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

namespace {
QLineEdit *lineEdit(const char *objectName, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
}
} // namespace

Tfmmember::Tfmmember(Books &books, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_books(books), m_db(books.db()),
      m_defaultPassword(books.config().defaultStaffPassword()) {
    look::setUpWindow(this, QStringLiteral("Tfmmember"), QStringLiteral("内部职员信息"));

    m_name = lineEdit("edit_xm", this);
    m_number = lineEdit("edit_bh", this);
    // Capped at the service's number length; setText truncates too, so a drawn number cannot
    // exceed it either.
    m_number->setMaxLength(StaffService::NumberLength);
    m_phone = lineEdit("edit_dh", this);
    m_department = new QComboBox(this);
    m_department->setObjectName(QStringLiteral("cbe_bm"));
    m_department->setEditable(true);
    // Editable without insertion: typed text is used as the department but never added to the
    // dropdown.
    m_department->setInsertPolicy(QComboBox::NoInsert);
    m_address = lineEdit("edit_dz", this);
    m_bankAccount = lineEdit("edit_zh", this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memo_bz"));
    // Tab leaves the memo instead of inserting a tab character, so the tab order continues to 确定.
    m_memo->setTabChangesFocus(true);
    m_memo->setFixedHeight(72);

    QPushButton *draw = look::button(QStringLiteral("随机生成"), QStringLiteral("sButton3"), this);
    auto *numberRow = new QHBoxLayout;
    numberRow->setSpacing(6);
    numberRow->addWidget(m_number, 1);
    numberRow->addWidget(draw);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(9);
    int row = 0;
    auto addRow = [&](const QString &text, QWidget *field, QLayout *layout = nullptr) {
        auto *label = new QLabel(text, this);
        label->setBuddy(field);
        // Labels are centred vertically except the memo's, which sits at the top of the taller
        // field; a row with its own layout is always centred.
        label->setAlignment(Qt::AlignRight | (layout || field != m_memo ? Qt::AlignVCenter : Qt::AlignTop));
        fields->addWidget(label, row, 0);
        if (layout)
            fields->addLayout(layout, row, 1);
        else
            fields->addWidget(field, row, 1);
        ++row;
    };
    addRow(QStringLiteral("职员姓名："), m_name);
    // The number row passes a layout so the edit and the 随机生成 button share column 1, while the
    // label's buddy stays the edit.
    addRow(QStringLiteral("职员编号："), m_number, numberRow);
    addRow(QStringLiteral("联系电话："), m_phone);
    addRow(QStringLiteral("部门："), m_department);
    addRow(QStringLiteral("联系地址："), m_address);
    addRow(QStringLiteral("银行帐号："), m_bankAccount);
    addRow(QStringLiteral("备注："), m_memo);
    fields->setColumnMinimumWidth(1, 280);
    fields->setColumnStretch(1, 1);

    // The default password is read once from the books' config and is the one add() gives a new
    // member.
    auto *note = new QLabel(QStringLiteral("(员工默认密码为: ") + m_defaultPassword + QLatin1Char(')'), this);
    note->setObjectName(QStringLiteral("lbl_pw"));
    QPalette grey = note->palette();
    grey.setColor(QPalette::WindowText, QColor(96, 112, 138));
    note->setPalette(grey);

    QPushButton *ok = look::button(QStringLiteral("确定"), QStringLiteral("sButton1"), this, 80);
    QPushButton *cancel = look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this, 80);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(note);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(24, 20, 24, 14);
    root->setSpacing(16);
    root->addLayout(fields);
    root->addLayout(buttons);
    root->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_name, m_number);
    setTabOrder(m_number, draw);
    setTabOrder(draw, m_phone);
    setTabOrder(m_phone, m_department);
    setTabOrder(m_department, m_address);
    setTabOrder(m_address, m_bankAccount);
    setTabOrder(m_bankAccount, m_memo);
    setTabOrder(m_memo, ok);
    setTabOrder(ok, cancel);

    connect(draw, &QPushButton::clicked, this, &Tfmmember::drawNumber);
    connect(ok, &QPushButton::clicked, this, &Tfmmember::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    guarded([&] { m_department->addItems(DepartmentService(m_db).names()); });
    // Index -1 and empty edit text start the department blank rather than on the first loaded
    // name.
    m_department->setCurrentIndex(-1);
    m_department->setEditText(QString());
    m_name->setFocus();
}

void Tfmmember::editMember(const StaffMember &member) {
    m_previousNumber = member.number;
    m_name->setText(member.name);
    m_number->setText(member.number);
    m_phone->setText(member.phone);
    // A department missing from the list gives index -1, but setEditText still shows its name as
    // typed text.
    m_department->setCurrentIndex(m_department->findText(member.department));
    m_department->setEditText(member.department);
    m_address->setText(member.address);
    m_bankAccount->setText(member.bankAccount);
    m_memo->setPlainText(member.memo);
}

StaffMember Tfmmember::member() const {
    StaffMember member;
    member.number = m_number->text();
    member.name = m_name->text();
    member.phone = m_phone->text();
    // For an editable combo currentText is the edit text, so a typed department is kept.
    member.department = m_department->currentText();
    member.address = m_address->text();
    member.bankAccount = m_bankAccount->text();
    member.memo = m_memo->toPlainText();
    // confirm() also builds its value here, so Tfmnbzy's row receives exactly the normalized form
    // that was passed to the service.
    return StaffService::normalized(member);
}

void Tfmmember::drawNumber() {
    guarded([this] { m_number->setText(StaffService(m_db).drawNumber()); });
}

void Tfmmember::confirm() {
    StaffService::Outcome outcome;
    if (!guarded([&] {
            StaffService staff(m_db, &m_books.session());
            // add gives the new member the default password; change finds the record by its
            // previous number, so the number itself can change.
            outcome = isAdding() ? staff.add(member(), m_defaultPassword)
                                 : staff.change(m_previousNumber, member());
        }))
        return;
    // A refusal keeps the dialog open; focus goes to the name if it is blank, otherwise to the
    // number.
    if (!outcome.done()) {
        shown(outcome);
        (m_name->text().trimmed().isEmpty() ? m_name : m_number)->setFocus();
        return;
    }
    // Read by Tfmnbzy, which then reports that the main window must apply the user's rights again.
    m_affectsCurrentUser = outcome.affectsCurrentUser;
    accept();
}

void Tfmmember::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        const QList<QWidget *> order = {m_name,    m_number,      m_phone, m_department,
                                        m_address, m_bankAccount, m_memo};
        QWidget *focus = focusWidget();
        // The memo is last and has no next field, so the loop stops one short; isAncestorOf
        // catches focus inside the editable combo's own line edit.
        for (qsizetype i = 0; i + 1 < order.size(); ++i) {
            if (focus == order[i] || order[i]->isAncestorOf(focus)) {
                order[i + 1]->setFocus();
                return;
            }
        }
    }
    // Other keys, and Enter outside the listed fields such as on a button, get QDialog's handling.
    QDialog::keyPressEvent(event);
}

} // namespace ledgora
