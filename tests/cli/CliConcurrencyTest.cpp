/*
 * Posts vouchers from several ledgora-cli processes at once, then checks that the books still hold
 * together. Voucher numbers must be unique, the balance chains in the cash, bank and partner
 * ledgers must be unbroken, and the totals must equal what the accepted vouchers should have
 * moved. plan() builds each voucher from only the writer index and the voucher's position. Calling
 * it again after the threads have joined therefore gives the expected movement for each outcome,
 * without state shared during the run. Amounts are compared as whole hundredths through fen() and
 * decimal(). The second test adds a month-end and backups running beside the writers on server
 * books.
 */
#include "CliFixture.h"

#include <QDir>
#include <QSet>
#include <chrono>
#include <thread>

namespace ledgora::test {
namespace {

const QString Cash = QStringLiteral("现金");
const QString Bank = QStringLiteral("银行存款");
// The only two errors a planned voucher may meet: a number another writer already took, and a
// transfer whose paying account has run short.
const QString NumberUsed = QStringLiteral("单据编号已存在");
const QString ShortBalance = QStringLiteral("第1行付款帐户余额不足");

// Turns a decimal string into whole hundredths. "-12.5" splits into 12 and 5, the 5 is padded to
// 50, and the result is -1250. "88" has no fraction part and gives 8800.
qint64 fen(const QString &decimal) {
    const bool negative = decimal.startsWith(u'-');
    const QStringList parts = decimal.mid(negative ? 1 : 0).split(u'.');
    const qint64 value = parts.at(0).toLongLong() * 100 + parts.value(1).leftJustified(2, u'0').toLongLong();
    return negative ? -value : value;
}

// The reverse of fen(), always with two decimals: -1250 gives "-12.50" and 100000 gives "1000.00".
QString decimal(qint64 fen) {
    const qint64 size = qAbs(fen);
    return QStringLiteral("%1%2.%3")
        .arg(fen < 0 ? QStringLiteral("-") : QString())
        .arg(size / 100)
        .arg(size % 100, 2, 10, QLatin1Char('0'));
}

// One voucher a writer posts, and what it would move.
struct Planned {
    QJsonObject document;
    // The signed change in hundredths this voucher makes to cash if it is accepted; bank works the
    // same way.
    qint64 cash = 0;
    qint64 bank = 0;
    // Set for a cash-bank transfer, which is the only kind that may fail for a short balance.
    bool transfer = false;
    // Empty unless the voucher carries a fixed number that the other writers give too.
    QString givenNumber;
};

// Three ledgora-cli writers post at the same time into the same books (on a server too: the suite runs on
// both engines).
class CliWriters : public CliBooks {
protected:
    // Each writer posts 200 vouchers in runs of 25, so it starts the tool 8 times.
    static constexpr int Writers = 3;
    static constexpr int PerWriter = 200;
    static constexpr int Batch = 25;
    static constexpr qint64 Opening = 100000; // 1000.00 in each account
    // The numbers of the two partners that the receipts go to.
    QString p;
    QString q;

    void SetUp() override {
        CliBooks::SetUp();
        open(decimal(Opening), decimal(Opening));
        p = addPartner(QStringLiteral("甲公司"), QStringLiteral("C00000001"));
        q = addPartner(QStringLiteral("乙公司"), QStringLiteral("C00000002"));
    }

