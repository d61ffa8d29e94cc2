#include "CliContext.h"
#include "CliFailure.h"
#include "CommandLine.h"
#include "Commands.h"
#include "VoucherJson.h"
#include "db/Database.h"
#include "mainwindow/QuickSearch.h"
#include "vouchers/PostingService.h"
#include "vouchers/VoucherStore.h"

#include <QFile>
#include <QJsonArray>
#include <cstdio>

namespace ledgora::cli::commands {

namespace {

// The right the window of the kind needs.
QString rightOf(VoucherKind::Id kind) {
    return VoucherKind::of(kind).right;
}

QByteArray readVoucherFile(const QString &path) {
    QFile file;
    const bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened)
        throw CliFailure::usage(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

struct Prepared {
    Voucher voucher;
    bool confirm = false;
    // No "number" given: posting takes the first free one inside its write.
    PostingService::Numbering numbering = PostingService::Numbering::AsGiven;
};

Prepared prepared(Database &db, const QJsonObject &document) {
    return {VoucherJson::resolve(db, document), VoucherJson::confirms(document),
            document.contains(QStringLiteral("number")) ? PostingService::Numbering::AsGiven
                                                        : PostingService::Numbering::Next};
}

// Shape first (no books needed), then the login and the kind's right, then the lookups.
Prepared prepare(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {}, 1, 1);
    const QJsonObject document = VoucherJson::read(readVoucherFile(line.positional(0)));
    return prepared(context.db(rightOf(VoucherJson::kindOf(document))), document);
}

// Answers the rules' questions as the document says; a "no" remembers what was asked.
PostingService::Confirm answer(bool confirm, QStringList &declined) {
    return [confirm, &declined](const QStringList &lines) {
        if (!confirm)
            declined = lines;
        return confirm;
    };
}

void throwUnlessDone(const PostingResult &result, const QStringList &declined) {
    // A question answered no refuses with its first line, as the window shows it.
    if (result.declined)
        throw CliFailure::refused(declined.value(0));
    throwUnlessOk(result);
}

QJsonObject postOne(CliContext &context, const Prepared &prepared) {
    QStringList declined;
    const PostingResult result =
        PostingService(context.db(), context.session().current(), answer(prepared.confirm, declined))
            .post(prepared.voucher, prepared.numbering);
    throwUnlessDone(result, declined);
    return {{QStringLiteral("id"), result.registerId}, {QStringLiteral("number"), result.number}};
}

} // namespace

QJsonObject post(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {}, 1, 1);
    bool batch = false;
    const QList<QJsonObject> documents = VoucherJson::readBatch(readVoucherFile(line.positional(0)), batch);
    if (!batch) {
        Database &db = context.db(rightOf(VoucherJson::kindOf(documents.first())));
        return postOne(context, prepared(db, documents.first()));
    }
    // Every right first, so that a batch is not cut short by a missing one halfway.
    for (const QJsonObject &document : documents)
        context.require(rightOf(VoucherJson::kindOf(document)));
    // Each voucher is posted in a write of its own; one refused does not stop the others.
    QJsonArray results;
    for (const QJsonObject &document : documents) {
        try {
            results.append(postOne(context, prepared(context.db(), document)));
        } catch (const CliFailure &failure) {
            results.append(QJsonObject{{QStringLiteral("error"), failure.text}});
        }
    }
    return {{QStringLiteral("vouchers"), results}};
}

QJsonObject draft(CliContext &context, const QStringList &words) {
    const Prepared prepared = prepare(context, words);
    QStringList declined;
    const PostingResult result =
        PostingService(context.db(), context.session().current(), answer(prepared.confirm, declined))
            .saveDraft(prepared.voucher, 0);
    throwUnlessDone(result, declined);
    return {{QStringLiteral("id"), result.registerId}, {QStringLiteral("number"), result.number}};
}

QJsonObject reverse(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {}, 1, 1);
    Database &db = context.db();
    const QuickSearch::DocumentResult found = QuickSearch::document(db, line.positional(0));
    if (found.outcome == QuickSearch::Outcome::EmptyBox)
        throw CliFailure::refused(found.hint.trimmed());
    if (found.outcome == QuickSearch::Outcome::NotFound)
        throw CliFailure::refused(found.message);
    const std::optional<StoredVoucher> stored = VoucherStore::loadPosted(db, found.number);
    if (!stored)
        throw CliFailure::refused(PostingService::NotReversibleText);
    context.require(rightOf(stored->voucher.kind));
    // The window shows the stored voucher and hands it over as it shows it.
    QStringList declined;
    const PostingResult result = PostingService(db, context.session().current(), answer(false, declined))
                                     .reverse(found.number, stored->voucher);
    throwUnlessDone(result, declined);
    return {{QStringLiteral("id"), result.registerId}, {QStringLiteral("number"), result.number}};
}

} // namespace ledgora::cli::commands
