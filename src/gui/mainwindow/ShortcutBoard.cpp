/*
 * Assembles the board: the given menu bar at the top, then a row holding a scrollable task pane of
 * fixed width and a page area holding a ShortcutPage. buildPane creates the pane once, with four
 * BoardSection groups of links and search box and button pairs, and stores pointers to them for
 * the accessors. The page is not in a layout. An event filter on the page area calls placePage on
 * each resize, which fits the page to the room while keeping its design proportions. paintEvent
 * draws the backgrounds below the menu bar and behind the pane.
 */
#include "ShortcutBoard.h"

#include "BoardSection.h"
#include "LinkLabel.h"
#include "ShortcutPage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// One margin is shared by the pane's layout and by the room in which the page is fitted.
constexpr int Margin = 14;

QPushButton *searchButton(const char *name, const QString &hint, QWidget *parent) {
    auto *button = new QPushButton(QStringLiteral("搜索"), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    // Auto-default is off, so the button does not act as a default button for Enter presses.
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral("QPushButton { padding: 3px 8px; }"));
    return button;
}

QLineEdit *searchBox(const char *name, const QString &placeholder, const QString &hint, QWidget *parent) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setPlaceholderText(placeholder);
    box->setToolTip(hint);
    return box;
}

} // namespace

ShortcutBoard::ShortcutBoard(QMenuBar *menuBar, QWidget *parent) : QWidget(parent), m_menuBar(menuBar) {
    setObjectName(QStringLiteral("pnl_board"));
    // The bar is reparented into the board and drawn as a non-native widget, so the layout below
    // can place it.
    m_menuBar->setParent(this);
    m_menuBar->setNativeMenuBar(false);

    m_paneScroll = new QScrollArea(this);
    m_paneScroll->setObjectName(QStringLiteral("sb_pane"));
    m_paneScroll->setFrameShape(QFrame::NoFrame);
    // The pane widget follows the viewport's width, and with the horizontal scroll bar off, the
    // pane scrolls only vertically.
    m_paneScroll->setWidgetResizable(true);
    m_paneScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_paneScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_paneScroll->setWidget(buildPane());
    // Auto-fill is turned off on the viewport and the pane, so the gradient this board paints
    // under the pane is not covered by a palette fill.
    m_paneScroll->viewport()->setAutoFillBackground(false);
    m_paneScroll->widget()->setAutoFillBackground(false);

    m_pageArea = new QWidget(this);
    // The page has no layout and is placed by hand in placePage.
    m_page = new ShortcutPage(m_pageArea);
    m_pageArea->installEventFilter(this);

    auto *columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(m_paneScroll);
    // The page area gets stretch 1 and takes all the width the fixed-width pane leaves.
    columns->addWidget(m_pageArea, 1);
    m_paneScroll->setFixedWidth(PaneWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_menuBar);
    layout->addLayout(columns, 1);
}

