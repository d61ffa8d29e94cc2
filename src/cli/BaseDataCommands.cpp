/*
 * Adds base records from the command line: income or expense categories, partners, partner groups
 * and staff members. Each command parses its options, opens the main database under the right that
 * guards that kind of record, and fills the record from the options. The matching service then
 * adds it. Refusals and engine failures are thrown through throwUnlessOk, and the reply carries
 * the new id or number.
 */
#include "BookLookups.h"
#include "CliContext.h"
#include "CliFailure.h"
#include "CommandLine.h"
#include "Commands.h"
#include "auth/Rights.h"
#include "basedata/partners/PartnerGroups.h"
#include "basedata/partners/PartnerNumbers.h"
#include "basedata/partners/PartnerTreeKeys.h"
#include "basedata/staff/StaffService.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QJsonArray>

namespace ledgora::cli::commands {

QJsonObject categoryAdd(CliContext &context, const QStringList &words) {
    // No positional words are accepted. --parent and --name must be present, and --memo may be
    // left out.
    const CommandLine line = CommandLine::parse(
        words, {QStringLiteral("parent"), QStringLiteral("name"), QStringLiteral("memo")}, 0, 0);
    const qint64 parent =
        CommandLine::parseId(line.required(QStringLiteral("parent")), QStringLiteral("--parent"));
    const QString name = line.required(QStringLiteral("name"));
    Database &db = context.db(QString::fromUtf8(Rights::Categories));
    // The parent decides the tree; a parent in neither is refused by the expense tree's own check.
    const bool income = CategoryService(db, CategoryService::Kind::Income).tree().find(parent) != nullptr;
    CategoryService categories(db, income ? CategoryService::Kind::Income : CategoryService::Kind::Expense);
    // add performs its own checks on the parent and the name. Its refusal becomes exit 1 through
    // throwUnlessOk.
    const CategoryService::Result result = categories.add(parent, name, line.value(QStringLiteral("memo")));
    throwUnlessOk(result);
    return {{QStringLiteral("id"), result.id}};
}

QJsonObject partnerAdd(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(
        words,
        {QStringLiteral("name"), QStringLiteral("contact"), QStringLiteral("number"), QStringLiteral("group"),
         QStringLiteral("phone"), QStringLiteral("sex"), QStringLiteral("tax-number"),
         QStringLiteral("bank-account"), QStringLiteral("address"), QStringLiteral("memo")},
        0, 0);
    PartnerFields fields;
    fields.name = line.required(QStringLiteral("name"));
    fields.contact = line.required(QStringLiteral("contact"));
    fields.sex = line.value(QStringLiteral("sex"));
    // An absent or empty --sex leaves the field unset. Any other value must be exactly one of the
    // two listed characters, else it is a usage failure (exit 2).
    if (!fields.sex.isEmpty() && fields.sex != QStringLiteral("男") && fields.sex != QStringLiteral("女"))
        throw CliFailure::usage(QStringLiteral("--sex: 男 or 女"));
    fields.phone = line.value(QStringLiteral("phone"));
    fields.taxNumber = line.value(QStringLiteral("tax-number"));
    fields.bankAccount = line.value(QStringLiteral("bank-account"));
    fields.address = line.value(QStringLiteral("address"));
    fields.description = line.value(QStringLiteral("memo"));
    // Without --group the partner goes to the top level. A given id must name an existing group,
    // which BookLookups::group checks before anything is written.
    const qint64 groupId = line.id(QStringLiteral("group"), PartnerTreeKeys::Root);
    Database &db = context.db(QString::fromUtf8(Rights::Partners));
    const qint64 group = BookLookups::group(db, groupId);
    // An explicit --number is used as typed. Otherwise one is generated from the database, and
    // that number is what the reply reports.
    fields.number = line.has(QStringLiteral("number")) ? line.value(QStringLiteral("number"))
                                                       : PartnerNumbers::generate(db);
    PartnerBook book(db);
    // The partner dialog's own validation runs before add, so its refusal text is reported and
    // nothing is written.
    if (const QString refusal = book.dialogRefusal(fields, true); !refusal.isEmpty())
        throw CliFailure::refused(refusal);
    const PartnerOutcome made = book.add(group, fields);
    throwUnlessOk(made);
    return {{QStringLiteral("id"), made.id}, {QStringLiteral("number"), fields.number}};
}

QJsonObject groupAdd(CliContext &context, const QStringList &words) {
    const CommandLine line =
        CommandLine::parse(words, {QStringLiteral("name"), QStringLiteral("parent")}, 0, 0);
    const QString name = line.required(QStringLiteral("name"));
    // An omitted --parent means the top level. Otherwise the parent must be an existing group.
    const qint64 parentId = line.id(QStringLiteral("parent"), PartnerTreeKeys::Root);
    Database &db = context.db(QString::fromUtf8(Rights::Partners));
    const qint64 parent = BookLookups::group(db, parentId);
    const PartnerOutcome made = PartnerGroups(db).add(parent, name);
    throwUnlessOk(made);
    return {{QStringLiteral("id"), made.id}};
}

QJsonObject staffAdd(CliContext &context, const QStringList &words) {
    const CommandLine line =
        CommandLine::parse(words,
                           {QStringLiteral("name"), QStringLiteral("number"), QStringLiteral("rights"),
                            QStringLiteral("phone"), QStringLiteral("department"), QStringLiteral("address"),
                            QStringLiteral("bank-account"), QStringLiteral("memo")},
                           0, 0);
    StaffMember member;
    member.name = line.required(QStringLiteral("name"));
    member.phone = line.value(QStringLiteral("phone"));
    member.department = line.value(QStringLiteral("department"));
    member.address = line.value(QStringLiteral("address"));
    member.bankAccount = line.value(QStringLiteral("bank-account"));
    member.memo = line.value(QStringLiteral("memo"));
    // --rights is a comma list whose empty pieces are dropped and whose pieces are trimmed, so
    // "a,,b " gives ["a", "b"].
    QStringList rights = line.value(QStringLiteral("rights")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &right : rights)
        right = right.trimmed();
    // openBooks is used rather than db because the default staff password comes from the books'
    // config.
    Books &books = context.openBooks(QString::fromUtf8(Rights::Staff));
    Database &db = books.db();
    StaffService staff(db, &context.session());
    member.number =
        line.has(QStringLiteral("number")) ? line.value(QStringLiteral("number")) : staff.drawNumber();

    // The member and every tick stand or fall together.
    Transaction tx(db);
    throwUnlessOk(staff.add(member, books.config().defaultStaffPassword()));
    // Rights are granted under the number in its normalized form, which is the form the service
    // stored.
    const QString number = StaffService::normalized(member).number;
    for (const QString &right : rights)
        throwUnlessOk(staff.setRight(number, right, true));
    tx.commit();
    // The rights in the reply are read back from the staff service, not echoed from --rights.
    return {{QStringLiteral("number"), number},
            {QStringLiteral("name"), StaffService::normalized(member).name},
            {QStringLiteral("rights"), QJsonArray::fromStringList(staff.grantedRights(number))}};
}

} // namespace ledgora::cli::commands
