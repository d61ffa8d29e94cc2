/*
 * Produces the month-end sales statistics. productsOf sums the period's sales ledger rows per
 * product for one kind, leaving out rows marked hr=1. store() clears the scratch table and writes
 * one row per product, with its average price, for "server" and then "customer". It adds a total
 * row, then replaces the period's own table with a copy of the scratch table. tableName gives that
 * table the TablePrefix, which MonthEndUndo requires before it drops a table.
 */
#include "SalesStatistics.h"

#include "db/Database.h"
#include "money/Money.h"

#include <QMap>
#include <cmath>

namespace ledgora {

namespace {

double roundedToCents(double value) {
    // Rounds to two decimals with std::round, half away from zero. For example, 2.5 / 3 = 0.8333
    // becomes 83.33, then 83, then 0.83.
    return std::round(value * 100.0) / 100.0;
}

struct Product {
    QString name;
    QString parentId;
    double quantity = 0;
    qint64 amount = 0; // fen
    qint64 profit = 0; // fen
};

// The products of one kind sold in the period (reversed rows left out), by product id.
QMap<QString, Product> productsOf(Database &db, const DateRange &period, const QString &kind) {
    QMap<QString, Product> products;
    Statement st = db.prepare(QStringLiteral("SELECT selfid, icount, zj, lrsum, spname, parentid FROM "
                                             "customer_lsz_xs WHERE cs=? AND idate>=? AND idate<? AND hr<>1 "
                                             "ORDER BY ") +
                              db.rowKey());
    // The start bound is inclusive and the end bound exclusive, against the text DateRange gives
    // for each end.
    st.bind(1, kind).bind(2, DateRange::fromText(period.start)).bind(3, DateRange::pastText(period.end));
    while (st.next()) {
        const QString id = st.text(0);
        // Name and parent come from a product's first row in row-key order; later rows only add
        // quantity, amount and profit.
        const bool first = !products.contains(id);
        Product &product = products[id];
        if (first) {
            product.name = st.text(4);
            product.parentId = st.text(5);
        }
        product.quantity += st.value(1).toDouble();
        product.amount += st.integer(2);
        product.profit += st.integer(3);
    }
    return products;
}

// Amount in fen over a quantity, as a price in yuan to the cent; no quantity gives no price.
double averagePrice(qint64 amount, double quantity) {
    // A zero quantity gives price 0 instead of dividing by zero. For example, 12345 fen over 4
    // units gives 123.45 / 4 = 30.8625, which becomes 30.86.
    if (quantity == 0)
        return 0;
    return roundedToCents(static_cast<double>(amount) / 100.0 / quantity);
}

} // namespace

const QString SalesStatistics::TablePrefix = QStringLiteral("customer_yjxsybb_");

QString SalesStatistics::tableName(const DateRange &period) {
    const auto part = [](const QDate &date) {
        return QStringLiteral("%1#%2#%3").arg(date.year()).arg(date.month()).arg(date.day());
    };
    return TablePrefix + part(period.start) + u'_' + part(period.end);
}

QString SalesStatistics::store(Database &db, const DateRange &period) {
    db.exec(QStringLiteral("DELETE FROM customer_stats_xsybb"));
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO customer_stats_xsybb(spname,selfid,parentid,xscount,xsjj,xsje,lr,cs,xscounthj,xsjjhj,"
        "xsjehj,lrhj) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)"));
    double quantitySum = 0;
    double priceSum = 0;
    qint64 amountSum = 0;
    qint64 profitSum = 0;
    // A product id sold under both kinds gets one row per kind, because each kind is summed on its
    // own.
    for (const QString &kind : {QStringLiteral("server"), QStringLiteral("customer")}) {
        const QMap<QString, Product> products = productsOf(db, period, kind);
        for (auto it = products.cbegin(); it != products.cend(); ++it) {
            const Product &product = it.value();
            const double price = averagePrice(product.amount, product.quantity);
            // The one prepared insert is reset and bound again for each product. The four total
            // columns get the same values as the row's own.
            insert.reset();
            insert.bind(1, product.name)
                .bind(2, it.key())
                .bind(3, product.parentId)
                .bind(4, product.quantity)
                .bind(5, price)
                .bind(6, product.amount)
                .bind(7, product.profit)
                .bind(8, kind)
                .bind(9, product.quantity)
                .bind(10, price)
                .bind(11, product.amount)
                .bind(12, product.profit);
            insert.exec();
            quantitySum += product.quantity;
            // priceSum only serves as a zero test for the total row's price.
            priceSum += price;
            amountSum += product.amount;
            profitSum += product.profit;
        }
    }
    // The total price is the whole amount over the whole quantity, not an average of the prices.
    // It stays 0 when there is no quantity or every price is zero.
    const double totalPrice = quantitySum != 0 && priceSum != 0 ? averagePrice(amountSum, quantitySum) : 0;
    db.exec(QStringLiteral(
                "INSERT INTO customer_stats_xsybb(spname,selfid,parentid,xscount,xsjj,xsje,lr,cs,lrhj) "
                "VALUES(?,?,?,?,?,?,?,?,?)"),
            {QStringLiteral("合计"), QStringLiteral("-"), QStringLiteral("-"), quantitySum, totalPrice,
             amountSum, profitSum, QStringLiteral("hj"), profitSum});

    const QString table = tableName(period);
    // An existing table for the same dates is dropped first, so settling the same period again
    // replaces it.
    db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + Database::quoteIdentifier(table));
    db.copyTable(QStringLiteral("customer_stats_xsybb"), table);
    return table;
}

} // namespace ledgora
