#pragma once

#include <QDate>
#include <QString>

namespace ledgora::bench {

// Encrypted books holding about three years of vouchers (one million ledger and register rows over
// ten thousand partners), generated once and cached under the system temporary folder.
class VoucherBooks {
public:
    // Raise whenever the generated content changes, so stale caches are not reused.
    static constexpr int Version = 2;
    static constexpr int TargetRows = 1'000'000;
    static constexpr int Partners = 10'000;
    // Receipts already numbered on the last day of the books ("today").
    static constexpr int ReceiptsToday = 9'000;

    struct Facts {
        QString file;
        qint64 rows = 0;        // register plus the four ledgers
        qint64 bytes = 0;       // size of the database file
        double seconds = 0;     // generation time; 0 when the cache was reused
        bool generated = false; // false when the cached file was reused
        QString error;          // empty on success
    };

    // The books' "today": the day the 9,000 receipts are dated and numbered on.
    static QDate today() { return QDate(2026, 3, 16); }
    static QDate firstDay() { return today().addYears(-3); }

    // The cached books' file, generated first when it is missing.
    static Facts cached();
    // Counts the rows of the register and the four ledgers.
    static qint64 countRows(const QString &file);

private:
    static void generate(const QString &dataFile);
};

} // namespace ledgora::bench
