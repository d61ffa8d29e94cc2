/*
 * The staff window: a list of staff from StaffService, buttons and a context menu that add, change
 * and delete members through Tfmmember, a department editor, and one checkbox per tickable right.
 * Selecting a row loads that member's granted rights into the boxes, and clicking a box writes
 * that single right at once. Any service outcome that touches the logged-in user's own record or
 * rights sets m_ownRightsChanged, which openStaff returns after the dialog closes. Rows are
 * patched in place after successful edits and reloaded after refusals and department edits.
 */
#include "Tfmnbzy.h"

#include "Tfmbmlist.h"
#include "Tfmmember.h"
#include "auth/Rights.h"
#include "basedata/staff/StaffService.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ledgora {

namespace {
const QString NoMemberChosen = QStringLiteral("请选择一位职员");
// The grouped right boxes are laid out five to a row.
constexpr int RightColumns = 5;

// The caption of a right's box: its column name without "qx", and "月/年结算" keeps its slash.
QString rightCaption(const QString &column) {
    if (column == QString::fromUtf8(Rights::Closing))
        return QStringLiteral("月/年结算");
    return column.chopped(2);
}
} // namespace

Tfmnbzy::Tfmnbzy(Books &books, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_books(books), m_db(books.db()) {
    look::setUpWindow(this, QStringLiteral("Tfmnbzy"), QStringLiteral("内部职员"));

    auto *caption = new QLabel(QStringLiteral("职员列表："), this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lv_zy"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("职员编号"), QStringLiteral("职员姓名"), QStringLiteral("部门")});
    m_list->setColumnWidth(0, 100);
    m_list->setColumnWidth(1, 180);
    m_list->setColumnWidth(2, 180);
    m_list->header()->setStretchLastSection(true);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setFixedSize(486, 250);
    caption->setBuddy(m_list);

    QPushButton *add = look::button(QStringLiteral("添加职员"), QStringLiteral("sButton1"), this, 96);
    QPushButton *change = look::button(QStringLiteral("修改"), QStringLiteral("sButton2"), this, 96);
    QPushButton *remove = look::button(QStringLiteral("删除"), QStringLiteral("sButton3"), this, 96);
    QPushButton *departments = look::button(QStringLiteral("部门编辑"), QStringLiteral("sButton4"), this, 96);
    QPushButton *close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton5"), this, 96);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(add);
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addSpacing(12);
    buttons->addWidget(departments);
    buttons->addStretch();

    auto *listRow = new QHBoxLayout;
    listRow->setSpacing(12);
    listRow->addWidget(m_list);
    listRow->addLayout(buttons);

    // The first tickable right is the login right and gets its own checkbox outside the group; the
    // remaining rights fill the grid.
    const QStringList rights = StaffService::tickableRights();
    auto *loginBox = new QCheckBox(QStringLiteral("允许当前选择的员工登录Ledgora"), this);
    loginBox->setObjectName(QStringLiteral("cb_") + rights.first());
    m_rightBoxes.insert(rights.first(), loginBox);

    auto *group = new QGroupBox(QStringLiteral("权限选项"), this);
    group->setObjectName(QStringLiteral("gb_qx"));
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(14, 10, 14, 10);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(8);
    for (qsizetype i = 1; i < rights.size(); ++i) {
        auto *box = new QCheckBox(rightCaption(rights[i]), group);
        box->setObjectName(QStringLiteral("cb_") + rights[i]);
        // i - 1 counts from the first grid box: rights[6] is box 5, so row 5 / 5 = 1 and column 5
        // % 5 = 0.
        grid->addWidget(box, static_cast<int>((i - 1) / RightColumns),
                        static_cast<int>((i - 1) % RightColumns));
        m_rightBoxes.insert(rights[i], box);
    }
    for (auto it = m_rightBoxes.cbegin(); it != m_rightBoxes.cend(); ++it) {
        QCheckBox *box = it.value();
        const QString right = it.key();
        // Each box captures its own key, so one handler tells tickRight which right to write.
        connect(box, &QCheckBox::clicked, this, [this, box, right](bool on) { tickRight(box, right, on); });
    }

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 14);
    root->setSpacing(6);
    root->addWidget(caption);
    root->addLayout(listRow);
    root->addSpacing(6);
    root->addWidget(loginBox);
    root->addWidget(group);
    root->addSpacing(4);
    root->addLayout(bottom);
    root->setSizeConstraint(QLayout::SetFixedSize);

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pm_zy"));
    connect(menu->addAction(QStringLiteral("添加职员")), &QAction::triggered, this, &Tfmnbzy::addMember);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("修改")), &QAction::triggered, this, &Tfmnbzy::changeMember);
    connect(menu->addAction(QStringLiteral("删除")), &QAction::triggered, this, &Tfmnbzy::deleteMember);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(m_list->viewport()->mapToGlobal(at)); });

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &Tfmnbzy::showRights);
    // Double-clicking a row opens the same change dialog as 修改.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item)
            changeMember();
    });
    connect(add, &QPushButton::clicked, this, &Tfmnbzy::addMember);
    connect(change, &QPushButton::clicked, this, &Tfmnbzy::changeMember);
    connect(remove, &QPushButton::clicked, this, &Tfmnbzy::deleteMember);
    connect(departments, &QPushButton::clicked, this, &Tfmnbzy::editDepartments);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    loadStaff();
}

