/*
 * Builds the shared pieces of the closing windows: a column of labels listing the work, a progress
 * strip whose gauge is handed back through an out-parameter, and a repaint helper for long
 * operations. The widgets are created under the parent the window passes in, and the strip starts
 * hidden until the caller shows it when work begins.
 */
#include "ClosingLook.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace ledgora::closinglook {

QLayout *workList(const QStringList &lines, QWidget *parent, QList<QLabel *> *labels) {
    auto *layout = new QVBoxLayout;
    layout->setSpacing(4);
    for (const QString &line : lines) {
        auto *label = new QLabel(line, parent);
        layout->addWidget(label);
        // Labels are appended in line order, so index i in the list is line i of the work.
        if (labels)
            labels->append(label);
    }
    return layout;
}

QWidget *progressStrip(QWidget *parent, QProgressBar **gauge) {
    auto *strip = new QFrame(parent);
    strip->setObjectName(QStringLiteral("Panel3"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto *caption = new QLabel(QStringLiteral("结算中..."), strip);
    auto *bar = new QProgressBar(strip);
    bar->setObjectName(QStringLiteral("g"));
    bar->setFormat(QStringLiteral("%p%"));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(caption);
    layout->addWidget(bar, 1);
    strip->hide();
    *gauge = bar;
    return strip;
}

void repaint() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace ledgora::closinglook
