#pragma once

class QDialog;
class QPushButton;
class QString;
class QWidget;

namespace ledgora::basedatalook {

// The program's window background on a dialog.
void prepare(QDialog *dialog);
// A push button of the base-data windows with its object name and a common width.
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent);

} // namespace ledgora::basedatalook
