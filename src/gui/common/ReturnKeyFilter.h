#pragma once

#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

namespace ledgora {

// Gives Enter in a box its own action (move on, or press the window's button) before the
// dialog's default button can take it.
class ReturnKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit ReturnKeyFilter(QObject *parent);

    void on(QWidget *widget, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QObject *, std::function<void()>> m_actions;
};

} // namespace ledgora
