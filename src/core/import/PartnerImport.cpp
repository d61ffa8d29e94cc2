#include "PartnerImport.h"

#include "SheetError.h"
#include "SheetReader.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/AppClock.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <array>

namespace ledgora {

namespace {

enum Field { Number, Contact, Name, Sex, TaxNumber, BankAccount, Address, Phone, Description, FieldCount };

struct Heading {
    const char16_t *text;
    bool required;
};

// The headings the sheet's first row may hold, in the order their columns are written.
const std::array<Heading, FieldCount> Headings{{{u"编号", true},
                                                {u"客户名称", true},
                                                {u"单位名称", true},
                                                {u"性别", false},
                                                {u"税号", false},
                                                {u"银行帐号", false},
                                                {u"单位地址", false},
                                                {u"办公电话", false},
                                                {u"描述信息", false}}};

const QString PartnerInsert = QStringLiteral("INSERT INTO customer_wldw (简称, 联系人, 单位名称, 税号, "
                                             "银行帐号, 联系地址, 联系电话, 备注, parentid, sys, pro) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'mother', '0', 'det')");
const QString ProfileInsert = QStringLiteral(
    "INSERT INTO Temployee (FSerialNo, FLinkman, FClientName, Fsex, FtaxNO, FBankNO, FCompanyAdd, "
    "FCompanyTel, FBewrite, Fcalltime, FCreatetime, FBirthday, selfid, parentid, sys, pro, FFlag, Fint, "
    "khflag, FClientClass, FNY, FDegree) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'mother', '0', 'det', 'Y', '2', 'excess', 'other', "
    "'否', '请选择')");

// The numbers of one table, loaded once; a number taken gets "_" appended until it is free, at most
// PartnerImport::MaxUnderscores of them.
class UniqueNumbers {
public:
    UniqueNumbers(Database &db, const QString &sql) {
        Statement st(db, sql);
        while (st.next())
            m_taken.insert(st.text(0));
    }

    // The number as it would be taken; empty when even the last "_" allowed leaves it taken.
    QString firstFree(const QString &number) const {
        // Every number handed out for this one before is taken still: go on from the last.
        QString candidate = m_last.value(number, number);
        while (m_taken.contains(candidate)) {
            if (candidate.size() >= number.size() + PartnerImport::MaxUnderscores)
                return {};
            candidate += QLatin1Char('_');
        }
        return candidate;
    }

    void take(const QString &number, const QString &free) {
        m_taken.insert(free);
        m_last.insert(number, free);
    }

private:
    QSet<QString> m_taken;
    QHash<QString, QString> m_last;
};

// For each heading, its column: the last one in the first row whose text is the heading; -1 when none.
std::array<int, FieldCount> headingColumns(const SheetGrid &sheet) {
    std::array<int, FieldCount> columns;
    columns.fill(-1);
    if (sheet.rowCount() == 0)
        return columns;
    const QStringList &first = sheet.row(0);
    for (int f = 0; f < FieldCount; ++f)
        for (int c = 0; c < first.size(); ++c)
            if (first.at(c).trimmed() == QStringView(Headings[static_cast<size_t>(f)].text))
                columns[static_cast<size_t>(f)] = c;
    return columns;
}

// True for text that holds a character no partner's field should: a C0 or C1 control character (tab
// and line breaks are allowed where `breaks` says so), or half of a UTF-16 pair standing alone.
bool holdsControlCharacters(QStringView text, bool breaks) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20) {
            if (!breaks || (c != u'\t' && c != u'\n' && c != u'\r'))
                return true;
        } else if (c == 0x7F || (c >= 0x80 && c <= 0x9F)) {
            return true;
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate())
                return true;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return true;
        }
    }
    return false;
}

