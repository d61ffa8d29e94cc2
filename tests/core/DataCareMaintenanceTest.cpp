/*
 * Tests the maintenance pass on encrypted books. Compaction must shrink the main file after most
 * rows are deleted, and the books must read back the same after being reopened with the config's
 * key. A file whose late page is garbled must instead come back as a failed outcome with a
 * message. Both tests fill the ledger through the fixture's voucher helper.
 */
#include "DataCareFixture.h"
#include "datacare/DataMaintenance.h"
#include "db/Transaction.h"

#include <QFile>

using namespace ledgora;

namespace {

class Maintenance : public test::DataCareBooks {
protected:
    // Registers `rows` vouchers inside one transaction. Zero-padding to five digits makes the
    // numbers sort as text: i = 42 gives SK202601000042.
    void fillLedger(int rows) {
        Transaction tx(db());
        for (int i = 0; i < rows; ++i)
            registerVoucher(QStringLiteral("SK2026010%1").arg(i, 5, 10, QLatin1Char('0')));
        tx.commit();
    }
    // Size of the main database file only; the journal files beside it are not counted.
    qint64 fileSize() { return QFileInfo(db().path()).size(); }
};

} // namespace

TEST_F(Maintenance, CompactionShrinksTheFileAndKeepsItReadableWithTheKey) {
    fillLedger(5000);
    // Checkpointing before and after the delete moves the journal's pages into the main file, so
    // `before` measures the real file.
    db().checkpoint();
    // Keeps numbers 00000 to 00100, which is 101 of the 5000 rows, so most pages become free.
    db().exec(QStringLiteral("DELETE FROM customer_lc WHERE 单据编号 > 'SK202601000100'"));
    db().checkpoint();
    const qint64 before = fileSize();
    const QString kept = test::dumpBooks(db());

    const Outcome done = DataMaintenance::run(books());
    ASSERT_TRUE(done.ok()) << done.message.toStdString();
    // Passes only if compaction gave back more than a quarter of the file.
    EXPECT_LT(fileSize(), before * 3 / 4);

    books().close();
    books().open(open.home.path(), config);
    EXPECT_EQ(test::dumpBooks(db()), kept);
}

TEST_F(Maintenance, ADamagedFileIsReportedNotMaintained) {
    fillLedger(3000);
    // The books are closed first so the engine holds no pages of the file while it is overwritten.
    books().close();
    {
        // Garble a page near the end of the file, far from the first page that the opening reads.
        QFile file(QDir(open.home.path()).filePath(QStringLiteral("data/data.dat")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // For a file of size S, 512 bytes are overwritten from S − 12288 + 100, inside the third
        // 4096-byte page from the end.
        file.seek(file.size() - 3 * 4096 + 100);
        file.write(QByteArray(512, '\x5a'));
    }
    // Opening still succeeds, so the damage can only be found by the maintenance pass.
    books().open(open.home.path(), config);
    const Outcome outcome = DataMaintenance::run(books());
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(outcome.message, QString());
}
