#pragma once

#include <QIcon>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace ledgora::partnerlook {

// A button of the partner windows: at least 76 pixels wide, and wide enough for its text.
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent);
// A caption cell drawn like a grid's header section (the list and the search grid use them).
QLabel *headerCell(const QString &text, QWidget *parent);
// Dark red text for the labels of the fields that must be filled.
void markRequired(QLabel *label);

enum class Icon { Group, Partner, Up };
// Small (16 px) or large (32 px) pictures for the tree and the list.
QIcon icon(Icon kind);

} // namespace ledgora::partnerlook
