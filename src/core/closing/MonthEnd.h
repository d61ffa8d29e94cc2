#pragma once

#include "ClosingProgress.h"
#include "books/Asker.h"
#include "db/Outcome.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace ledgora {

class Database;

// The month-end settlement: closes the open period (from the period start to the chosen date) under a
// name, stores its profit-and-loss and asset statements and its sales statistics, and opens the next
// period on the following day. All of it is one transaction.
class MonthEnd {
public:
    static const QStringList MonthNames; // "一月" … "十二月"
    static constexpr int PerYear = 12;

    static const QString NotInUseText;     // "未开帐,不需要结算": also refuses the year-end
    static const QString EmptyNameText;    // "本月份名称不能为空。"
    static const QString BadDateText;      // "日期输入错误，请检查。"
    static const QString BeforeStartText;  // "结算日期不能小于本月开始日期。"
    static const QString ReservedNameText; // "请不要使用类似:本月 的关键名称"
    static const QString NameTakenText;    // "该月名称已存在"
    static const QString TooManyText;      // "一年中只能做12次月结算"
    static const QString ConfirmText;      // "请再次确定进行月结算操作。"
    static const QString DoneText;         // "月结算完毕。"

    struct Request {
        QDate date; // invalid when the typed date could not be read
        QString name;
    };
    explicit MonthEnd(Database &db) : m_db(db) {}

    // The settlement date's own checks against the period start: BadDateText, BeforeStartText or empty.
    static QString dateRefusal(const QDate &date, const QDate &periodStart);
    // The checks in their order, books not in use first; the first refusal's text, or empty. Throws DbError.
    QString check(const Request &request, const QDate &today) const;
    // The month-end as the window and ledgora-cli run it: the checks, ConfirmText, then run(). The
    // progress is told (0, total) once the settlement starts.
    Outcome close(const Request &request, const QDate &today, const Asker &ask,
                  const ClosingProgress &progress = {});
    // Settles, once the caller has asked ConfirmText. The checks run again inside the transaction, so a
    // settlement made meanwhile by another program is seen. Nothing is written unless everything is.
    Outcome run(const Request &request, const QDate &today, const ClosingProgress &progress = {});

private:
    Database &m_db;
};

} // namespace ledgora
