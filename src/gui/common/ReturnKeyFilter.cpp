/*
 * Maps widgets to Return actions and catches both Return and keypad Enter before the widget or its
 * dialog sees them.
 */
#include "ReturnKeyFilter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace ledgora {

ReturnKeyFilter::ReturnKeyFilter(QObject *parent) : QObject(parent) {}

void ReturnKeyFilter::on(QWidget *widget, std::function<void()> action) {
    // insert replaces any earlier action for the same widget.
    m_actions.insert(widget, action);
    widget->installEventFilter(this);
    // An editable combo box hands its keys to its line edit.
    if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit()) {
        m_actions.insert(combo->lineEdit(), action);
        combo->lineEdit()->installEventFilter(this);
    }
}

bool ReturnKeyFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_actions.contains(watched)) {
            m_actions.value(watched)();
            // Returning true consumes the key, so the default button is not pressed as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ledgora
