/*
 * Builds the non-modal reminder window: a heading, a read-only six-column list of partners and
 * their amounts, and a close button. setRows refills the list while keeping the same partner
 * selected, and placeInCorner positions the window. event lets the window stay usable under a
 * modal window, and keyPressEvent closes it on Escape. Each row stores its partner id under
 * Qt::UserRole in the Number column, and both the double-click handler and setRows read it from
 * there.
 */
#include "Tfmcy.h"

#include "common/Look.h"
#include "reminders/ReminderScan.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace ledgora {

namespace {

// These indices follow the order of the header labels set in the constructor.
enum Column { Number, Name, Phone, Contact, Receivable, Payable };

// Pixel widths per column, in Column order. Their sum, 566, sets the list's minimum width.
constexpr int Widths[] = {70, 150, 100, 70, 88, 88};

} // namespace

Tfmcy::Tfmcy(const std::vector<ReminderRow> &rows, LedgerOpener opener, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_opener(std::move(opener)) {
    look::setUpWindow(this, QStringLiteral("Tfmcy"), QStringLiteral("应收应付款提醒"),
                      {.deleteOnClose = true});

    QLabel *heading = look::label(QStringLiteral("lbl_cy"), 1.0, false, QColor(16, 37, 127), this);
    heading->setText(ReminderScan::HeadingText);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lv_cy"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHeaderLabels({QStringLiteral("客户编号"), QStringLiteral("单位名称"),
                             QStringLiteral("办公电话"), QStringLiteral("联系人"), QStringLiteral("应收款"),
                             QStringLiteral("应付款")});
    m_list->header()->setStretchLastSection(false);
    m_list->headerItem()->setTextAlignment(Receivable, Qt::AlignRight | Qt::AlignVCenter);
    m_list->headerItem()->setTextAlignment(Payable, Qt::AlignRight | Qt::AlignVCenter);
    int listWidth = 0;
    for (int column = 0; column < 6; ++column) {
        m_list->setColumnWidth(column, Widths[column]);
        listWidth += Widths[column];
    }
    setRows(rows);
    // The minimum width is the column total plus both frame sides plus 18 pixels, that is 566 + 2
    // × frame + 18.
    m_list->setMinimumWidth(listWidth + 2 * m_list->frameWidth() + 18);
    // The partner id is read from the row's Number column. Without an opener, a double-click does
    // nothing.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (m_opener)
            m_opener(this, item->data(Number, Qt::UserRole).toLongLong());
    });

    QPushButton *close =
        look::button(QStringLiteral("关闭"), QStringLiteral("sButton1"), this, look::ButtonWidth);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(heading);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    // The width comes from the layout's size hint, and the height starts at 260 pixels.
    resize(sizeHint().width(), 260);
}

void Tfmcy::setRows(const std::vector<ReminderRow> &rows) {
    // The current partner's id is read before clear() deletes the items.
    const QTreeWidgetItem *current = m_list->currentItem();
    const QVariant currentPartner = current ? current->data(Number, Qt::UserRole) : QVariant();
    m_list->clear();
    QTreeWidgetItem *keep = nullptr;
    for (const ReminderRow &row : rows) {
        auto *item = new QTreeWidgetItem(m_list, {row.number, row.name, row.phone, row.contact,
                                                  ReminderScan::amountText(row.receivable),
                                                  ReminderScan::amountText(row.payable)});
        item->setData(Number, Qt::UserRole, row.partnerId);
        item->setTextAlignment(Receivable, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(Payable, Qt::AlignRight | Qt::AlignVCenter);
        if (currentPartner.isValid() && currentPartner.toLongLong() == row.partnerId)
            keep = item;
    }
    // If that partner is no longer listed, the first row becomes current. An empty list leaves no
    // current item.
    if (!keep && m_list->topLevelItemCount() > 0)
        keep = m_list->topLevelItem(0);
    if (keep)
        m_list->setCurrentItem(keep);
}

void Tfmcy::placeInCorner() {
    // Falls back to the primary screen when the widget has no screen yet. If there is neither, the
    // window is not moved.
    const QScreen *current = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!current)
        return;
    // For example, with the area's right edge at 1919 and a 400-pixel frame, x = 1919 − 5 − 400 +
    // 1 = 1515. The frame then spans 1515 to 1914, leaving 5 pixels to the edge.
    const QRect area = current->availableGeometry();
    // move() places the frame, so the frame's width decides the distance from the right edge.
    move(area.right() - 5 - frameGeometry().width() + 1, area.top() + 5);
}

bool Tfmcy::event(QEvent *event) {
    if (event->type() == QEvent::WindowBlocked) {
        // Qt never blocks a window that is a transient child of the modal window.
        QWindow *modal = QGuiApplication::modalWindow();
        // The window is not adopted when there is no modal window, when this window has no native
        // handle yet, or when this window is itself the modal one.
        if (modal && windowHandle() && modal != windowHandle())
            windowHandle()->setTransientParent(modal);
    }
    return QWidget::event(event);
}

void Tfmcy::keyPressEvent(QKeyEvent *event) {
    // Escape closes the window the same way the close button does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ledgora
