#pragma once

#include <QDate>
#include <QString>

namespace ledgora {

class Database;

// What the main window reads from the books when it is shown and keeps for the whole run; the
// voucher, closing and report windows read it from here, and the closing windows move the dates.
struct MainState {
    static constexpr int DefaultDayGapLimit = 3;
    static constexpr const char *DefaultKeptCategoryId = "9527";

    QString receivableLimit;                                             // `ysksx`, as stored
    QString payableLimit;                                                // `yfksx`, as stored
    bool booksOpened = false;                                            // `createion` is "1"
    QString keptCategoryId = QString::fromLatin1(DefaultKeptCategoryId); // `kjkmID_yhje`
    QString companyName;
    QDate periodStart;
    QDate lastSettlementEnd;
    int dayGapLimit = DefaultDayGapLimit;

    static MainState &instance();

    // The end date the books count as settled when no month-end has been made yet.
    static QDate noSettlementDate() { return QDate(1979, 12, 17); }

    // Everything the main window reads at show, in one go. Throws DbError.
    void load(Database &db, const QDate &today);
    void loadLimits(Database &db);

    static QString readCompanyName(Database &db);
    // `ienddate` of the last month-end by its number, or noSettlementDate().
    static QDate readLastSettlementEnd(Database &db);
    static QString readKeptCategoryId(Database &db);
};

} // namespace ledgora
