#pragma once

#include "PartnerFields.h"
#include "PartnerOutcome.h"

#include <QString>
#include <optional>
#include <vector>

namespace ledgora {

class Database;

// Partners (`customer_wldw` rows whose `pro` is "det") with their companion profile in `Temployee`.
// Every operation throws DbError when the engine fails; nothing is then left half-written.
class PartnerBook {
public:
    struct Row {
        qint64 id = 0;
        QString parentId;
        QString pro;
        QString sys;
        PartnerFields fields; // sex comes from the profile: "男", "女" or empty

        bool isGroup() const { return pro == QLatin1String("class"); }
        bool isSystem() const { return sys.trimmed() == QLatin1String("1"); }
    };

    // One entry of a group's content, as the partner list shows it.
    struct Item {
        qint64 id = 0;
        bool group = false;
        QString name;
        QString number;     // empty for a group
        qint64 balance = 0; // fen: debits less credits of the partner ledger; 0 for a group
    };

    explicit PartnerBook(Database &db) : m_db(db) {}

    std::optional<Row> read(qint64 id);
    // The groups and partners directly in a group (the root tag lists the top level), by id.
    std::vector<Item> contents(qint64 groupTag);

    // The partner dialog's own checks on OK; an empty text lets it close.
    QString dialogRefusal(const PartnerFields &fields, bool adding);
    // A system group can be neither changed nor deleted.
    QString editRefusal(qint64 id);

    // A new partner in the group, with its profile row.
    PartnerOutcome add(qint64 groupTag, const PartnerFields &fields);
    // New details of a partner, written to the partner row and its profile.
    PartnerOutcome modify(qint64 id, const PartnerFields &fields);

    // The profile class of a partner created under `parentKey`, by its top-level group.
    QString profileClass(const QString &parentKey);

    static const QString Keyword; // a name no row may take

private:
    QString commonRefusal(const PartnerFields &fields);

    Database &m_db;
};

} // namespace ledgora
