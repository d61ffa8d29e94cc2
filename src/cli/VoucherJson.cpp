/*
 * Turns voucher JSON into Voucher objects in two stages. read and readBatch parse the bytes,
 * refuse unpaired UTF-16 escapes and run checked on each document. checked tests shape only: known
 * fields, value types, what the kind allows, the line count and the amount texts, with no books
 * needed. resolve then uses the database: it fills in the date and number, looks up the partner,
 * handler, accounts and categories by reference, and stores amounts in their shortest text.
 * resolve relies on checked having run first, since it reads fields without testing their types
 * again.
 */
#include "VoucherJson.h"

#include "BookLookups.h"
#include "CliFailure.h"
#include "CommandLine.h"
#include "platform/AppClock.h"
#include "vouchers/DocumentNumbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

namespace ledgora::cli {

namespace {

// Every shape failure is a usage failure prefixed with "voucher JSON: ", which readBatch relies on
// when it inserts an entry number.
CliFailure bad(const QString &text) {
    return CliFailure::usage(QStringLiteral("voucher JSON: ") + text);
}

void checkKeys(const QJsonObject &object, const QStringList &allowed, const QString &where) {
    for (const QString &key : object.keys()) {
        if (!allowed.contains(key))
            throw bad(QStringLiteral("unknown field \"%1\"%2").arg(key, where));
    }
}

void checkString(const QJsonObject &object, const QString &key, const QString &where) {
    if (object.contains(key) && !object.value(key).isString())
        throw bad(QStringLiteral("\"%1\"%2 must be a string").arg(key, where));
}

// An amount as the window's amount box could hold it, digits with at most one "." and two decimals,
// in its shortest text ("12." is "12", ".5" is "0.5"); blanks, a sign or a third decimal are malformed.
// Text that is no number at all stays as typed, for the posting rules to refuse with its line number.
QString storedAmount(const QString &typed, const QString &key, const QString &where) {
    // CommandLine::checkDecimals receives a label naming the field and its place, for use in its
    // message.
    CommandLine::checkDecimals(typed, QStringLiteral("voucher JSON: \"%1\"%2").arg(key, where));
    // Empty text skips the parse and is returned unchanged, as is text that Money cannot parse.
    const std::optional<Money> amount = typed.isEmpty() ? std::nullopt : Money::parse(typed);
    if (!amount)
        return typed;
    static const QRegularExpression plain(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    // Only text that parses as money reaches this test. Text holding anything besides digits and
    // one dot, such as a sign or spaces, is refused here, while "12." passes.
    if (!plain.match(typed).hasMatch())
        throw bad(QStringLiteral("\"%1\"%2: \"%3\" must be digits with at most one \".\", such as \"1250.5\"")
                      .arg(key, where, typed));
    return amount->toShortest();
}

// Amounts travel as decimal text so that no binary fraction ever touches them.
void checkAmount(const QJsonObject &object, const QString &key, const QString &where) {
    if (!object.contains(key))
        return;
    const QJsonValue value = object.value(key);
    // A JSON number is refused even when it is whole, such as 12 instead of "12".
    if (!value.isString())
        throw bad(QStringLiteral("\"%1\"%2 must be a decimal string such as \"1250.5\"").arg(key, where));
    storedAmount(value.toString(), key, where);
}

// The parser silently replaces an escaped UTF-16 half that lacks its other half, so such a text would
// be stored other than as sent: it is refused. `bytes` is well-formed JSON, so every backslash begins
// an escape inside a string.
void checkSurrogates(const QByteArray &bytes) {
    const auto half = [&bytes](qsizetype at) -> int {
        if (at + 6 > bytes.size() || bytes.at(at) != '\\' || bytes.at(at + 1) != 'u')
            return 0;
        bool ok = false;
        const uint unit = bytes.mid(at + 2, 4).toUInt(&ok, 16);
        if (!ok || unit < 0xD800 || unit > 0xDFFF)
            return 0;
        return unit < 0xDC00 ? 1 : 2; // 1 leads a pair, 2 ends one
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) != '\\')
            continue;
        const int kind = half(i);
        // A leading half directly followed by a trailing one is a valid pair. i += 11 plus the
        // loop's ++i lands just past the second escape.
        if (kind == 1 && half(i + 6) == 2) {
            i += 11;
            continue;
        }
        // Any surrogate escape left over is refused with its text and byte offset: a lone leading
        // half, a lone trailing half, or two leading halves in a row.
        if (kind != 0)
            throw bad(QStringLiteral("\"%1\" at offset %2 is half of a UTF-16 pair")
                          .arg(QString::fromLatin1(bytes.mid(i, 6)))
                          .arg(i));
        ++i; // the escaped character
    }
}

void checkReference(const QJsonObject &object, const QString &key, const QString &where) {
    if (!object.contains(key))
        return;
    const QJsonValue value = object.value(key);
    // A number counts only when it is whole. 7 passes, while 7.5 fails because toInteger gives 0
    // for a fraction and 7.5 differs from 0.
    const bool whole = value.isDouble() && value.toDouble() == static_cast<double>(value.toInteger());
    if (!value.isString() && !whole)
        throw bad(QStringLiteral("\"%1\"%2 must be an id or a name").arg(key, where));
}

QString referenceText(const QJsonValue &value) {
    // A numeric reference becomes its decimal text, so 7 is looked up as "7".
    return value.isString() ? value.toString() : QString::number(value.toInteger());
}

const VoucherKind &kindInfo(const QJsonObject &document) {
    // A "kind" that matches none of the known type values is refused with the full list of names.
    const VoucherKind *kind = VoucherKind::byTypeValue(document.value(QStringLiteral("kind")).toString());
    if (!kind)
        throw bad(QStringLiteral("\"kind\" must be one of ") +
                  VoucherJson::kindNames().join(QStringLiteral(", ")));
    return *kind;
}

void checkLines(const QJsonObject &document, const VoucherKind &kind) {
    if (!document.contains(QStringLiteral("lines")))
        return;
    if (!document.value(QStringLiteral("lines")).isArray())
        throw bad(QStringLiteral("\"lines\" must be an array"));
    const QJsonArray lines = document.value(QStringLiteral("lines")).toArray();
    // The count is checked before any line is looked at, so an oversized array fails at once.
    if (lines.size() > VoucherJson::MaxLines)
        throw bad(QStringLiteral("at most %1 lines").arg(VoucherJson::MaxLines));
    // Paired kinds take from and to accounts as strings; the other kinds take one subject, which
    // may be an id number or a name.
    const bool paired = kind.hasPairedLines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString where = QStringLiteral(" of line %1").arg(i + 1);
        if (!lines.at(i).isObject())
            throw bad(QStringLiteral("line %1 must be an object").arg(i + 1));
        const QJsonObject line = lines.at(i).toObject();
        if (paired) {
            checkKeys(line,
                      {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("amount"),
                       QStringLiteral("remark")},
                      where);
            checkString(line, QStringLiteral("from"), where);
            checkString(line, QStringLiteral("to"), where);
        } else {
            checkKeys(line, {QStringLiteral("subject"), QStringLiteral("amount"), QStringLiteral("remark")},
                      where);
            checkReference(line, QStringLiteral("subject"), where);
        }
        checkAmount(line, QStringLiteral("amount"), where);
        checkString(line, QStringLiteral("remark"), where);
    }
}

