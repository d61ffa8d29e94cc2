/*
 * Draws a title bar of fixed height 50 with two rows: a 24 px caption row with the title label and
 * the minimise, maximise and close buttons, and a second row with a menu bar on the left and six
 * glow buttons on the right. Child widgets are placed by hand, with no layout. placeButtons is the
 * one layout routine; it runs on resize and after setMenuBar, setUserCaption and
 * setGlowButtonsVisible, and measures from the window's right edge. Moving the window is done
 * through an event filter on the title label: a press records the global cursor position, each
 * move shifts the window by the change, and a release stops the drag. A double-click emits
 * titleDoubleClicked, while setMaximisedLook changes only the maximise button's look.
 */
#include "MainTitleBar.h"

#include "CaptionButton.h"
#include "GlowButton.h"
#include "platform/Version.h"

#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace ledgora {

MainTitleBar::MainTitleBar(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnl_title"));
    setFixedHeight(Height);

    // The label shows a fixed name followed by version::Title, decoded as Latin-1.
    m_title = new QLabel(QStringLiteral("Ledgora    ") + QString::fromLatin1(version::Title), this);
    m_title->setObjectName(QStringLiteral("lbl_title"));
    m_title->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: transparent;"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    // The label starts at x 29, right of the emblem tile painted from x 7 to 24. Its height of 20
    // matches the y range checked when a drag starts, and its width is set in placeButtons.
    m_title->move(29, 1);
    m_title->setFixedHeight(20);
    // With this filter, eventFilter handles the label's mouse events, which is how dragging the
    // text moves the window.
    m_title->installEventFilter(this);

    m_minimise = new CaptionButton(CaptionButton::Kind::Minimise, this);
    m_minimise->setObjectName(QStringLiteral("btn_min"));
    m_maximise = new CaptionButton(CaptionButton::Kind::Maximise, this);
    m_maximise->setObjectName(QStringLiteral("btn_max"));
    m_close = new CaptionButton(CaptionButton::Kind::Close, this);
    m_close->setObjectName(QStringLiteral("btn_close"));

    // The user button starts with no text; setUserCaption fills it in and resizes it.
    m_user = addGlowButton(QStringLiteral("abtn_user"), QString());
    m_user->setToolTip(QStringLiteral("注销当前用户"));
    m_backup = addGlowButton(QStringLiteral("abtn_backup"), QStringLiteral("数据备份"));
    m_calculator = addGlowButton(QStringLiteral("abtn_calc"), QStringLiteral("计算器"));
    m_calendar = addGlowButton(QStringLiteral("abtn_wnl"), QStringLiteral("万年历"));
    m_password = addGlowButton(QStringLiteral("abtn_changepw"), QStringLiteral("修改用户密码"));
    m_lock = addGlowButton(QStringLiteral("abtn_lock"), QStringLiteral("锁定"));
}

GlowButton *MainTitleBar::addGlowButton(const QString &name, const QString &text) {
    auto *button = new GlowButton(text, this);
    button->setObjectName(name);
    // The buttons are positioned by hand, so each needs an explicit size taken from its size hint.
    button->resize(button->sizeHint());
    return button;
}

void MainTitleBar::setMenuBar(QMenuBar *menuBar) {
    m_menuBar = menuBar;
    m_menuBar->setParent(this);
    // Turning off the native menu bar keeps the bar drawn inside this widget instead of handing it
    // to a platform-wide menu bar.
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->setStyleSheet(
        QStringLiteral("QMenuBar { background: transparent; border: none; color: rgb(232, 243, 253); }"
                       "QMenuBar::item { background: transparent; padding: 3px 9px; border: 1px solid "
                       "transparent; border-radius: 3px; }"
                       "QMenuBar::item:selected { color: black; background-color: rgb(255, 231, 150); "
                       "border-color: rgb(219, 178, 82); }"
                       "QMenuBar::item:pressed { color: black; background-color: rgb(252, 214, 140); "
                       "border-color: rgb(194, 150, 60); }"));
    m_menuBar->show();
    placeButtons();
}

void MainTitleBar::setUserCaption(const QString &caption) {
    m_user->setText(caption);
    // The resize must come before placeButtons, because placeButtons reads m_user->width() to find
    // every other button's position.
    m_user->resize(m_user->sizeHint());
    placeButtons();
}

void MainTitleBar::setMaximisedLook(bool maximised) {
    m_maximise->setRestoreLook(maximised);
}

void MainTitleBar::setGlowButtonsVisible(bool visible) {
    // Hidden buttons are still moved by placeButtons, and their widths still shift x. The menu
    // bar's right limit therefore depends on whether the backup button is visible.
    for (GlowButton *button : {m_user, m_backup, m_calculator, m_calendar, m_password, m_lock})
        button->setVisible(visible);
    placeButtons();
}

