#pragma once

#include <QColor>

class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace ledgora::windowlook {

// The program's window background.
inline constexpr QColor Background{239, 247, 253};

// Fills the window with the program's background.
void prepare(QWidget *window);
// A push button with its object name that the Return key does not press; callers set its width.
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent);
// A label with its object name, its font scaled (and bold) and its text in `colour`.
QLabel *label(const QString &objectName, qreal scale, bool bold, const QColor &colour, QWidget *parent);

} // namespace ledgora::windowlook
