#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace ledgora {

class Database;

// The drafts saved with "存入草稿" (`customer_cg`): the list by type filter, the counts, deletion.
class DraftList {
public:
    struct Row {
        qint64 id = 0;   // `编号`
        QString date;    // `日期` in the short form "yyyy-M-d"
        QString type;    // `单据类型`
        QString summary; // `说明`
    };

    struct Listing {
        std::vector<Row> rows; // the drafts the filter lets through, oldest first
        int allCount = 0;      // every draft, whatever the filter
    };

    enum class Action { Reopen, Delete };

    static const QString All;
    static const QString ExpenseDrafts;
    static const QString PostedQuestion;
    static const QString DeleteQuestion;

    // The filter box's entries in their order; the fifth is ExpenseDrafts.
    static const QStringList &filters();

    // The drafts that pass `filter` (an entry of filters(); anything else lists every draft). Throws DbError.
    static Listing list(Database &db, const QString &filter);
    // One draft read again, or nullopt when it is gone. Throws DbError.
    static std::optional<Row> row(Database &db, qint64 id);
    // True when a draft was deleted. Throws DbError.
    static bool remove(Database &db, qint64 id);

    // "当前草稿总数：<shown>         全部草稿总数：<all>".
    static QString countText(int shown, int all);
    // Why `action` cannot run on grid row `selectedRow` (-1: none) of `listed` rows; empty when it can.
    static QString refusal(Action action, int listed, int selectedRow);
};

} // namespace ledgora