void MainTitleBar::placeButtons() {
    // Positions count from the window's own right edge, not from the bar inside its frame.
    const int right = window() ? mapFrom(window(), QPoint(window()->width(), 0)).x() : width();
    // Close sits 2 px from the right edge, and maximise and minimise follow leftwards, each 1 px
    // from the previous button, all at y 1.
    m_close->move(right - m_close->width() - 2, 1);
    m_maximise->move(m_close->x() - 1 - m_maximise->width(), 1);
    m_minimise->move(m_maximise->x() - 1 - m_minimise->width(), 1);
    // The title takes all the width up to 2 px before minimise, clamped at 0 so a narrow bar does
    // not give a negative width.
    m_title->setFixedWidth(qMax(0, m_minimise->x() - 2 - m_title->x()));

    // This centres the buttons in the second row: 24 + (50 - 24 - h) / 2, so a button 22 high sits
    // at y 26.
    const int row = CaptionRowHeight + (Height - CaptionRowHeight - m_user->height()) / 2;
    // The user button sits 15 px from the right. Lock comes 5 px to its left, and the rest follow
    // 2 px apart from right to left. For example, with right 1000 and a user button 80 wide, x is
    // 905, and a lock button 40 wide then sits at 905 - 5 - 40 = 860.
    int x = right - UserButtonRightGap - m_user->width();
    m_user->move(x, row);
    int gap = LockButtonGap;
    for (GlowButton *button : {m_lock, m_password, m_calendar, m_calculator, m_backup}) {
        x -= gap + button->width();
        button->move(x, row);
        gap = 2;
    }
    if (m_menuBar) {
        // The menu bar ends 8 px before the backup button's left edge, or 8 px before the right
        // edge when that button is hidden.
        const int menuRight = m_backup->isVisible() ? x - 8 : right - 8;
        const int menuHeight = m_menuBar->sizeHint().height();
        // The bar starts at x 4, is centred vertically in the second row at its hinted height, and
        // its width is clamped at 0.
        m_menuBar->setGeometry(4, CaptionRowHeight + (Height - CaptionRowHeight - menuHeight) / 2,
                               qMax(0, menuRight - 4), menuHeight);
    }
}

bool MainTitleBar::eventFilter(QObject *watched, QEvent *event) {
    // Only the title label's events are handled here; any other watched object goes to the base
    // class.
    if (watched != m_title)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int y = mouse->position().toPoint().y();
        // A drag starts only for a left press between y 1 and 19 on the label and only while the
        // window is not maximised. The press is consumed in every case, so the label itself never
        // sees it.
        if (mouse->button() == Qt::LeftButton && y >= 1 && y <= 19 && !window()->isMaximized()) {
            m_dragging = true;
            // Global positions are used because the window, and with it the label, moves under the
            // cursor, so local positions would drift.
            m_lastDragPos = mouse->globalPosition().toPoint();
        }
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            const QPoint now = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            // The window moves by the change since the last event. For example, a cursor moving
            // from (100,10) to (130,15) moves the window by (30,5).
            window()->move(window()->pos() + now - m_lastDragPos);
            m_lastDragPos = now;
        }
        return true;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return true;
    case QEvent::MouseButtonDblClick:
        // The second press of a double-click arrives as this event rather than as
        // MouseButtonPress, so dragging is cleared here and is not restarted.
        m_dragging = false;
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            emit titleDoubleClicked();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void MainTitleBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, QColor(72, 124, 194));
    // The stops at 0.48 and 0.52 are close together, which gives a sharp step in shade across the
    // middle of the bar.
    band.setColorAt(0.48, QColor(45, 94, 166));
    band.setColorAt(0.52, QColor(37, 82, 152));
    band.setColorAt(1, QColor(28, 66, 130));
    painter.fillRect(rect(), band);
    // A translucent white line along the top and a dark line along the bottom frame the band.
    painter.setPen(QColor(255, 255, 255, 60));
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(QColor(20, 48, 98));
    painter.drawLine(0, height() - 1, width(), height() - 1);

    // The program's emblem: a coin-blue tile with three lines of running water.
    painter.setRenderHint(QPainter::Antialiasing);
    // The tile covers 17 × 17 px at (7,3), left of the title label at x 29.
    const QRectF tile(7, 3, 17, 17);
    QLinearGradient tileFill(tile.topLeft(), tile.bottomLeft());
    tileFill.setColorAt(0, QColor(120, 190, 250));
    tileFill.setColorAt(1, QColor(30, 100, 200));
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, 4, 4);
    painter.fillPath(tilePath, tileFill);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
    painter.drawPath(tilePath);
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        // The three waves sit at y 9, 12.5 and 16. Each one runs from x 10.5 to 20.5, because
        // QRectF::right() is left + width, or 24. Its control points lift the curve first and then
        // drop it.
        const double y = tile.top() + 6 + i * 3.5;
        QPainterPath wave(QPointF(tile.left() + 3.5, y));
        wave.cubicTo(QPointF(tile.left() + 7, y - 2.5), QPointF(tile.left() + 10, y + 2.5),
                     QPointF(tile.right() - 3.5, y));
        painter.drawPath(wave);
    }
    painter.setBrush(QColor(255, 204, 51));
    painter.setPen(QPen(Qt::white, 0.8));
    // A yellow dot of radius 2.4 is drawn at (20, 6.5), in the tile's top-right corner.
    painter.drawEllipse(QPointF(tile.right() - 4, tile.top() + 3.5), 2.4, 2.4);
}

void MainTitleBar::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // placeButtons depends on the new width, so it runs after every resize.
    placeButtons();
}

} // namespace ledgora