void checkSettlement(const QJsonObject &document, const VoucherKind &kind) {
    if (!document.contains(QStringLiteral("settlement")))
        return;
    // A settlement on a kind without one is refused before its shape is checked.
    if (!kind.hasSettlement())
        throw bad(QStringLiteral("a %1 has no \"settlement\"").arg(kind.typeValue));
    if (!document.value(QStringLiteral("settlement")).isObject())
        throw bad(QStringLiteral("\"settlement\" must be an object"));
    const QJsonObject settlement = document.value(QStringLiteral("settlement")).toObject();
    const QString where = QStringLiteral(" of the settlement");
    checkKeys(settlement, {QStringLiteral("account"), QStringLiteral("amount")}, where);
    checkString(settlement, QStringLiteral("account"), where);
    checkAmount(settlement, QStringLiteral("amount"), where);
}

QString text(const QJsonObject &object, const char *key) {
    return object.value(QLatin1String(key)).toString();
}

// A blank name is left blank, so the posting rules name what is missing as the window would.
bool filled(const QJsonObject &object, const char *key) {
    const QJsonValue value = object.value(QLatin1String(key));
    // A number always counts as filled, while a string must hold more than blanks. Anything else,
    // such as null or true, counts as blank.
    return value.isDouble() || !value.toString().trimmed().isEmpty();
}

} // namespace

