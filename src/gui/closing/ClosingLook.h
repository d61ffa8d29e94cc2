#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QLayout;
class QProgressBar;
class QWidget;

namespace ledgora::closinglook {

// The list of what a closing window will do, one label per line.
QLayout *workList(const QStringList &lines, QWidget *parent, QList<QLabel *> *labels = nullptr);
// The progress strip `Panel3`: the gauge `g` and "结算中...", hidden until the work starts.
QWidget *progressStrip(QWidget *parent, QProgressBar **gauge);
// Lets the window repaint between steps of a long operation without taking the user's input.
void repaint();

} // namespace ledgora::closinglook