    // Transfers both ways, receipts into cash and into bank, and now and then a number both writers give.
    Planned plan(int writer, int k) const {
        // Amounts fall between 1.00 and 600.99. For writer 1 and voucher 0 the amount is 100 +
        // 7919 % 60000 = 8019, which is 80.19.
        const qint64 amount = 100 + (writer * 7919 + k * 104729) % 60000;
        const QString text = decimal(amount);
        Planned out;
        QJsonObject &doc = out.document;
        doc.insert(QStringLiteral("handler"), Admin);
        doc.insert(QStringLiteral("confirm"), true);
        // Vouchers 7, 57, 107 and 157 of every writer carry the same number (DUP007 and so on), so
        // the writers race for each one.
        if (k % 50 == 7) {
            out.givenNumber = QStringLiteral("DUP%1").arg(k, 3, 10, QLatin1Char('0'));
            doc.insert(QStringLiteral("number"), out.givenNumber);
        }
        // A voucher with a given number is always a receipt into cash, so the number clash is its
        // only possible failure. The others cycle through (k + writer) % 4: 0 moves cash to bank,
        // 1 moves bank to cash, 2 is a receipt into cash and 3 a receipt into bank.
        const int shape = out.givenNumber.isEmpty() ? (k + writer) % 4 : 2;
        if (shape < 2) {
            const bool deposit = shape == 0;
            out.transfer = true;
            doc.insert(QStringLiteral("kind"), QStringLiteral("提现转帐"));
            doc.insert(QStringLiteral("lines"),
                       QJsonArray{QJsonObject{{QStringLiteral("from"), deposit ? Cash : Bank},
                                              {QStringLiteral("to"), deposit ? Bank : Cash},
                                              {QStringLiteral("amount"), text}}});
            // A deposit takes the amount from cash and adds it to the bank; a withdrawal goes the
            // other way.
            out.cash = deposit ? -amount : amount;
            out.bank = -out.cash;
        } else {
            const bool intoCash = shape == 2;
            doc.insert(QStringLiteral("kind"), QStringLiteral("收款单"));
            // Receipts go to q when k is a multiple of 3 and to p otherwise, which puts rows in
            // both partners' ledgers.
            doc.insert(QStringLiteral("partner"), k % 3 ? p : q);
            doc.insert(QStringLiteral("lines"), QJsonArray{line(intoCash ? Cash : Bank, text)});
            (intoCash ? out.cash : out.bank) = amount;
        }
        return out;
    }

    // The whole month: vouchers may be dated after today.
    QJsonObject ledger(const QString &account) {
        return ok({QStringLiteral("ledger"), account, QStringLiteral("--from"), QStringLiteral("2026-01-01"),
                   QStringLiteral("--to"), QStringLiteral("2026-01-31")});
    }

    // Each row's balance is the one before plus its amount, never below zero; the account's balance is
    // the last row's and the opening plus every movement. Gives the numbers the rows carry.
    QStringList checkChain(const QString &account, qint64 expected) {
        SCOPED_TRACE(account.toStdString());
        const QJsonObject report = ledger(account);
        // The chain starts from the opening balance.
        qint64 running = Opening;
        qint64 moved = 0;
        QStringList numbers;
        for (const QJsonValue &row : report.value(QStringLiteral("rows")).toArray()) {
            const qint64 amount = fen(row[QStringLiteral("amount")].toString());
            const qint64 balance = fen(row[QStringLiteral("balance")].toString());
            EXPECT_EQ(balance, running + amount)
                << "break at " << row[QStringLiteral("number")].toString().toStdString();
            EXPECT_GE(balance, 0);
            running = balance;
            moved += amount;
            numbers.append(row[QStringLiteral("number")].toString());
        }
        const qint64 balance = fen(report.value(QStringLiteral("balance")).toString());
        EXPECT_EQ(balance, running);
        EXPECT_EQ(balance, Opening + moved);
        EXPECT_EQ(balance, expected);
        return numbers;
    }

