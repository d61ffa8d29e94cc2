#pragma once

#include "books/Asker.h"
#include "db/Outcome.h"

#include <QString>
#include <optional>

namespace ledgora {

class Database;

// Takes back the last month-end: its row in the list of settled months, its stored statements and its
// sales table go, the period start returns to its first day and the count goes down by one. One
// transaction.
class MonthEndUndo {
public:
    static const QString NoneText;    // "您还没有进行结算."
    static const QString ConfirmText; // "确定要撤消月结算吗？"
    static const QString DoneText;    // "操作已完成"

    // The newest row of `customer_yjlist`, as stored.
    struct Settlement {
        qint64 number = 0; // 编号
        QString name;
        QString start;
        QString end;
        QString salesTable;
    };

    struct Result : Outcome {
        std::optional<Settlement> undone; // when done: the settlement taken back
    };
    static const QString Operation; // "撤消月结算", as the password question names it

    explicit MonthEndUndo(Database &db) : m_db(db) {}

    // The undo as the window and ledgora-cli run it: NoneText without a settlement, ConfirmText, the
    // user's password, then run().
    Result undo(const Asker &ask);

    // Throws DbError.
    std::optional<Settlement> last() const;
    // Undoes the settlement that is last when the transaction starts, once the caller has asked
    // ConfirmText and checked the user's password.
    Outcome run();

private:
    Database &m_db;
};

} // namespace ledgora
