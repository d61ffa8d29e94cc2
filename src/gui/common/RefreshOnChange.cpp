/*
 * Ties a window to Books::changed. changed marks a refresh as due when the change matches the
 * window's kinds and does not come from inside quietly. schedule queues at most one call back into
 * the event loop. runIfDue refreshes only if the window is visible and no other modal window holds
 * it up. The event filter reschedules a pending refresh when the window is shown, unblocked or
 * activated.
 */
#include "RefreshOnChange.h"

#include "books/Books.h"

#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace ledgora {

RefreshOnChange::RefreshOnChange(Books &books, BookChanges shown, QWidget *window,
                                 std::function<void()> refresh)
    : QObject(window), m_window(window), m_shown(shown), m_refresh(std::move(refresh)) {
    connect(&books, &Books::changed, this, &RefreshOnChange::changed);
    window->installEventFilter(this);
}

void RefreshOnChange::quietly(const std::function<void()> &step) {
    // The rollback restores m_quiet when step returns or throws, so a nested quietly keeps the
    // outer value.
    const QScopedValueRollback<bool> quiet(m_quiet, true);
    step();
}

void RefreshOnChange::changed(BookChanges what) {
    if (m_quiet || !(what & m_shown))
        return;
    m_due = true;
    schedule();
}

void RefreshOnChange::schedule() {
    if (m_scheduled)
        return;
    m_scheduled = true;
    // Never inside the commit: the writer goes on undisturbed, and changes that come together refresh once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before running, so a change signalled during the refresh can
            // queue another call.
            m_scheduled = false;
            runIfDue();
        },
        Qt::QueuedConnection);
}

void RefreshOnChange::runIfDue() {
    if (!m_due || !m_window->isVisible() || blocked())
        return;
    m_due = false;
    m_refresh();
}

bool RefreshOnChange::blocked() const {
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == m_window)
        return false;
    // A window kept usable beside the modal one (the reminder list adopts it as its parent) is not held up.
    const QWindow *own = m_window->windowHandle();
    return !own || !modal->windowHandle() || own->transientParent() != modal->windowHandle();
}

bool RefreshOnChange::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_window && m_due) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WindowUnblocked:
        case QEvent::WindowActivate:
            schedule();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ledgora