    void checkPartnerChain(const QString &partner) {
        SCOPED_TRACE(partner.toStdString());
        const QJsonObject report = ok({QStringLiteral("partner-ledger"), partner});
        // A partner's chain starts at zero; each row adds its debit and subtracts its credit.
        qint64 running = 0;
        for (const QJsonValue &row : report.value(QStringLiteral("rows")).toArray()) {
            running +=
                fen(row[QStringLiteral("debit")].toString()) - fen(row[QStringLiteral("credit")].toString());
            EXPECT_EQ(fen(row[QStringLiteral("balance")].toString()), running);
        }
    }
};

TEST_F(CliWriters, BooksStayWholeUnderThreeWritersAtOnce) {
    // Each writer runs the tool again and again, a batch of vouchers each time; they run side by side.
    std::vector<QJsonArray> outcomes(Writers);
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w) {
        // Each thread appends only to its own slot of outcomes, in posting order, one result per
        // planned voucher. The index k then matches plan(w, k) below.
        writers.emplace_back([this, w, &outcomes] {
            for (int first = 0; first < PerWriter; first += Batch) {
                QJsonArray batch;
                for (int k = first; k < first + Batch; ++k)
                    batch.append(plan(w, k).document);
                const CliRun run =
                    cli({QStringLiteral("post"), QStringLiteral("-")}, QJsonDocument(batch).toJson());
                EXPECT_EQ(run.exitCode, 0) << run;
                for (const QJsonValue &outcome : run.json().value(QStringLiteral("vouchers")).toArray())
                    outcomes[w].append(outcome);
            }
        });
    }
    for (std::thread &writer : writers)
        writer.join();
    for (const QJsonArray &writer : outcomes)
        ASSERT_EQ(writer.size(), PerWriter);

    qint64 cash = Opening;
    qint64 bank = Opening;
    QSet<QString> numbers;
    int posted = 0;
    QHash<QString, int> givenTaken;
    QHash<QString, int> writerOf;
    for (int w = 0; w < Writers; ++w) {
        for (int k = 0; k < PerWriter; ++k) {
            // plan() rebuilds the same voucher, so its expected movement lines up with the outcome
            // at the same index.
            const Planned planned = plan(w, k);
            const QJsonObject outcome = outcomes[w][k].toObject();
            SCOPED_TRACE(QStringLiteral("writer %1 voucher %2").arg(w).arg(k).toStdString());
            if (outcome.contains(QStringLiteral("error"))) {
                const QString error = outcome.value(QStringLiteral("error")).toString();
                // A transfer may fail only for a short balance, and a voucher with a given number
                // only for the number clash. Any other error fails the test.
                EXPECT_EQ(error, planned.transfer ? ShortBalance : NumberUsed);
                EXPECT_TRUE(planned.transfer || !planned.givenNumber.isEmpty()) << error.toStdString();
                continue;
            }
            ++posted;
            const QString number = outcome.value(QStringLiteral("number")).toString();
            EXPECT_FALSE(numbers.contains(number)) << "number posted twice: " << number.toStdString();
            numbers.insert(number);
            writerOf.insert(number, w);
            if (!planned.givenNumber.isEmpty())
                ++givenTaken[planned.givenNumber];
            cash += planned.cash;
            bank += planned.bank;
        }
    }
    // Each of DUP007, DUP057, DUP107 and DUP157 was tried by all three writers and must have been
    // taken exactly once.
    for (int k = 7; k < PerWriter; k += 50)
        EXPECT_EQ(givenTaken.value(QStringLiteral("DUP%1").arg(k, 3, 10, QLatin1Char('0'))), 1) << k;

