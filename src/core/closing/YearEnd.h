#pragma once

#include "books/Asker.h"
#include "db/Outcome.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace ledgora {

class Books;
class Database;

// The year-end settlement: the year's register, ledgers and month-end records are copied into archive
// tables named by a year code and emptied (the partner-ledger rows of partners with an open balance
// stay), the year is listed, the month-end count restarts and the open period begins after the chosen
// end date. One transaction; the books are compacted once it has committed.
class YearEnd {
public:
    // The steps in the order they run; the window shows one caption for each.
    enum class Step { Register, PartnerLedger, VoucherLedgers, MoneyLedgers, MonthRecords, Compaction };
    using StepStarted = std::function<void(Step)>;

    static const QString EndBeforeStartText; // "您设置的结束日期小于上次结算的日期，请检查"
    static const QString EmptyNameText;      // "本年名称不能为空"
    static const QString NameTakenText;      // "本年名称已存在"
    static const QString ConfirmText; // "年结算前请确定您已经做好了本年所有的月结算工作，继续吗？"
    static const QString FailedText; // "年结算时发生错误，操作中断"
    static const QString DoneText;   // "年结算完毕"
    static const QString CompactionFailedText;

    // The tables archived and emptied, in order.
    static const QStringList Tables;

    struct Request {
        QDate endDate; // invalid when the typed date could not be read
        QString name;
    };
    // The settlement itself; a failed compaction after it leaves the settlement done.
    struct Result : Outcome {
        QString code;       // the year code of the archive tables, when settled
        Outcome compaction; // the compaction after the settlement
    };

    // The name the window offers: the year of the latest voucher followed by "年", else today's year.
    static QString suggestedName(Database &db, const QDate &today);

    // The checks in their order, books not in use (MonthEnd::NotInUseText) first; the first refusal's
    // text, or empty. Throws DbError.
    static QString check(Database &db, const Request &request, const QDate &today);
    // The year-end as the window and ledgora-cli run it: the checks, ConfirmText, then run().
    static Result close(Books &books, const Request &request, const QDate &today, const Asker &ask,
                        const StepStarted &started = {});
    // Settles, once the caller has asked ConfirmText, then compacts the books. On a failure inside the
    // settlement the books are as before and the message is FailedText.
    static Result run(Books &books, const Request &request, const QDate &today,
                      const StepStarted &started = {});
    // The settlement alone, in one transaction, checks again inside it; `code` receives the year code.
    // Throws DbError.
    static Outcome settle(Database &db, const Request &request, const QDate &today, QString &code,
                          const StepStarted &started = {});
};

} // namespace ledgora
