#include "BookState.h"

#include "db/Database.h"
#include "db/SettingsStore.h"

namespace ledgora {

bool BookState::inUse() const {
    return SettingsStore(m_db).booksInUse();
}

QDate BookState::periodStart(const QDate &today) const {
    return SettingsStore(m_db).periodStart(today);
}

QDate BookState::lastSettlementEnd() const {
    const QVariant end =
        m_db.scalar(QStringLiteral("SELECT ienddate FROM customer_yjlist ORDER BY 编号 DESC LIMIT 1"));
    if (end.isNull())
        return noSettlementDate();
    QDate date = QDate::fromString(end.toString(), Qt::ISODate);
    if (!date.isValid())
        date = SettingsStore::parseDate(end.toString());
    // A settlement row always carries its end date; one that cannot be read counts as none.
    return date.isValid() ? date : noSettlementDate();
}

QDate BookState::openingDate() const {
    return SettingsStore(m_db).date(QStringLiteral("opendate"));
}

int BookState::monthEndCount() const {
    return SettingsStore(m_db).value(QStringLiteral("jccount")).trimmed().toInt();
}

QString BookState::keptCategoryId() const {
    const QString id = SettingsStore(m_db).value(QStringLiteral("kjkmID_yhje")).trimmed();
    return id.isEmpty() ? QString::fromLatin1(DefaultKeptCategoryId) : id;
}

QString BookState::companyName() const {
    return m_db
        .scalar(QStringLiteral("SELECT cval FROM customer_coinfo WHERE cname=? LIMIT 1"),
                {QStringLiteral("公司名称")})
        .toString();
}

QString BookState::receivableLimit() const {
    return SettingsStore(m_db).value(QStringLiteral("ysksx"));
}

QString BookState::payableLimit() const {
    return SettingsStore(m_db).value(QStringLiteral("yfksx"));
}

} // namespace ledgora
