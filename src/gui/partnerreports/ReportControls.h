#pragma once

#include <QColor>
#include <QString>

class QAction;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace ledgora::reportcontrols {

// The programme's link colour for titles and captions.
QColor linkColour();
// A date field that shows the short date form and drops down a calendar.
QDateEdit *dateField(const QString &objectName, QWidget *parent);
// A button of the report windows, wide enough for its text.
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent);
// An entry of the grid's context menu.
QAction *popupEntry(QTableView *grid, const QString &text, const QString &objectName);
// A read-only grid that selects whole rows, one at a time, drawn by ReportRowDelegate.
void prepareGrid(QTableView *grid, int boldRole);
// The window fills the desktop work area less the given margins, centred on it.
void fitToWorkArea(QWidget *window, int lessWidth, int lessHeight);
// A caption in the link colour.
QLabel *caption(const QString &text, const QString &objectName, QWidget *parent);

} // namespace ledgora::reportcontrols
