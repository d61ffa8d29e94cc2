/*
 * Small factories and setup helpers that the partner report windows share, so their date fields,
 * buttons, captions, context menus and grids look and behave alike. Each factory creates a widget
 * owned by the given parent, and prepareGrid installs a ReportRowDelegate owned by the grid.
 */
#include "ReportControls.h"

#include "ReportRowDelegate.h"
#include "common/Look.h"

#include <QAction>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace ledgora::reportcontrols {

QColor linkColour() {
    return QColor(16, 37, 127);
}

QDateEdit *dateField(const QString &objectName, QWidget *parent) {
    auto *field = new QDateEdit(parent);
    field->setObjectName(objectName);
    // Month and day are shown without leading zeros.
    field->setDisplayFormat(QStringLiteral("yyyy-M-d"));
    field->setCalendarPopup(true);
    field->setMinimumWidth(118);
    return field;
}

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent) {
    return look::fittedButton(text, objectName, parent);
}

QAction *popupEntry(QTableView *grid, const QString &text, const QString &objectName) {
    auto *action = new QAction(text, grid);
    action->setObjectName(objectName);
    // Added to the grid as an action, so the ActionsContextMenu policy set by prepareGrid lists it
    // in the right-click menu; the grid also owns it.
    grid->addAction(action);
    return action;
}

void prepareGrid(QTableView *grid, int boldRole) {
    // Every grid prepared here gets this same object name.
    grid->setObjectName(QStringLiteral("dbg_wlfx"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    // Rows are a fixed 22 pixels high and the user cannot resize them.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The delegate bolds a cell wherever the model returns true for boldRole.
    grid->setItemDelegate(new ReportRowDelegate(boldRole, grid));
}

void fitToWorkArea(QWidget *window, int lessWidth, int lessHeight) {
    // Falls back to the primary screen while the window is not yet on one; with no screen at all,
    // the size and position are left unchanged.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // For example, a 1920×1040 work area with margins 50 and 40 gives a 1870×1000 window. The move
    // then puts the window's top-left at the area centre minus half the window's size.
    window->resize(area.width() - lessWidth, area.height() - lessHeight);
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

QLabel *caption(const QString &text, const QString &objectName, QWidget *parent) {
    QLabel *label = look::label(objectName, 1.0, false, linkColour(), parent);
    label->setText(text);
    return label;
}

} // namespace ledgora::reportcontrols
