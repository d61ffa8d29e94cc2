#pragma once

#include "vouchers/Voucher.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

namespace ledgora {
class Database;
}

namespace ledgora::cli {

// A voucher handed over as JSON: first its shape (a usage CliFailure when malformed), then its names
// and numbers looked up in the books the way the voucher window fills itself.
class VoucherJson {
public:
    static constexpr int MaxLines = 15; // the voucher grid's lines

    // The document of `bytes` with every field checked for its JSON type.
    static QJsonObject read(const QByteArray &bytes);
    // One voucher, or an array of them (`batch`), each checked as read() checks one.
    static QList<QJsonObject> readBatch(const QByteArray &bytes, bool &batch);
    static VoucherKind::Id kindOf(const QJsonObject &document);
    // Partner, subjects, accounts and handler found in the books; a fresh number when none is given
    // (a posting takes it again inside its write).
    static Voucher resolve(Database &db, const QJsonObject &document);
    static bool confirms(const QJsonObject &document);

    // The kinds' `单据类型` texts, as the "kind" field takes them.
    static QStringList kindNames();
};

} // namespace ledgora::cli