// The names come in the order VoucherKind::all gives them and are used in the refusal for an
// unknown kind.
QStringList VoucherJson::kindNames() {
    QStringList names;
    for (const VoucherKind &kind : VoucherKind::all())
        names.append(kind.typeValue);
    return names;
}

namespace {

QJsonValue parse(const QByteArray &bytes) {
    QJsonParseError error;
    // Parse errors are reported with Qt's message and byte offset. The surrogate check runs only
    // on JSON that parsed, since it relies on well-formed escapes.
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw bad(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    checkSurrogates(bytes);
    if (parsed.isArray())
        return parsed.array();
    // Anything other than an array or an object becomes a null value, which checked refuses as not
    // an object.
    return parsed.isObject() ? QJsonValue(parsed.object()) : QJsonValue();
}

QJsonObject checked(const QJsonValue &value) {
    if (!value.isObject())
        throw bad(QStringLiteral("the document must be an object"));
    const QJsonObject document = value.toObject();
    checkKeys(document,
              {QStringLiteral("kind"), QStringLiteral("date"), QStringLiteral("number"),
               QStringLiteral("partner"), QStringLiteral("handler"), QStringLiteral("note"),
               QStringLiteral("summary"), QStringLiteral("lines"), QStringLiteral("settlement"),
               QStringLiteral("confirm")},
              QString());
    // The kind is resolved before the checks that depend on it: partner, lines and settlement.
    const VoucherKind &kind = kindInfo(document);
    for (const char *key : {"date", "number", "handler", "note", "summary"})
        checkString(document, QLatin1String(key), QString());
    if (document.contains(QStringLiteral("partner")) && !kind.hasPartner())
        throw bad(QStringLiteral("a %1 has no \"partner\"").arg(kind.typeValue));
    checkReference(document, QStringLiteral("partner"), QString());
    // confirm must be a JSON boolean, so "true" written as a string is refused.
    if (document.contains(QStringLiteral("confirm")) && !document.value(QStringLiteral("confirm")).isBool())
        throw bad(QStringLiteral("\"confirm\" must be true or false"));
    checkLines(document, kind);
    checkSettlement(document, kind);
    return document;
}

} // namespace

QJsonObject VoucherJson::read(const QByteArray &bytes) {
    const QJsonValue parsed = parse(bytes);
    // A single-voucher command refuses an array with the same message as any other non-object.
    if (parsed.isArray())
        throw bad(QStringLiteral("the document must be an object"));
    return checked(parsed);
}

QList<QJsonObject> VoucherJson::readBatch(const QByteArray &bytes, bool &batch) {
    const QJsonValue parsed = parse(bytes);
    // batch tells whether the top level was an array, so a one-element array is still a batch; an
    // empty array gives no documents.
    batch = parsed.isArray();
    if (!batch)
        return {checked(parsed)};
    QList<QJsonObject> documents;
    const QJsonArray entries = parsed.toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        try {
            // Entries are checked in order, and the first bad one stops the whole batch.
            documents.append(checked(entries.at(i)));
        } catch (CliFailure &failure) {
            const QString prefix = QStringLiteral("voucher JSON: ");
            // The entry number goes after the prefix: in entry 2, "voucher JSON: unknown field…"
            // becomes "voucher JSON: entry 2: unknown field…". A message without the prefix gets
            // the entry number at its start.
            failure.text.insert(failure.text.startsWith(prefix) ? prefix.size() : 0,
                                QStringLiteral("entry %1: ").arg(i + 1));
            throw;
        }
    }
    return documents;
}

VoucherKind::Id VoucherJson::kindOf(const QJsonObject &document) {
    return kindInfo(document).id;
}

bool VoucherJson::confirms(const QJsonObject &document) {
    // An absent confirm means false, so posting answers no to the rules' questions.
    return document.value(QStringLiteral("confirm")).toBool(false);
}

