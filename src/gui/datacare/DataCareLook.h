#pragma once

class QBoxLayout;
class QDialog;
class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace ledgora::datacarelook {

// The red "警告：" above a window's warning text.
QLabel *warningCaption(QWidget *parent);
// The window's command button and its "关闭" (which rejects) at the right of a row added to `root`;
// returns the command button.
QPushButton *addCommandRow(QBoxLayout *root, QDialog *dialog, const QString &text, const QString &objectName,
                           const QString &closeName);

} // namespace ledgora::datacarelook
