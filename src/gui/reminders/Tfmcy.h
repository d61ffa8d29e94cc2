#pragma once

#include "reminders/ReminderRow.h"

#include <QWidget>
#include <functional>
#include <vector>

class QTreeWidget;

namespace ledgora {

// "应收应付款提醒": the partners whose receivable or payable reached its limit. Not modal; it sits in the
// top-right corner of the work area and frees itself when closed.
class Tfmcy : public QWidget {
    Q_OBJECT
public:
    // Opens a partner's detail ledger (a double-clicked row).
    using LedgerOpener = std::function<void(QWidget *owner, qint64 partnerId)>;

    Tfmcy(const std::vector<ReminderRow> &rows, LedgerOpener opener, QWidget *parent = nullptr);

    // 5 pixels from the top and the right edge of the screen's work area.
    void placeInCorner();
    // Lists `rows` in place of the partners listed, the same partner staying current when it is listed.
    void setRows(const std::vector<ReminderRow> &rows);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // A modal window that would block this one adopts it instead, so the list stays usable.
    bool event(QEvent *event) override;

private:
    QTreeWidget *m_list;
    LedgerOpener m_opener;
};

} // namespace ledgora
