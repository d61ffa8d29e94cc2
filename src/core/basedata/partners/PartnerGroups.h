#pragma once

#include "PartnerOutcome.h"

#include <QList>
#include <QString>

namespace ledgora {

class Database;

// Partner groups (`customer_wldw` rows whose `pro` is "class"), deleting whole branches and moving
// partners between groups. Every operation throws DbError when the engine fails; nothing is then
// left half-written.
class PartnerGroups {
public:
    // Where a rename comes from: the partner list or the group tree (their duplicate texts differ).
    enum class From { List, Tree };

    explicit PartnerGroups(Database &db) : m_db(db) {}

    // A new group in the group `parentTag` (the root tag for the top level).
    PartnerOutcome add(qint64 parentTag, const QString &name);
    PartnerOutcome rename(qint64 id, const QString &name, From from);
    // Deletes a partner, or a group with every group and partner below it and their profiles;
    // refused as a whole while any partner of the branch has a balance.
    PartnerOutcome remove(qint64 id);
    // Puts the partners into the group `targetTag`; their profiles get the class "other".
    PartnerOutcome move(const QList<qint64> &partnerIds, qint64 targetTag);

    // The row and everything below it, depth first: the row, its partners, then each sub-group
    // followed by its own content.
    QList<qint64> branch(qint64 id);

private:
    QString nameRefusal(const QString &name);

    Database &m_db;
};

} // namespace ledgora