Voucher VoucherJson::resolve(Database &db, const QJsonObject &document) {
    const VoucherKind &kind = kindInfo(document);
    Voucher v;
    v.kind = kind.id;
    // An absent date is today's, as a new voucher window starts; a malformed one is the rules' to refuse.
    v.date = document.contains(QStringLiteral("date"))
                 ? QDate::fromString(text(document, "date"), Qt::ISODate)
                 : AppClock::today();
    // A given number is trimmed, limited to DocumentNumbers::MaxTypedLength characters and
    // normalised. Without one, the kind's next number is taken for today's date, not the voucher's
    // date.
    if (document.contains(QStringLiteral("number"))) {
        const QString typed = text(document, "number").trimmed();
        if (typed.size() > DocumentNumbers::MaxTypedLength)
            throw bad(QStringLiteral("\"number\" has more than %1 characters")
                          .arg(DocumentNumbers::MaxTypedLength));
        v.number = DocumentNumbers::normalise(typed);
    } else {
        v.number = DocumentNumbers::next(db, kind.id, AppClock::today());
    }
    if (document.contains(QStringLiteral("partner"))) {
        const PartnerBook::Row partner =
            BookLookups::partner(db, referenceText(document.value(QStringLiteral("partner"))));
        v.partnerId = QString::number(partner.id);
        v.partnerName = partner.fields.name;
    }
    // The handler is always passed to BookLookups::handler, even when the field is absent.
    v.handler = BookLookups::handler(db, text(document, "handler"));
    v.summaryText = text(document, "summary");
    v.note = text(document, "note");

    const QJsonArray lines = document.value(QStringLiteral("lines")).toArray();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QJsonObject object = lines.at(i).toObject();
        VoucherLine line;
        // gridLine numbers the lines from 1, matching the line numbers used in messages.
        line.gridLine = static_cast<int>(i) + 1;
        // Amounts are normalised again here, since checkAmount only tested them. A missing amount
        // gives empty text, which is kept as it is.
        line.amountText = storedAmount(text(object, "amount"), QStringLiteral("amount"),
                                       QStringLiteral(" of line %1").arg(i + 1));
        line.remark = text(object, "remark");
        if (kind.hasPairedLines()) {
            // from fills the line's subject and to fills its paired account. A blank side is left
            // empty for the posting rules to name.
            if (filled(object, "from")) {
                const BookLookups::Subject from = BookLookups::account(db, text(object, "from"));
                line.subjectId = QString::number(from.id);
                line.subjectName = from.name;
            }
            if (filled(object, "to")) {
                const BookLookups::Subject to = BookLookups::account(db, text(object, "to"));
                line.pairedAccountId = QString::number(to.id);
                line.pairedAccount = to.name;
            }
        } else if (filled(object, "subject")) {
            const QString reference = referenceText(object.value(QStringLiteral("subject")));
            // The kind's line type picks the lookup: an account, or else an income or an expense
            // category.
            const BookLookups::Subject subject =
                kind.lines == VoucherKind::Lines::Accounts
                    ? BookLookups::account(db, reference)
                    : BookLookups::category(db,
                                            kind.lines == VoucherKind::Lines::IncomeCategories
                                                ? CategoryService::Kind::Income
                                                : CategoryService::Kind::Expense,
                                            reference);
            line.subjectId = QString::number(subject.id);
            line.subjectName = subject.name;
        }
        v.lines.append(line);
    }

    // Without a settlement object, the account stays empty and the amount starts at "0.00".
    if (kind.hasSettlement()) {
        const QJsonObject settlement = document.value(QStringLiteral("settlement")).toObject();
        if (filled(settlement, "account")) {
            const BookLookups::Subject account = BookLookups::account(db, text(settlement, "account"));
            v.settlementAccountId = QString::number(account.id);
            v.settlementAccount = account.name;
        }
        // The window's amount box starts at zero.
        v.settlementAmountText = settlement.contains(QStringLiteral("amount"))
                                     ? storedAmount(text(settlement, "amount"), QStringLiteral("amount"),
                                                    QStringLiteral(" of the settlement"))
                                     : QStringLiteral("0.00");
    }
    return v;
}

} // namespace ledgora::cli
