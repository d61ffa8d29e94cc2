/*
 * Base dialog for every voucher kind. The VoucherKind info decides its caption, which header
 * fields exist (partner, settlement account and amount), the grid columns and the pick controls.
 * The constructor builds the fields, grid, notes, footer and buttons, then sets today's date, a
 * fresh number and the current user as handler. load switches the window to a stored posted or
 * draft voucher, and a posted one goes into read-only view mode. Subclasses override the per-row
 * hooks and enterViewMode, and voucher() reads the window back through those hooks.
 */
#include "VoucherWindow.h"

#include "AmountKeyFilter.h"
#include "LedgerBrowser.h"
#include "NumberBoxValidator.h"
#include "VoucherGridDelegate.h"
#include "basedata/SubjectTree.h"
#include "basedata/staff/StaffService.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "platform/AppClock.h"
#include "vouchers/DocumentNumbers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// Dark blue used for the title and the total.
const QColor LinkColour(16, 37, 127);

// Right-aligned caption placed to the left of its box.
QLabel *caption(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QToolButton *boxButton(const QString &objectName, const QString &hint, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(QStringLiteral("…"));
    button->setToolTip(hint);
    // NoFocus keeps the "…" buttons out of the Tab order, so Tab and Enter move only between the
    // boxes.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The box takes the stretch, and the button keeps its own size beside it.
QWidget *boxWithButton(QLineEdit *box, QToolButton *button, QWidget *parent) {
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(box, 1);
    row->addWidget(button);
    return holder;
}

} // namespace

VoucherWindow::VoucherWindow(Books &books, VoucherKind::Id kind, QWidget *parent)
    : QDialog(parent), m_books(books), m_db(books.db()), m_kind(kind) {
    const VoucherKind &info = kindInfo();
    look::setUpWindow(this, info.windowClass, info.caption, {.modal = true});

    m_title = look::label(QStringLiteral("lbl_title"), 1.9, true, LinkColour, this);
    m_title->setText(info.caption);
    m_title->setAlignment(Qt::AlignCenter);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(6);
    buildFields(fields);
    // buildGrid creates m_grid, which the layout below adds.
    buildGrid();

    m_totalLabel = look::label(QStringLiteral("Label2"), 1.1, true, LinkColour, this);
    m_totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The total starts at zero Money in fixed form.
    m_totalLabel->setText(QStringLiteral("合计金额： ") + Money().toFixed());

    auto *notes = new QGridLayout;
    notes->setHorizontalSpacing(6);
    notes->setVerticalSpacing(6);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("edit_sm"));
    m_summary = new QLineEdit(this);
    m_summary->setObjectName(QStringLiteral("edit_zy"));
    notes->addWidget(caption(QStringLiteral("说明："), this), 0, 0);
    notes->addWidget(m_note, 0, 1);
    notes->addWidget(caption(QStringLiteral("摘要："), this), 1, 0);
    notes->addWidget(m_summary, 1, 1);

    m_clerk = new QLabel(this);
    m_clerk->setObjectName(QStringLiteral("lbl_lry"));
    // The signed-in user is both the shown clerk and the default handler.
    const UserRecord &user = m_books.session().current();
    m_clerk->setText(user.number + QLatin1Char('-') + user.name);
    m_browseInfo = look::label(QStringLiteral("lbl_browinfo"), 1.0, false, QColor(128, 128, 128), this);
    m_browseInfo->setText(QStringLiteral("(PageUp/PageDown：浏览单据)"));
    // Hidden for editing; enterView shows it when a ledger browser is set.
    m_browseInfo->hide();
    m_okAndPrint = new QCheckBox(QStringLiteral("确定时并且打印单据"), this);
    m_okAndPrint->setObjectName(QStringLiteral("cb_okandprint"));
    connect(m_okAndPrint, &QCheckBox::clicked, this, &VoucherWindow::okAndPrintClicked);
    auto *footer = new QHBoxLayout;
    footer->addWidget(new QLabel(QStringLiteral("录入员："), this));
    footer->addWidget(m_clerk);
    footer->addSpacing(16);
    footer->addWidget(m_browseInfo);
    footer->addStretch();
    footer->addWidget(m_okAndPrint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(m_title);
    layout->addLayout(fields);
    layout->addWidget(m_grid, 0, Qt::AlignHCenter);
    layout->addWidget(m_totalLabel);
    layout->addLayout(notes);
    layout->addLayout(footer);
    layout->addWidget(buildButtons());
    // SetFixedSize fixes the dialog at its layout's size hint, so the window cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Defaults for a new voucher. load replaces the date and number only for a posted voucher.
    m_date->setDate(AppClock::today());
    putFreshNumber();
    selectHandler(user.number + QLatin1Char('-') + user.name);
    // The first line's subject cell becomes the current cell, while keyboard focus starts on the
    // date.
    m_grid->setCurrentCell(0, 1);
    m_date->setFocus();
}

VoucherWindow::~VoucherWindow() = default;

void VoucherWindow::buildFields(QGridLayout *fields) {
    const VoucherKind &info = kindInfo();
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("edit_date"));
    m_date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_date->setCalendarPopup(true);
    m_date->setDateRange(Voucher::firstDate(), Voucher::lastDate());
    m_date->setMinimumWidth(150);

    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("edit_no"));
    // The validator is owned by the box. It upper-cases typed letters and limits the typed length.
    m_number->setValidator(new NumberBoxValidator(m_number));
    m_numberButton = boxButton(QStringLiteral("btn_no"), QStringLiteral("取新的单据编号"), this);
    connect(m_numberButton, &QToolButton::clicked, this, &VoucherWindow::putFreshNumber);

    fields->addWidget(caption(QStringLiteral("录单日期："), this), 0, 0);
    fields->addWidget(m_date, 0, 1);
    fields->addWidget(caption(QStringLiteral("单据编号："), this), 0, 3);
    fields->addWidget(boxWithButton(m_number, m_numberButton, this), 0, 4);

    m_handler = new QComboBox(this);
    m_handler->setObjectName(QStringLiteral("cbe_jsr"));
    m_handler->addItems(StaffService(m_db).handlerTexts());
    // Index -1 leaves the handler empty until selectHandler picks one.
    m_handler->setCurrentIndex(-1);
    if (info.hasPartner()) {
        m_partner = new QLineEdit(this);
        m_partner->setObjectName(QStringLiteral("edit_ghdw"));
        m_partner->setReadOnly(true);
        // The read-only partner box sends its double-clicks to this window's eventFilter, which
        // opens the picker.
        m_partner->installEventFilter(this);
        m_partnerButton = boxButton(QStringLiteral("btn_ghdw"), QStringLiteral("选择往来单位"), this);
        connect(m_partnerButton, &QToolButton::clicked, this, &VoucherWindow::pickVoucherPartner);
        fields->addWidget(caption(info.counterpartyCaption, this), 1, 0);
        fields->addWidget(boxWithButton(m_partner, m_partnerButton, this), 1, 1);
        fields->addWidget(caption(QStringLiteral("经手人："), this), 1, 3);
        fields->addWidget(m_handler, 1, 4);
    } else {
        fields->addWidget(caption(QStringLiteral("经手人："), this), 1, 0);
        fields->addWidget(m_handler, 1, 1);
    }

    if (info.hasSettlement()) {
        m_settlementAccount = new QComboBox(this);
        m_settlementAccount->setObjectName(QStringLiteral("cbe_jhd_zh"));
        fillAccountList(m_settlementAccount);
        // A new voucher starts with no settlement account selected.
        m_settlementAccount->setCurrentIndex(-1);
        m_settlementAmount = new QLineEdit(Money().toFixed(), this);
        m_settlementAmount->setObjectName(QStringLiteral("edit_fkje"));
        m_settlementAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // With input methods off and AmountKeyFilter installed, only digits and "." can be typed.
        m_settlementAmount->setAttribute(Qt::WA_InputMethodEnabled, false);
        m_settlementAmount->installEventFilter(new AmountKeyFilter(m_settlementAmount));
        // When editing ends, a parseable amount is rewritten in fixed form. Unparseable text stays
        // as typed.
        connect(m_settlementAmount, &QLineEdit::editingFinished, this, [this] {
            if (const std::optional<Money> amount = Money::parse(m_settlementAmount->text()))
                m_settlementAmount->setText(amount->toFixed());
        });
        fields->addWidget(caption(info.settlementAccountCaption, this), 2, 0);
        fields->addWidget(m_settlementAccount, 2, 1);
        fields->addWidget(caption(info.settlementAmountCaption, this), 2, 3);
        fields->addWidget(m_settlementAmount, 2, 4);
    }
    // Column 2 is a 24-pixel gap between the two field pairs, and columns 1 and 4 share any extra
    // width.
    fields->setColumnMinimumWidth(2, 24);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(4, 1);
}

