#pragma once

#include <QPixmap>
#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

namespace ledgora::authlook {

// The program's background and password mask on a dialog; call it before adding the boxes.
void prepare(QDialog *dialog);
// A password box that shows "*" for every character.
QLineEdit *passwordEdit(const QString &objectName, QWidget *parent);
// A label tied to its box, so that its access key moves the focus there.
QLabel *fieldLabel(const QString &text, QWidget *buddy, QWidget *parent);
// The band across the top of the login window, `width` pixels wide.
QPixmap banner(int width);
// A small padlock for the password windows.
QPixmap padlock(int size);

} // namespace ledgora::authlook