void Tfmnbzy::showError(const QString &text) {
    Messenger::instance().message(text);
}

void Tfmnbzy::loadStaff(const QString &selectNumber) {
    m_list->clear();
    guarded([&] {
        for (const StaffMember &member : StaffService(m_db).members()) {
            // Rows keep the service's order; the row whose number matches selectNumber becomes
            // current again.
            QTreeWidgetItem *item = appendRow(member);
            if (!selectNumber.isEmpty() && member.number == selectNumber)
                m_list->setCurrentItem(item);
        }
    });
    // Refreshes the boxes for whichever row is now selected, or clears them when none is.
    showRights();
}

QTreeWidgetItem *Tfmnbzy::appendRow(const StaffMember &member) {
    auto *item = new QTreeWidgetItem(m_list);
    fillRow(item, member);
    return item;
}

void Tfmnbzy::fillRow(QTreeWidgetItem *item, const StaffMember &member) {
    item->setText(0, member.number);
    item->setText(1, member.name);
    item->setText(2, member.department);
}

QString Tfmnbzy::selectedNumber() const {
    const QTreeWidgetItem *item = m_list->currentItem();
    // A current item that is not selected counts as no choice and yields an empty number, which
    // callers treat as nothing chosen.
    return item && item->isSelected() ? item->text(0) : QString();
}

void Tfmnbzy::showRights() {
    QStringList granted;
    const QString number = selectedNumber();
    if (!number.isEmpty())
        guarded([&] { granted = StaffService(m_db).grantedRights(number); });
    // Only clicks store a right, so setting the boxes here writes nothing.
    for (auto it = m_rightBoxes.cbegin(); it != m_rightBoxes.cend(); ++it)
        it.value()->setChecked(granted.contains(it.key()));
}

void Tfmnbzy::tickRight(QCheckBox *box, const QString &right, bool granted) {
    const QString number = selectedNumber();
    // With no member chosen the click is undone, so no box stays ticked without a stored right.
    if (number.isEmpty()) {
        box->setChecked(false);
        return;
    }
    StaffService::Outcome outcome;
    if (!guarded(
            [&] { outcome = StaffService(m_db, &m_books.session()).setRight(number, right, granted); })) {
        // After a failed or refused write the boxes are reloaded from the stored rights, undoing
        // the click.
        showRights();
        return;
    }
    if (!outcome.done()) {
        showError(outcome.message);
        showRights();
        return;
    }
    // The flag is only ever set to true here, so any single change to the user's own rights during
    // the session is reported at close.
    if (outcome.affectsCurrentUser)
        m_ownRightsChanged = true;
}

void Tfmnbzy::addMember() {
    Tfmmember dialog(m_books, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTreeWidgetItem *item = appendRow(dialog.member());
    // The new row is appended at the end with the values the dialog stored, without reloading the
    // list.
    m_list->setCurrentItem(item);
}

void Tfmnbzy::changeMember() {
    const QString number = selectedNumber();
    if (number.isEmpty()) {
        showError(NoMemberChosen);
        return;
    }
    std::optional<StaffMember> member;
    if (!guarded([&] { member = StaffService(m_db).find(number); }))
        return;
    // The member is no longer found, so the list is reloaded to match the stored staff.
    if (!member) {
        showError(NoMemberChosen);
        loadStaff();
        return;
    }
    Tfmmember dialog(m_books, this);
    dialog.editMember(*member);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.affectsCurrentUser())
        m_ownRightsChanged = true;
    // The modal dialog blocked any change of selection, so the current row is still the edited
    // member and its three columns are rewritten from the stored values.
    fillRow(m_list->currentItem(), dialog.member());
}

void Tfmnbzy::deleteMember() {
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item || !item->isSelected()) {
        showError(NoMemberChosen);
        return;
    }
    StaffMember member;
    // Only number and name are filled, enough for the delete question and remove().
    member.number = item->text(0);
    member.name = item->text(1);
    if (!Messenger::instance().ask({StaffService::deleteQuestion(member)}))
        return;
    StaffService::Outcome outcome;
    if (!guarded([&] { outcome = StaffService(m_db, &m_books.session()).remove(member.number); }))
        return;
    if (!outcome.done()) {
        showError(outcome.message);
        // On refusal the list is reloaded so it matches what the service kept.
        loadStaff();
        return;
    }
    if (outcome.affectsCurrentUser)
        m_ownRightsChanged = true;
    delete item;
    // Deleting the item removes it from the tree; the boxes are then refreshed for whatever row is
    // selected now.
    showRights();
}

void Tfmnbzy::editDepartments() {
    Tfmbmlist departments(m_db, this);
    // Runs modally; afterwards the list reloads and reselects the same member by number.
    departments.exec();
    // A renamed or deleted department changes the staff rows that carried it.
    loadStaff(selectedNumber());
}

} // namespace ledgora