void VoucherWindow::buildGrid() {
    const VoucherKind &info = kindInfo();
    const bool paired = info.hasPairedLines();
    // Column widths in pixels. Column 0 is the 17-pixel line number that the delegate draws edge
    // to edge, and paired kinds split the subject width into two columns.
    const QList<int> widths = paired ? QList<int>{17, 142, 142, 153, 210} : QList<int>{17, 330, 108, 210};
    QStringList headers{QString(), info.linesCaption};
    if (paired)
        headers << info.pairedLinesCaption;
    headers << QStringLiteral("金额") << QStringLiteral("备注");
    // The amount follows the one or two subject columns, and the delegate gets the same index.
    m_amountColumn = paired ? 3 : 2;

    m_grid = new QTableWidget(LineCount, static_cast<int>(widths.size()), this);
    m_grid->setObjectName(info.gridName);
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setMinimumSectionSize(0);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    for (int column = 0; column < widths.size(); ++column)
        m_grid->setColumnWidth(column, widths.at(column));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Any key starts editing the current cell, in the way a spreadsheet does.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setItemDelegate(new VoucherGridDelegate(m_amountColumn, m_grid));

    // The line number and subject columns (three columns in paired kinds, two otherwise) are only
    // selectable, so their text comes from the program and not from typing.
    const int pickedColumns = paired ? 3 : 2;
    for (int row = 0; row < LineCount; ++row) {
        for (int column = 0; column < widths.size(); ++column) {
            auto *item = new QTableWidgetItem(column == 0 ? QString::number(row + 1) : QString());
            if (column < pickedColumns)
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (column == 0)
                item->setTextAlignment(Qt::AlignCenter);
            else if (column == m_amountColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(row, column, item);
        }
    }
    // The grid's fixed size is the sum of the column widths plus twice the frame, by the header
    // height plus LineCount rows of 22 pixels. With scroll bars off, every line shows. Paired:
    // 17+142+142+153+210 = 664 plus the frame.
    int width = 2 * m_grid->frameWidth();
    for (const int w : widths)
        width += w;
    m_grid->setFixedSize(width, 2 * m_grid->frameWidth() + m_grid->horizontalHeader()->sizeHint().height() +
                                    LineCount * m_grid->verticalHeader()->defaultSectionSize());

    // cellChanged fires for program writes through setCellText as well, not only for typing.
    connect(m_grid, &QTableWidget::cellChanged, this, &VoucherWindow::cellEdited);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        // A double-click in the subject column picks only while editing and only for kinds that
        // have a pick button.
        if (column == 1 && !isViewMode() && m_pick)
            pickLine();
    });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pm_grid"));
    // The pick entry exists only for kinds with pick menu text, while the delete entry is always
    // added.
    if (!info.pickMenuText.isEmpty()) {
        m_pickAction = m_menu->addAction(info.pickMenuText, this, &VoucherWindow::pickLine);
        m_pickAction->setObjectName(QStringLiteral("pm_pick"));
    }
    m_deleteAction = m_menu->addAction(QStringLiteral("删除<&D>"), this, &VoucherWindow::deleteSelectedLine);
    m_deleteAction->setObjectName(QStringLiteral("pm_delete"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menu->exec(m_grid->viewport()->mapToGlobal(pos)); });
    m_grid->setStyleSheet(
        QStringLiteral("QTableWidget { background-color: white; gridline-color: rgb(200, 214, "
                       "232); selection-background-color: rgb(255, 240, 194); "
                       "selection-color: black; }"));
}