QWidget *ShortcutBoard::buildPane() {
    // The pane is created without a parent; setWidget in the constructor makes the scroll area its
    // owner.
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("pnl_pane"));
    auto *layout = new QVBoxLayout(pane);
    // The margins are 14 px on the left, top and bottom and 10 px on the right.
    layout->setContentsMargins(Margin, Margin, 10, Margin);
    layout->setSpacing(12);

    auto *shortcuts = new BoardSection(QStringLiteral("快捷方式"), pane);
    m_receipt = addLink(shortcuts, "lbl_skd", QStringLiteral("收款单"));
    m_payment = addLink(shortcuts, "lbl_fkd", QStringLiteral("付款单"));
    layout->addWidget(shortcuts);

    auto *reports = new BoardSection(QStringLiteral("统计与报表"), pane);
    m_cashLedger = addLink(reports, "lbl_xjlsz", QStringLiteral("钱流明细帐"));
    m_reconciliation = addLink(reports, "lbl_wlfx", QStringLiteral("往来对帐"));
    layout->addWidget(reports);

    const QString documentHint = QStringLiteral("搜索单据");
    auto *documents = new BoardSection(documentHint, pane);
    auto *documentRow = new QHBoxLayout;
    documentRow->setSpacing(4);
    m_documentBox = searchBox("edit_searchdj", QStringLiteral("单据编号"), documentHint, documents);
    m_documentButton = searchButton("btn_searchdj", documentHint, documents);
    documentRow->addWidget(m_documentBox, 1);
    documentRow->addWidget(m_documentButton);
    documents->body()->addLayout(documentRow);
    layout->addWidget(documents);

    const QString partnerHint = QStringLiteral("搜索往来单位");
    auto *partners = new BoardSection(partnerHint, pane);
    auto *partnerRow = new QHBoxLayout;
    partnerRow->setSpacing(4);
    m_partnerBox = searchBox("edit_searchwldw", QStringLiteral("往来单位编号"), partnerHint, partners);
    m_partnerButton = searchButton("btn_searchwldw", partnerHint, partners);
    partnerRow->addWidget(m_partnerBox, 1);
    partnerRow->addWidget(m_partnerButton);
    partners->body()->addLayout(partnerRow);
    m_detailSearch = addLink(partners, "lbl_xxss", QStringLiteral("详细搜索"));
    layout->addWidget(partners);

    // The stretch keeps the sections packed at the top of a tall pane.
    layout->addStretch(1);
    return pane;
}

LinkLabel *ShortcutBoard::addLink(BoardSection *section, const char *name, const QString &text) {
    auto *link = new LinkLabel(text, section);
    link->setObjectName(QString::fromLatin1(name));
    // With AlignLeft, the link is only as wide as its text, so hovering and clicking apply to the
    // text alone.
    section->body()->addWidget(link, 0, Qt::AlignLeft);
    return link;
}

void ShortcutBoard::placePage() {
    // The room is the page area less Margin on every side, with 4 px more on the right.
    const QRect room = m_pageArea->rect().adjusted(Margin, Margin, -Margin - 4, -Margin);
    // For example, a room 1200 wide is capped at PageMaxWidth, 900.
    int width = qMin(room.width(), PageMaxWidth);
    // Never taller than the room: the page keeps its proportions and nothing is cut off.
    width = qMin(width, room.height() * ShortcutPage::DesignWidth / ShortcutPage::DesignHeight);
    // The width is at least 1, so an empty or negative room still gives the page a positive size.
    width = qMax(width, 1);
    // Integer division rounds the height down, so it never exceeds the room's height.
    const int height = width * ShortcutPage::DesignHeight / ShortcutPage::DesignWidth;
    // The page is centred horizontally and aligned to the top of the room.
    m_page->setGeometry(room.left() + (room.width() - width) / 2, room.top(), width, height);
}

void ShortcutBoard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // geometry().bottom() is the bar's last row, so the fill starts on the row just below it.
    const int top = m_menuBar->geometry().bottom() + 1;
    QLinearGradient fill(0, top, 0, height());
    fill.setColorAt(0, QColor(236, 245, 254));
    fill.setColorAt(1, QColor(212, 230, 250));
    painter.fillRect(QRect(0, top, width(), height() - top), fill);

    const QRect pane = m_paneScroll->geometry();
    // The pane gets a left-to-right gradient and a border line along its right edge.
    QLinearGradient paneFill(pane.topLeft(), pane.topRight());
    paneFill.setColorAt(0, QColor(214, 231, 251));
    paneFill.setColorAt(1, QColor(196, 219, 248));
    painter.fillRect(pane, paneFill);
    painter.setPen(QColor(158, 190, 232));
    painter.drawLine(pane.topRight(), pane.bottomRight());
}

bool ShortcutBoard::eventFilter(QObject *watched, QEvent *event) {
    // Resize events of the page area trigger placePage. The event is still passed on to the base
    // class and is not consumed.
    if (watched == m_pageArea && event->type() == QEvent::Resize)
        placePage();
    return QWidget::eventFilter(watched, event);
}

} // namespace ledgora
