#pragma once

#include "books/BookChanges.h"

#include <QObject>
#include <functional>

class QWidget;

namespace ledgora {

class Books;

// Keeps a window that shows the books up to date: after a commit that changed what the window shows
// (Books::changed), `refresh` runs once for the changes that came together, when control is back in
// the event loop. It waits while a modal window above blocks the window (the user works there; the
// refresh runs as soon as that closes) and while the window is hidden (until it shows again).
class RefreshOnChange : public QObject {
    Q_OBJECT
public:
    // Lives as long as `window`, whose child it becomes.
    RefreshOnChange(Books &books, BookChanges shown, QWidget *window, std::function<void()> refresh);

    // Runs `step`, whose changes are the window's own and already on screen: they refresh nothing.
    void quietly(const std::function<void()> &step);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void changed(BookChanges what);
    void schedule();
    void runIfDue();
    bool blocked() const;

    QWidget *m_window;
    BookChanges m_shown;
    std::function<void()> m_refresh;
    bool m_due = false;
    bool m_scheduled = false;
    bool m_quiet = false;
};

} // namespace ledgora