QWidget *VoucherWindow::buildButtons() {
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(8);
    // Pick and delete buttons exist only for kinds with pick text. Otherwise m_pick and m_delete
    // stay null, and enterView and the double-click check allow for that.
    if (!kindInfo().pickText.isEmpty()) {
        m_pick = look::button(kindInfo().pickText, QStringLiteral("sButton3"), bar, look::ButtonWidth);
        m_delete = look::button(QStringLiteral("删除"), QStringLiteral("sButton5"), bar, look::ButtonWidth);
        connect(m_pick, &QPushButton::clicked, this, &VoucherWindow::pickLine);
        connect(m_delete, &QPushButton::clicked, this, &VoucherWindow::deleteSelectedLine);
        row->addWidget(m_pick);
        row->addWidget(m_delete);
    }
    m_reverse = look::button(QStringLiteral("红字冲销"), QStringLiteral("abtn_hr"), bar, look::ButtonWidth);
    m_reverse->setToolTip(QStringLiteral("红字冲销单据"));
    m_reverse->setStyleSheet(QStringLiteral("QPushButton { color: rgb(200, 0, 0); font-weight: bold; }"));
    connect(m_reverse, &QPushButton::clicked, this, &VoucherWindow::reverse);
    row->addWidget(m_reverse);
    // Red reversal stays hidden until enterView shows it for a voucher that may be reversed.
    m_reverse->hide();
    row->addStretch();
    m_print = look::button(QStringLiteral("打印"), QStringLiteral("sButton1"), bar, look::ButtonWidth);
    m_ok = look::button(QStringLiteral("确定"), QStringLiteral("sButton6"), bar, look::ButtonWidth);
    m_close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), bar, look::ButtonWidth);
    // Wrapped in a lambda so the clicked signal's checked flag is not passed on.
    connect(m_print, &QPushButton::clicked, this, [this] { printVoucher(); });
    connect(m_ok, &QPushButton::clicked, this, &VoucherWindow::confirm);
    connect(m_close, &QPushButton::clicked, this, &VoucherWindow::reject);
    row->addWidget(m_print);
    row->addWidget(m_ok);
    row->addWidget(m_close);
    return bar;
}

