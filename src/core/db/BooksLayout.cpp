#include "BooksLayout.h"

#include "Database.h"
#include "Transaction.h"

#include <QStringList>
#include <iterator>

namespace ledgora {

namespace {

// How many of the repeated numbers the message names.
constexpr int ShownNumbers = 5;

// Empty when the step ran; otherwise why it cannot run yet.
using Step = QString (*)(Database &db);

// A document number belongs to one voucher; the rows a red reversal adds (`hrfix` = 1) repeat it.
QString uniqueNumbers(Database &db) {
    QStringList repeated;
    Statement st = db.prepare(QStringLiteral("SELECT 单据编号 FROM customer_lc WHERE hrfix=0 "
                                             "GROUP BY 单据编号 HAVING count(*) > 1 ORDER BY 单据编号"));
    while (st.next())
        repeated.append(st.value(0).toString());
    if (!repeated.isEmpty())
        return BooksLayout::duplicateNumbersText(repeated);
    db.execScript(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS customer_lc_单据编号_unique ON "
                                 "customer_lc(单据编号) WHERE hrfix=0"));
    return {};
}

// Step i brings the books to version i + 1.
constexpr Step Steps[] = {uniqueNumbers};

} // namespace

const int BooksLayout::Current = static_cast<int>(std::size(Steps));

const QString BooksLayout::NewerBooksText =
    QStringLiteral("数据文件由更新版本的程序创建，本程序无法打开。请升级程序后再使用。");

QString BooksLayout::duplicateNumbersText(const QStringList &numbers) {
    QString shown = numbers.mid(0, ShownNumbers).join(QStringLiteral("、"));
    if (numbers.size() > ShownNumbers)
        shown += QStringLiteral(" 等");
    return QStringLiteral("帐套中有 %1 个单据编号被多张单据重复使用（%2），请核对这些单据。"
                          "数据未作任何改动。")
        .arg(numbers.size())
        .arg(shown);
}

void BooksLayout::stamp(Database &db) {
    db.setUserVersion(Current);
}

QString BooksLayout::upgrade(Database &db) {
    if (db.userVersion() > Current)
        throw DbError(NewerBooksText);
    for (int version = 1; version <= Current; ++version) {
        if (db.userVersion() >= version)
            continue;
        Transaction tx(db);
        // Another program may have opened the same books meanwhile and run the step already.
        const int found = db.userVersion();
        if (found > Current)
            throw DbError(NewerBooksText);
        if (found < version) {
            if (const QString held = Steps[version - 1](db); !held.isEmpty())
                return held;
            db.setUserVersion(version);
        }
        tx.commit();
    }
    return {};
}

} // namespace ledgora
