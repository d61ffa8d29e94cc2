#pragma once

#include <QObject>

class QKeyEvent;

namespace ledgora {

// Typing into an amount box: of the characters only digits and "." get through; keys that type nothing
// (backspace, tab, arrows, Enter) pass as they are.
class AmountKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit AmountKeyFilter(QObject *parent) : QObject(parent) {}

    static bool refuses(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace ledgora