// Adds the account tree depth first. The display text is indented by four spaces per level, the
// plain name is the item data, and the id as a string goes under AccountIdRole. A level-2 account
// shows behind eight spaces.
void VoucherWindow::fillAccountList(QComboBox *box) const {
    const SubjectTree tree = SubjectTree::accounts(m_db);
    for (const SubjectNode *node : tree.depthFirst()) {
        box->addItem(QString(node->level() * 4, QLatin1Char(' ')) + node->name, node->name);
        box->setItemData(box->count() - 1, QString::number(node->id), AccountIdRole);
    }
}

void VoucherWindow::selectHandler(const QString &handler) {
    int index = m_handler->findText(handler);
    // In new mode only names in the staff list can be chosen, and a name that is not found leaves
    // -1, an empty box. A loaded voucher adds an unknown stored name as an extra entry.
    if (index < 0 && !handler.isEmpty() && m_mode != Mode::New) {
        // A stored handler who has left the staff list still shows.
        m_handler->addItem(handler);
        index = m_handler->count() - 1;
    }
    m_handler->setCurrentIndex(index);
}

bool VoucherWindow::load(Mode mode, qint64 id) {
    // New needs no loading: the window keeps its constructor defaults and mode.
    if (mode == Mode::New)
        return true;
    const std::optional<StoredVoucher> stored =
        mode == Mode::View ? VoucherStore::loadPosted(m_db, id) : VoucherStore::loadDraft(m_db, id);
    // A missing record, or one of another voucher kind, fails without changing the window.
    if (!stored || stored->voucher.kind != m_kind)
        return false;
    m_mode = mode;
    m_storedId = id;
    fillFrom(*stored);
    // Only view mode shows the stored date, number and typer. A loaded draft keeps the date and
    // number set by the constructor.
    if (mode == Mode::View) {
        m_date->setDate(stored->voucher.date);
        m_number->setText(stored->voucher.number);
        m_clerk->setText(stored->typer);
        // Decided once at load; enterView uses it to show the reversal button.
        m_mayReverse = VoucherStore::mayReverse(m_db, *stored);
        enterView();
    }
    return true;
}

void VoucherWindow::fillFrom(const StoredVoucher &stored) {
    const Voucher &v = stored.voucher;
    m_partnerId = v.partnerId;
    // The partner box exists only for kinds with a partner, but the partner id is kept in either
    // case.
    if (m_partner)
        m_partner->setText(v.partnerName);
    selectHandler(v.handler);
    m_note->setText(v.note);
    m_summary->setText(v.summaryText);
    if (m_settlementAccount) {
        // Matched by account name in the item data. A stored account no longer in the list is
        // added with its stored id, so the voucher still shows it and reads it back.
        int index = m_settlementAccount->findData(v.settlementAccount);
        if (index < 0 && !v.settlementAccount.isEmpty()) {
            m_settlementAccount->addItem(v.settlementAccount, v.settlementAccount);
            index = m_settlementAccount->count() - 1;
            m_settlementAccount->setItemData(index, v.settlementAccountId, AccountIdRole);
        }
        m_settlementAccount->setCurrentIndex(index);
    }
    {
        // All rows are cleared first, then stored lines fill rows from 0 on. Lines beyond
        // LineCount are dropped, and m_filling stays set during these writes.
        const QScopedValueRollback<bool> filling(m_filling, true);
        for (int row = 0; row < LineCount; ++row)
            putLine(row, VoucherLine());
        for (int i = 0; i < v.lines.size() && i < LineCount; ++i)
            putLine(i, v.lines.at(i));
    }
    recomputeTotal();
    // The stored amount, not the total: a draft may settle less than its lines.
    if (m_settlementAmount)
        m_settlementAmount->setText(v.settlementAmountText.isEmpty() ? Money().toFixed()
                                                                     : v.settlementAmountText);
}

