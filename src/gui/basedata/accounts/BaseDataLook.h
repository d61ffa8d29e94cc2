#pragma once

class QPushButton;
class QString;
class QWidget;

namespace ledgora::basedatalook {

// A push button of the base-data windows with its object name and a common width.
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent);

} // namespace ledgora::basedatalook
