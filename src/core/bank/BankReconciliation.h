#pragma once

#include "BankStatementFile.h"
#include "StatementColumns.h"
#include "db/Outcome.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ledgora {

class Database;

// The cashier's monthly check of the bank ledger against the bank's statement: statements imported into
// the books, each statement line ticked off against the bank-ledger rows it stands for, and the balance
// reconciliation statement (银行存款余额调节表) for a day. Every write is one transaction that reads what it
// decides on inside it.
class BankReconciliation {
public:
    explicit BankReconciliation(Database &db);

    static constexpr int DefaultDays = 3;

    static const QString NotBalancedText;   // several ledger rows do not add up to the statement line
    static const QString AlreadyTickedText; // a row is ticked already
    static const QString GoneText;          // a line or row is no longer there
    static const QString NoTemplateText;    // %1: the name
    static const QString EmptyTemplateNameText;

    // --- Statements in ---
    struct Import : Outcome {
        int imported = 0;
        int duplicates = 0; // lines already in the books, skipped
        QDate from, to;
        qint64 closingBalance = 0;
        StatementColumns columns;
    };
    // Reads `path` (.xls, .xlsx, .csv in GBK or UTF-8) with `columns` (found by their usual names when
    // absent) and adds its lines, all or none. `saveAs` keeps the columns as a template of that name.
    Import importFile(const QString &path, const std::optional<StatementColumns> &columns = {},
                      const QString &saveAs = {});
    // The lines of a file already read, as importFile adds them.
    Import importLines(const std::vector<StatementLine> &lines, const StatementColumns &columns,
                       const QString &saveAs = {});

    QStringList templates();
    std::optional<StatementColumns> templateNamed(const QString &name);
    Outcome saveTemplate(const QString &name, const StatementColumns &columns);

    // --- Ticking off ---
    struct Matched : Outcome {
        int matched = 0;
        int statementUnmatched = 0;
        int ledgerUnmatched = 0;
    };
    // Pairs each unticked statement line with one unticked bank-ledger row of the same amount and
    // direction dated within `days`: the nearest date first, then the row whose partner the line's
    // counterparty names; one to one, never a reversed row.
    Matched autoMatch(int days = DefaultDays);
    // Ticks one statement line against ledger rows whose amounts add up to it.
    Outcome tick(qint64 statementId, const QList<qint64> &ledgerIds);
    // Unticks the statement line and every ledger row ticked against it.
    Outcome untick(qint64 statementId);
    // Unticks what was ticked against the bank-ledger rows of voucher `number` (its reversal): called
    // inside the reversal's transaction.
    static void untickVoucher(Database &db, const QString &number);

    enum class Show { All, Unticked, Ticked };
    struct StatementRow {
        qint64 id = 0;
        QDate date;
        QString serial, summary, counterparty;
        qint64 in = 0, out = 0, balance = 0;
        bool ticked = false;
    };
    struct LedgerRow {
        qint64 id = 0; // the bank ledger's 帐款编号
        QDate date;
        QString number, summary, partner;
        qint64 amount = 0;      // positive: into the account
        qint64 statementId = 0; // the line it is ticked against; 0 when unticked
    };
    // Unticked first, then by date. An invalid date leaves that end open; the ledger's rows begin on
    // `from` or, without it, on the first statement day.
    std::vector<StatementRow> statementRows(const QDate &from, const QDate &to, Show show = Show::All);
    std::vector<LedgerRow> ledgerRows(const QDate &from, const QDate &to, Show show = Show::All);
    // The first day of the imported statements (ledger rows before it are not on any statement).
    std::optional<QDate> statementStart();

    // --- 余额调节表 ---
    struct Item {
        QDate date;
        qint64 amount = 0;
        QString summary;
        QString number; // the statement's 流水号, or the voucher's number
    };
    struct Statement {
        QDate date;
        qint64 ledgerBalance = 0;
        qint64 statementBalance = 0;
        std::vector<Item> bankReceivedNotBooked; // 银行已收企业未收
        std::vector<Item> bankPaidNotBooked;     // 银行已付企业未付
        std::vector<Item> bookedNotReceived;     // 企业已收银行未收
        std::vector<Item> bookedNotPaid;         // 企业已付银行未付
        qint64 adjustedLedger = 0;
        qint64 adjustedStatement = 0;
        bool balanced() const { return adjustedLedger == adjustedStatement; }
        static qint64 sum(const std::vector<Item> &items);
    };
    Statement reconcile(const QDate &date);

private:
    static Statement &finish(Statement &s);
    // Keeps `columns` under `name`, replacing a template of that name; inside the caller's transaction.
    void storeTemplate(const QString &name, const StatementColumns &columns);

    Database &m_db;
};

} // namespace ledgora
