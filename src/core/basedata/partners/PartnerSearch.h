#pragma once

#include <QString>
#include <vector>

namespace ledgora {

class Database;

// Finds partners by their whole number, or by fragments of their details.
class PartnerSearch {
public:
    struct Hit {
        qint64 id = 0;
        QString number; // 简称
        QString name;
        QString contact;
        QString phone;
        QString address;
        QString parentId;
    };

    // Fragments of the combined search; empty ones take no part.
    struct Criteria {
        QString phone;
        QString contact;
        QString name;
        QString bankAccount;
        QString address;
    };

    struct Result {
        QString message; // the refusal or "nothing found" text; empty when there are hits
        std::vector<Hit> hits;

        bool ok() const { return message.isEmpty(); }
        int count() const { return static_cast<int>(hits.size()); }
    };

    // Every row (groups included) whose number is exactly `number`. Throws DbError.
    static Result exact(Database &db, const QString &number);
    // Partners whose details contain every non-empty fragment, taken literally; all partners
    // when every fragment is empty. Throws DbError.
    static Result combined(Database &db, const Criteria &criteria);

    // A LIKE pattern that finds `text` anywhere, its `%`, `_` and `\` escaped with `\`.
    static QString containsPattern(const QString &text);
};

} // namespace ledgora
