/*
 * Builds a fixed 448 by 300 frameless start-up window that stays on top: the splash picture fills
 * it, the version sits at the top right and a status line runs along the bottom. setStatus changes
 * that line and lets it paint while start-up work holds the thread.
 */
#include "SplashWindow.h"

#include "platform/Version.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace ledgora {

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Tfmsplash"));
    setFixedSize(448, 300);
    auto *picture = new QLabel(this);
    picture->setGeometry(0, 0, 448, 300);
    picture->setPixmap(QPixmap(QStringLiteral(":/assets/splash.png")));
    picture->setStyleSheet(QStringLiteral("background: rgb(239, 247, 253);"));

    auto *version =
        new QLabel(QStringLiteral("版本 ") + QString::fromLatin1(ledgora::version::Program), this);
    version->setObjectName(QStringLiteral("lbl_version"));
    version->setStyleSheet(QStringLiteral("color: rgb(16, 37, 127); background: transparent;"));
    version->adjustSize();
    // Right-aligned 10 px from the edge: a label 120 px wide starts at x = 448 - 120 - 10 = 318.
    version->move(448 - version->width() - 10, 8);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbl_startinfo"));
    // The bottom strip, y = 276, 20 px tall, with 10 px margins on each side (10 + 428 + 10 =
    // 448).
    m_status->setGeometry(10, 300 - 24, 428, 20);
    m_status->setStyleSheet(QStringLiteral("color: rgb(16, 37, 127); background: transparent;"));

    // Centred on the primary screen's available area; with no primary screen the window stays
    // where it was placed.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::setStatus(const QString &text) {
    m_status->setText(text);
    m_status->repaint();
    // Paint and other pending events run, but clicks and keys are held back while start-up goes
    // on.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace ledgora
