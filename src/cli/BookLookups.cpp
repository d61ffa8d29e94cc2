/*
 * Resolves the references that commands type into records of the books: partners, partner groups,
 * accounts, categories and handlers. For accounts and categories a name is tried before a numeric
 * id. Every miss becomes a refused CliFailure whose text names what was typed.
 */
#include "BookLookups.h"

#include "CliFailure.h"
#include "basedata/SubjectTree.h"
#include "basedata/partners/PartnerTreeKeys.h"
#include "basedata/staff/StaffService.h"
#include "mainwindow/QuickSearch.h"

namespace ledgora::cli {

namespace {

// Surrounding spaces are ignored. Anything that is not a whole 64-bit integer, such as "12a",
// yields no id.
std::optional<qint64> idIn(const QString &reference) {
    bool ok = false;
    const qint64 id = reference.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// A name match wins over an id, so a subject named "7" is found before the subject whose id is 7.
const SubjectNode *byNameOrId(const SubjectTree &tree, const QString &reference) {
    if (const SubjectNode *node = tree.findByName(reference))
        return node;
    const std::optional<qint64> id = idIn(reference);
    return id ? tree.find(*id) : nullptr;
}

} // namespace

PartnerBook::Row BookLookups::partner(Database &db, const QString &reference) {
    PartnerBook book(db);
    const QuickSearch::PartnerResult found = QuickSearch::partner(db, reference);
    // The quick search hit is used only if its row can still be read.
    if (found.outcome == QuickSearch::Outcome::Found) {
        if (const std::optional<PartnerBook::Row> row = book.read(found.id))
            return *row;
    }
    // The fallback treats the reference as an id and accepts it only when the row exists and is
    // not a group.
    if (const std::optional<qint64> id = idIn(reference)) {
        const std::optional<PartnerBook::Row> row = book.read(*id);
        if (row && !row->isGroup())
            return *row;
    }
    // An empty search box reports the search's hint, otherwise its message. A failed id fallback
    // adds no text of its own.
    throw CliFailure::refused(found.outcome == QuickSearch::Outcome::EmptyBox ? found.hint.trimmed()
                                                                              : found.message);
}

qint64 BookLookups::group(Database &db, qint64 id) {
    // The root tag is not a stored row, so it passes without a read.
    if (id == PartnerTreeKeys::Root)
        return id;
    const std::optional<PartnerBook::Row> row = PartnerBook(db).read(id);
    if (!row || !row->isGroup())
        throw CliFailure::refused(unknownGroupText(id));
    return id;
}

BookLookups::Subject BookLookups::account(Database &db, const QString &reference) {
    const SubjectTree tree = SubjectTree::accounts(db);
    const SubjectNode *node = byNameOrId(tree, reference);
    if (!node)
        throw CliFailure::refused(unknownAccountText(reference));
    return {node->id, node->name};
}

BookLookups::Subject BookLookups::category(Database &db, CategoryService::Kind kind,
                                           const QString &reference) {
    CategoryService categories(db, kind);
    const SubjectTree tree = categories.tree();
    const SubjectNode *node = byNameOrId(tree, reference);
    if (!node)
        throw CliFailure::refused(unknownCategoryText(reference));
    // Being in the tree is not enough. checkPick applies the category picker's rule, and its
    // refusal text is thrown unchanged.
    if (const QString refusal = categories.checkPick(node->id); !refusal.isEmpty())
        throw CliFailure::refused(refusal);
    return {node->id, node->name};
}

QString BookLookups::handler(Database &db, const QString &text) {
    if (text.trimmed().isEmpty())
        return text; // posting names the missing handler itself
    // Both matching and the returned value use the trimmed text, so surrounding spaces never reach
    // the voucher.
    if (!StaffService(db).handlerTexts().contains(text.trimmed()))
        throw CliFailure::refused(unknownHandlerText(text));
    return text.trimmed();
}

QString BookLookups::unknownAccountText(const QString &reference) {
    return QStringLiteral("没有找到相应的帐户：") + reference;
}

QString BookLookups::unknownCategoryText(const QString &reference) {
    return QStringLiteral("没有找到相应的类别：") + reference;
}

QString BookLookups::unknownGroupText(qint64 id) {
    return QStringLiteral("没有找到相应的往来单位分类：") + QString::number(id);
}

QString BookLookups::unknownHandlerText(const QString &text) {
    return QStringLiteral("没有找到相应的经手人：") + text;
}

} // namespace ledgora::cli
