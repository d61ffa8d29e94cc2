/*
 * The constructor notes the active window, then hides every visible top-level window except keep.
 * For ordinary windows it records the state and both geometries. restore shows the recorded
 * windows, then clears the list, so a second call does nothing. Windows are held by QPointer, so
 * one deleted while hidden is skipped.
 */
#include "HiddenWindows.h"

#include <QApplication>

namespace ledgora {

// Taken before hiding, since hiding changes which window is active.
HiddenWindows::HiddenWindows(const QWidget *keep) : m_active(QApplication::activeWindow()) {
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == keep || !window->isVisible())
            continue;
        const Qt::WindowType type = window->windowType();
        // Menus and tips are gone for good; the windows come back.
        if (type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop)
            m_windows.push_back(
                {window, window->windowState(), window->geometry(), window->normalGeometry()});
        window->hide();
    }
}

void HiddenWindows::restore() {
    for (const Shown &shown : m_windows) {
        QWidget *window = shown.window;
        if (!window)
            continue;
        // For a minimised, maximised or full-screen window the normal geometry is set first, so
        // that leaving that state later returns to the old size. Then the state is applied again.
        if (shown.state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
            if (shown.normalGeometry.isValid())
                window->setGeometry(shown.normalGeometry);
            window->setWindowState(shown.state);
        } else {
            window->setGeometry(shown.geometry);
        }
        window->show();
    }
    m_windows.clear();
    // Activated only if it is visible again; an active popup stays hidden.
    if (m_active && m_active->isVisible()) {
        m_active->raise();
        m_active->activateWindow();
    }
}

} // namespace ledgora
