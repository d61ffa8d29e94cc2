#pragma once

#include "basedata/CategoryService.h"
#include "basedata/partners/PartnerBook.h"

#include <QString>

namespace ledgora {
class Database;
}

namespace ledgora::cli {

// Finds what a command or a voucher names by id, number or name, the way the windows' pickers offer
// it; what is not found is a refused CliFailure.
class BookLookups {
public:
    struct Subject {
        qint64 id = 0;
        QString name;
    };

    // A partner (never a group) by its partner number, else by its id.
    static PartnerBook::Row partner(Database &db, const QString &reference);
    // A partner group by id; the root tag stands for the top level.
    static qint64 group(Database &db, qint64 id);
    // An account of the account tree ("现金", "银行存款" and what hangs below them) by name, else by id.
    static Subject account(Database &db, const QString &reference);
    // A category that the voucher windows' category picker accepts, by name, else by id.
    static Subject category(Database &db, CategoryService::Kind kind, const QString &reference);
    // A handler of the vouchers' handler list, "<职员编号>-<职员姓名>".
    static QString handler(Database &db, const QString &text);

    static QString unknownAccountText(const QString &reference);
    static QString unknownCategoryText(const QString &reference);
    static QString unknownGroupText(qint64 id);
    static QString unknownHandlerText(const QString &text);
};

} // namespace ledgora::cli