void VoucherWindow::enterView() {
    // Disables every editing control. The null entries are controls that this kind lacks.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_date, m_number, m_numberButton, m_partner,
                                                            m_partnerButton, m_handler, m_settlementAccount,
                                                            m_settlementAmount, m_pick, m_delete, m_ok}) {
        if (widget)
            widget->setEnabled(false);
    }
    // Read-only rather than disabled, so the note and summary can still be selected and copied.
    m_note->setReadOnly(true);
    m_summary->setReadOnly(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setContextMenuPolicy(Qt::NoContextMenu);
    m_reverse->setVisible(m_mayReverse);
    // The browsing hint appears only when a ledger window exists.
    m_browseInfo->setVisible(voucherwindows::ledgerBrowser().isSet());
    // Shortcuts are created on each enterView call. browse gets false for PageUp and true for
    // PageDown.
    auto *up = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    auto *down = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(up, &QShortcut::activated, this, [this] { browse(false); });
    connect(down, &QShortcut::activated, this, [this] { browse(true); });
    // The subclass hook runs last, after the base controls are locked.
    enterViewMode();
}

Voucher VoucherWindow::voucher() const {
    Voucher v;
    v.kind = m_kind;
    v.date = m_date->date();
    v.number = m_number->text();
    if (m_partner) {
        v.partnerId = m_partnerId;
        v.partnerName = m_partner->text();
    }
    // The handler is taken from the shown text, so an empty box gives an empty handler.
    v.handler = m_handler->currentText();
    v.summaryText = m_summary->text();
    v.note = m_note->text();
    if (m_settlementAccount) {
        // The settlement account is stored by name (item data) and by id (AccountIdRole). With no
        // selection, both are empty strings.
        v.settlementAccount = m_settlementAccount->currentData().toString();
        v.settlementAccountId = m_settlementAccount->currentData(AccountIdRole).toString();
        v.settlementAmountText = m_settlementAmount->text();
    }
    for (int row = 0; row < LineCount; ++row) {
        // Rows that isHandedOver rejects are skipped, and gridLine keeps the 1-based grid row, so
        // gaps survive: lines in rows 0 and 3 get gridLine 1 and 4.
        if (!isHandedOver(row))
            continue;
        VoucherLine line = lineAt(row);
        line.gridLine = row + 1;
        v.lines.append(line);
    }
    return v;
}

QString VoucherWindow::cellText(int row, int column) const {
    const QTableWidgetItem *item = m_grid->item(row, column);
    // A missing item reads as empty text, and setCellText ignores missing items.
    return item ? item->text() : QString();
}

void VoucherWindow::setCellText(int row, int column, const QString &text) {
    if (QTableWidgetItem *item = m_grid->item(row, column))
        item->setText(text);
}

bool VoucherWindow::isPresent(int row) const {
    // Base layout: column 1 is the subject, 2 the amount and 3 the remark. Paired subclasses
    // override these hooks.
    return !cellText(row, 1).trimmed().isEmpty();
}

VoucherLine VoucherWindow::lineAt(int row) const {
    VoucherLine line;
    line.subjectId = lineId(row);
    line.subjectName = cellText(row, 1);
    line.amountText = cellText(row, 2);
    line.remark = cellText(row, 3);
    return line;
}

void VoucherWindow::putLine(int row, const VoucherLine &line) {
    setLineId(row, line.subjectId);
    setCellText(row, 1, line.subjectName);
    setCellText(row, 2, line.amountText);
    setCellText(row, 3, line.remark);
}

void VoucherWindow::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The checkbox follows the stored okandprint setting each time the window is shown.
    guarded([this] { m_okAndPrint->setChecked(SettingsStore(m_db).flag(QStringLiteral("okandprint"))); });
}

void VoucherWindow::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter counts as a plain Enter. Enter with other modifiers goes on to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QWidget *focus = focusWidget();
        // A focused button is clicked, and any other focused widget gets a Tab, which moves focus
        // on. Returning afterwards keeps QDialog from pressing its default button.
        if (auto *button = qobject_cast<QPushButton *>(focus)) {
            button->click();
        } else if (focus) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(focus, &tab);
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

bool VoucherWindow::eventFilter(QObject *watched, QEvent *event) {
    // A double-click on the read-only partner box opens the picker and is consumed.
    if (watched == m_partner && event->type() == QEvent::MouseButtonDblClick) {
        pickVoucherPartner();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ledgora
