#pragma once

#include "Look.h"

#include <QColor>
#include <QDialog>
#include <QSize>
#include <QStyle>

class QHBoxLayout;
class QPushButton;
class QTextEdit;

namespace ledgora {

// The look the three message windows share: fixed border, a picture top left, the text in a
// read-only box without a caret, the buttons below on the right.
class MessageWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr QColor background = look::Background;

    void setTextRed(bool red);

protected:
    MessageWindow(QStyle::StandardPixmap picture, QSize minimumSize, QWidget *parent);

    QTextEdit *textBox() const;
    QPushButton *addButton(const QString &objectName);
    // Puts the text into the box and sizes the window so that it shows the text whole, up to a
    // limit beyond which the box scrolls.
    void showText(const QString &text);

private:
    QSize minimumSize_;
    QTextEdit *memo_;
    QHBoxLayout *buttonRow_;
};

} // namespace ledgora
