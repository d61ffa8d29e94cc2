#pragma once

#include <QColor>

class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace ledgora::windowlook {

// The program's window background.
inline constexpr QColor Background{239, 247, 253};
// The minimum width most command buttons share.
inline constexpr int ButtonWidth = 84;

// Fills the window with the program's background.
void prepare(QWidget *window);
// A push button with its object name, at least `minimumWidth` wide when one is given. The Return key
// does not press it unless the caller makes it the default or sets autoDefault (as a dialog's own would).
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent, int minimumWidth = 0);
// A plain label showing `text`, with its object name.
QLabel *namedLabel(const QString &objectName, const QString &text, QWidget *parent);
// A label with its object name, its font scaled (and bold) and its text in `colour`.
QLabel *label(const QString &objectName, qreal scale, bool bold, const QColor &colour, QWidget *parent);

} // namespace ledgora::windowlook