    const QStringList cashNumbers = checkChain(QStringLiteral("cash"), cash);
    const QStringList bankNumbers = checkChain(QStringLiteral("bank"), bank);
    // The writers' postings really did alternate in the books.
    int turns = 0;
    // Counts the changes of writer between neighbouring cash rows. At least four shows that the
    // processes interleaved rather than running one after another.
    for (qsizetype i = 1; i < cashNumbers.size(); ++i)
        turns += writerOf.value(cashNumbers.at(i)) != writerOf.value(cashNumbers.at(i - 1)) ? 1 : 0;
    EXPECT_GE(turns, 4);
    // Every voucher of the mix moves cash or bank (a transfer both), each in one row.
    EXPECT_EQ(QSet<QString>(cashNumbers.begin(), cashNumbers.end()).size(), cashNumbers.size());
    EXPECT_EQ(QSet<QString>(bankNumbers.begin(), bankNumbers.end()).size(), bankNumbers.size());
    QSet<QString> ledgerNumbers(cashNumbers.begin(), cashNumbers.end());
    ledgerNumbers.unite(QSet<QString>(bankNumbers.begin(), bankNumbers.end()));
    // Every accepted voucher moves cash or bank, so the numbers found in the two ledgers together
    // must be exactly the accepted ones.
    EXPECT_EQ(ledgerNumbers, numbers);
    // More than half of the 600 vouchers must be accepted, so a run where nearly all fail cannot
    // pass.
    EXPECT_GT(posted, Writers * PerWriter / 2);
    checkPartnerChain(p);
    checkPartnerChain(q);
}

// Seats on server books: three post 3×300 vouchers, half of them dated on the day a fourth settles while
// they post (the others the day after), and a fifth takes backups meanwhile. Numbers stay unique and every
// balance its ledger's; nothing dated in the settled days got in after the settlement (its statement still
// holds); every backup restores into a program folder as books whose ledgers hold together.
TEST_F(CliWriters, SeatsPostWhileAMonthEndAndBackupsRun) {
    // Only books on a server have seats, so the test is skipped on other books.
    if (!booksOnServer())
        GTEST_SKIP() << "the seats of server books";
    constexpr int PerSeat = 300;
    const QString settledEnd = Today;
    const QString nextDay = QStringLiteral("2026-01-06");
    const QString settledName = QStringLiteral("一月上");
    // Odd vouchers are dated the day after the settled end. Even ones carry no date and can fall
    // in the settled days, so only those may be refused once the month-end is in.
    const auto planned = [this, &nextDay](int w, int k) {
        Planned out = plan(w, k);
        if (k % 2)
            out.document.insert(QStringLiteral("date"), nextDay);
        return out;
    };
    std::vector<QJsonArray> outcomes(Writers);
    std::vector<std::thread> seats;
    for (int w = 0; w < Writers; ++w) {
        seats.emplace_back([this, w, &outcomes, &planned] {
            for (int first = 0; first < PerSeat; first += Batch) {
                QJsonArray batch;
                for (int k = first; k < first + Batch; ++k)
                    batch.append(planned(w, k).document);
                const CliRun run =
                    cli({QStringLiteral("post"), QStringLiteral("-")}, QJsonDocument(batch).toJson());
                EXPECT_EQ(run.exitCode, 0) << run;
                for (const QJsonValue &outcome : run.json().value(QStringLiteral("vouchers")).toArray())
                    outcomes[w].append(outcome);
            }
        });
    }
    CliRun settled;
    seats.emplace_back([&] {
        // The month-end starts after 1.5 seconds, while the writers are still posting, and ends
        // its period on Today.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        settled = cli({QStringLiteral("close-month"), QStringLiteral("--date"), settledEnd,
                       QStringLiteral("--name"), settledName, QStringLiteral("--yes")});
    });
    std::vector<TempDir> backups(3);
    std::vector<CliRun> backedUp(backups.size());
    seats.emplace_back([&] {
        for (std::size_t i = 0; i < backups.size(); ++i) {
            // Three backups, one every 0.7 seconds, each into its own folder, taken while vouchers
            // are being posted.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            backedUp[i] = cli({QStringLiteral("backup"), QStringLiteral("--to"), backups[i].path()});
        }
    });
    for (std::thread &seat : seats)
        seat.join();
    ASSERT_EQ(settled.exitCode, 0) << settled;
    for (const CliRun &run : backedUp)
        ASSERT_EQ(run.exitCode, 0) << run;

    qint64 cash = Opening;
    qint64 bank = Opening;
    QSet<QString> numbers;
    int refusedAsSettled = 0;
    for (int w = 0; w < Writers; ++w) {
        ASSERT_EQ(outcomes[w].size(), PerSeat);
        for (int k = 0; k < PerSeat; ++k) {
            const Planned plannedOne = planned(w, k);
            const QJsonObject outcome = outcomes[w][k].toObject();
            if (outcome.contains(QStringLiteral("error"))) {
                const QString error = outcome.value(QStringLiteral("error")).toString();
                // A refusal for the settled days may come only to a voucher without a date.
                if (error == QStringLiteral("单据日期不能小于或等于最后一次结算的日期")) {
                    EXPECT_FALSE(plannedOne.document.contains(QStringLiteral("date")));
                    ++refusedAsSettled;
                } else {
                    EXPECT_EQ(error, plannedOne.transfer ? ShortBalance : NumberUsed);
                }
                continue;
            }
            const QString number = outcome.value(QStringLiteral("number")).toString();
            EXPECT_FALSE(numbers.contains(number)) << "number posted twice: " << number.toStdString();
            numbers.insert(number);
            cash += plannedOne.cash;
            bank += plannedOne.bank;
        }
    }
    // If none was refused, the month-end ran after all the postings and the test would show
    // nothing about the race.
    EXPECT_GT(refusedAsSettled, 0) << "the month-end came after every posting";
    checkChain(QStringLiteral("cash"), cash);
    checkChain(QStringLiteral("bank"), bank);
    checkPartnerChain(p);
    checkPartnerChain(q);

    // The settled days' cash as the month-end stated it is what the ledger holds for them now.
    qint64 settledCash = Opening;
    // Sums the cash rows dated up to the settled end. The year-month-day dates compare correctly
    // as strings.
    for (const QJsonValue &row : ledger(QStringLiteral("cash")).value(QStringLiteral("rows")).toArray())
        if (row[QStringLiteral("date")].toString() <= settledEnd)
            settledCash += fen(row[QStringLiteral("amount")].toString());
    const QJsonArray assets =
        ok({QStringLiteral("statement"), settledName}).value(QStringLiteral("assets")).toArray();
    const QJsonObject stated{{QStringLiteral("item"), Cash},
                             {QStringLiteral("amount"), decimal(settledCash)}};
    // The stored statement must show the same cash, so no voucher dated in the settled days got in
    // after the settlement.
    EXPECT_TRUE(assets.contains(stated)) << QJsonDocument(assets).toJson().toStdString();

    for (const TempDir &backup : backups) {
        TempDir folder;
        // Each backup is restored into a new program folder, with the same today as the books it
        // came from.
        const QStringList at = {QStringLiteral("--home"), folder.path(), QStringLiteral("--today"), Today};
        const CliRun restored =
            bare(at + QStringList{QStringLiteral("restore"),
                                  QDir(backup.path()).filePath(QStringLiteral("backup.bak")),
                                  QStringLiteral("--yes")});
        ASSERT_EQ(restored.exitCode, 0) << restored;
        for (const QString &account : {QStringLiteral("cash"), QStringLiteral("bank")}) {
            const CliRun report =
                bare(at + QStringList{QStringLiteral("ledger"), account, QStringLiteral("--from"),
                                      QStringLiteral("2026-01-01"), QStringLiteral("--to"),
                                      QStringLiteral("2026-01-31")});
            ASSERT_EQ(report.exitCode, 0) << report;
            // Each restored ledger, however early its backup was taken, must chain from the
            // opening balance to the balance it states.
            qint64 running = Opening;
            for (const QJsonValue &row : report.json().value(QStringLiteral("rows")).toArray()) {
                running += fen(row[QStringLiteral("amount")].toString());
                EXPECT_EQ(fen(row[QStringLiteral("balance")].toString()), running);
            }
            EXPECT_EQ(fen(report.json().value(QStringLiteral("balance")).toString()), running);
        }
    }
}

} // namespace
} // namespace ledgora::test