// True for a long number that a spreadsheet program kept as a number and shows in scientific form:
// "6.22202020011223E+18" for a 19-digit bank account, "6.22202E+11" for a 12-digit one saved as .csv in
// the general format (which shows 11 digits at most whole). The digits it does not show are gone.
bool lostDigits(const QString &text) {
    static const QRegularExpression scientific(QStringLiteral("^[+-]?\\d(?:\\.(\\d+))?E\\+?(\\d{1,4})$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = scientific.match(text);
    if (!m.hasMatch())
        return false;
    const int shown = 1 + static_cast<int>(m.capturedLength(1));
    const int exponent = m.capturedView(2).toInt();
    return exponent >= 11 && exponent >= shown;
}

QString sexOf(const QString &cell) {
    return cell.contains(QStringLiteral("女")) ? QStringLiteral("女") : QStringLiteral("男");
}

} // namespace

const QString PartnerImport::Done = QStringLiteral("导入已完成");
const QString PartnerImport::MissingHeading =
    QStringLiteral("缺少必填项，Excel导入不能完成，请检查必填项是否完整");

QString PartnerImport::incompleteMessage(int record) {
    return QStringLiteral("第%1条记录必填项填写不完整，Excel导入将跳过这条记录。").arg(record);
}

QString PartnerImport::controlCharacterMessage(int record, const QString &heading) {
    return QStringLiteral("第%1条记录的“%2”含有不可见的控制字符，Excel导入将跳过这条记录。")
        .arg(record)
        .arg(heading);
}

QString PartnerImport::lostDigitsMessage(int record, const QString &heading, const QString &text) {
    return QStringLiteral("第%1条记录的“%2”为%3：电子表格把它当作数字保存，已经丢失了部分位数，"
                          "这一列应设为文本格式。这条记录已导入，请核对。")
        .arg(record)
        .arg(heading, text);
}

QString PartnerImport::repeatedNumberMessage(int record) {
    return QStringLiteral("第%1条记录的客户编号重复太多，编号后面添加%2个\"_\"后仍有相同的编号，"
                          "Excel导入将跳过这条记录。")
        .arg(record)
        .arg(MaxUnderscores);
}

PartnerImportResult PartnerImport::runFile(const QString &path, const Progress &progress) {
    SheetGrid sheet;
    try {
        sheet = SheetReader::readFile(path);
    } catch (const SheetError &e) {
        PartnerImportResult refused;
        refused.message = e.message();
        return refused;
    }
    try {
        return run(sheet, progress);
    } catch (const DbError &error) {
        PartnerImportResult failed;
        static_cast<Outcome &>(failed) = Outcome::failure(error);
        return failed;
    }
}

PartnerImportResult PartnerImport::run(const SheetGrid &sheet, const Progress &progress) {
    PartnerImportResult result;
    const std::array<int, FieldCount> columns = headingColumns(sheet);
    for (int f = 0; f < FieldCount; ++f)
        if (Headings[static_cast<size_t>(f)].required && columns[static_cast<size_t>(f)] < 0) {
            result.message = MissingHeading;
            return result;
        }

    Transaction tx(m_db);
    UniqueNumbers partnerNumbers(m_db,
                                 QStringLiteral("SELECT 简称 FROM customer_wldw WHERE 简称 IS NOT NULL"));
    UniqueNumbers profileNumbers(
        m_db, QStringLiteral("SELECT FSerialNo FROM Temployee WHERE FSerialNo IS NOT NULL"));
    Statement partner(m_db, PartnerInsert);
    Statement profile(m_db, ProfileInsert);
    const QString today = AppClock::today().toString(Qt::ISODate);
    const int total = sheet.rowCount() - 1;

    for (int row = 1; row < sheet.rowCount(); ++row) {
        std::array<QString, FieldCount> cells;
        bool complete = true;
        for (int f = 0; f < FieldCount; ++f) {
            const int column = columns[static_cast<size_t>(f)];
            if (column >= 0)
                cells[static_cast<size_t>(f)] = sheet.cell(row, column).trimmed();
            if (Headings[static_cast<size_t>(f)].required && cells[static_cast<size_t>(f)].isEmpty())
                complete = false;
        }
        if (!complete) {
            result.skipped.push_back({row, incompleteMessage(row)});
            continue;
        }
        // A number is looked up and shown on one line: it takes no tab or line break either.
        int control = -1;
        for (int f = 0; f < FieldCount && control < 0; ++f)
            if (holdsControlCharacters(cells[static_cast<size_t>(f)], f != Number))
                control = f;
        if (control >= 0) {
            const QString heading = QString::fromUtf16(Headings[static_cast<size_t>(control)].text);
            result.skipped.push_back({row, controlCharacterMessage(row, heading)});
            continue;
        }
        // An empty cell contributes nothing: its columns stay empty (NULL).
        const auto value = [&cells](Field f) {
            const QString &text = cells[static_cast<size_t>(f)];
            return text.isEmpty() ? QVariant() : QVariant(text);
        };
        const QString number = partnerNumbers.firstFree(cells[Number]);
        const QString profileNumber = profileNumbers.firstFree(cells[Number]);
        if (number.isEmpty() || profileNumber.isEmpty()) {
            result.skipped.push_back({row, repeatedNumberMessage(row)});
            continue;
        }
        partnerNumbers.take(cells[Number], number);
        profileNumbers.take(cells[Number], profileNumber);
        if (number != cells[Number])
            result.renamed.push_back({cells[Number], number});
        partner.bindAll({number, value(Contact), value(Name), value(TaxNumber), value(BankAccount),
                         value(Address), value(Phone), value(Description)});
        partner.exec();
        const qint64 id = m_db.lastInsertId();
        const QVariant sex = columns[Sex] < 0 ? QVariant() : QVariant(sexOf(cells[Sex]));
        profile.bindAll({profileNumber, value(Contact), value(Name), sex, value(TaxNumber),
                         value(BankAccount), value(Address), value(Phone), value(Description), today, today,
                         today, QString::number(id)});
        profile.exec();
        ++result.imported;
        for (int f = 0; f < FieldCount; ++f)
            if (f != Sex && lostDigits(cells[static_cast<size_t>(f)]))
                result.warnings.push_back(
                    {row, lostDigitsMessage(row, QString::fromUtf16(Headings[static_cast<size_t>(f)].text),
                                            cells[static_cast<size_t>(f)])});
        if (progress && row % 500 == 0)
            progress(row, total);
    }
    tx.commit();
    if (progress)
        progress(total, total);
    return result;
}

} // namespace ledgora
