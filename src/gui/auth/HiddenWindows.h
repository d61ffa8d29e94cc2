#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace ledgora {

// Hides every shown window of the program but one, and shows them again as they were: the lock
// screen leaves nothing of the books on the screen.
class HiddenWindows {
public:
    explicit HiddenWindows(const QWidget *keep);
    // Shows the windows again with their state and place; the one that was active is active again.
    void restore();

private:
    struct Shown {
        QPointer<QWidget> window;
        Qt::WindowStates state;
        QRect geometry;
        QRect normalGeometry;
    };
    std::vector<Shown> m_windows;
    QPointer<QWidget> m_active;
};

} // namespace ledgora
