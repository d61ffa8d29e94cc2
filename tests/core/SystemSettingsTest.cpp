/*
 * Tests SystemSettingsService: loading company info and settings into a SystemSettings value,
 * saving them back all at once or not at all, normalising amounts and backup folders, and
 * replacing the logo file in the data folder. company() and setCompany() read and write
 * customer_coinfo directly, and SettingsStore reaches the setting table, so tests can seed and
 * inspect values around the service. watchWrites adds temporary triggers that log every update,
 * which is how the order of saved values is checked.
 */
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SettingsStore.h"
#include "platform/Config.h"
#include "settings/SystemSettingsService.h"
#include "support/FileModes.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

class SystemSettingsTest : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{test::booksEngine(home)};
    SettingsStore store{db};
    // The service is pointed at the data folder under the test home, which is where the logo tests
    // place and look for logo files.
    SystemSettingsService service{db, home.filePath(QStringLiteral("data"))};

    QString company(const QString &name) {
        return db.scalar(QStringLiteral("SELECT cval FROM customer_coinfo WHERE cname=?"), {name}).toString();
    }
    void setCompany(const QString &name, const QString &value) {
        db.exec(QStringLiteral("UPDATE customer_coinfo SET cval=? WHERE cname=?"), {value, name});
    }
    // Every value the close writes, in the order it writes them.
    void watchWrites() {
        // The temporary table and triggers belong to this connection and go away with the test's
        // database. Each UPDATE on setting or customer_coinfo appends one name=value row.
        db.execScript(
            QStringLiteral("CREATE TEMP TABLE written (what TEXT);"
                           "CREATE TEMP TRIGGER setting_written AFTER UPDATE ON setting "
                           "BEGIN INSERT INTO written VALUES (new.setname || '=' || new.restr); END;"
                           "CREATE TEMP TRIGGER coinfo_written AFTER UPDATE ON customer_coinfo "
                           "BEGIN INSERT INTO written VALUES (new.cname || '=' || new.cval); END;"));
    }
    QStringList writes() {
        QStringList out;
        // Ordering by rowid gives the writes in the order they happened.
        for (const QVariantMap &row : db.rows(QStringLiteral("SELECT what FROM temp.written ORDER BY rowid")))
            out << row.value(QStringLiteral("what")).toString();
        return out;
    }
    static void writeFile(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        // An ASSERT in this void helper returns only from the helper; the calling test goes on
        // running.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString &path) {
        QFile file(path);
        // A file that cannot be opened reads as empty bytes, so a missing file fails any
        // comparison with expected content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

// Loading and then saving with no edits must write every value back unchanged in a fixed order:
// the three company fields, then backuppath, compresslevel, ysksx and yfksx. The quotes and
// apostrophe in the company name must come back intact.
TEST_F(SystemSettingsTest, CloseUntouched_WritesEveryValueBackUnchangedInOrder) {
    setCompany(QStringLiteral("公司名称"), QStringLiteral("\"星河\" 贸易's 公司"));
    setCompany(QStringLiteral("地址"), QStringLiteral("北京市海淀区 1 号"));
    setCompany(QStringLiteral("电话"), QStringLiteral("010-12345678"));
    store.setValue(QStringLiteral("backuppath"), QStringLiteral("/srv/backup/"));
    store.setValue(QStringLiteral("compresslevel"), QStringLiteral("3"));
    store.setValue(QStringLiteral("ysksx"), QStringLiteral("1250.50"));
    store.setValue(QStringLiteral("yfksx"), QStringLiteral("0.00"));
    // The triggers are added after seeding, so only the save's own updates are logged.
    watchWrites();

    const SystemSettings loaded = service.load();
    ASSERT_TRUE(service.save(loaded).ok());

    EXPECT_EQ(writes(), (QStringList{
                            QStringLiteral("公司名称=\"星河\" 贸易's 公司"),
                            QStringLiteral("地址=北京市海淀区 1 号"),
                            QStringLiteral("电话=010-12345678"),
                            QStringLiteral("backuppath=/srv/backup/"),
                            QStringLiteral("compresslevel=3"),
                            QStringLiteral("ysksx=1250.50"),
                            QStringLiteral("yfksx=0.00"),
                        }));
    EXPECT_EQ(service.load().company.name, loaded.company.name);
}

TEST_F(SystemSettingsTest, Load_ReadsTheTemplateAndFallsBackForJunk) {
    SystemSettings s = service.load();
    EXPECT_EQ(s.compressLevel, 2);
    EXPECT_EQ(s.receivableLimit, QStringLiteral("0.00")); // the template stores "0"
    EXPECT_FALSE(s.internetTime);
    EXPECT_FALSE(s.logoTransparent);

    // compresslevel 9 is out of range and falls back to 2. A receivable limit that is not an
    // amount is kept as typed, and internetdatetime " 1 " with spaces around it reads as true.
    store.setValue(QStringLiteral("compresslevel"), QStringLiteral("9"));
    store.setValue(QStringLiteral("ysksx"), QStringLiteral("很多"));
    store.setValue(QStringLiteral("internetdatetime"), QStringLiteral(" 1 "));
    s = service.load();
    EXPECT_EQ(s.compressLevel, 2);
    EXPECT_EQ(s.receivableLimit, QStringLiteral("很多")) << "shown as stored so the user sees what to fix";
    EXPECT_TRUE(s.internetTime);
}

TEST_F(SystemSettingsTest, Save_LimitThatIsNotAnAmount_WritesNothingAndNamesTheBox) {
    const struct {
        const char *receivable;
        const char *payable;
        const char *named;
    } cases[] = {
        {"abc", "0", "应收款上限"},
        {"-5", "0", "应收款上限"},
        {"1.2.3", "0", "应收款上限"},
        {"100", "1e3", "应付款上限"},
        {"100", "123456789012345", "应付款上限"},
    };
    // Each case makes one limit invalid while the other is valid. The message must start with the
    // name of the bad box, and the new company name must not be written, so validation runs before
    // any write.
    for (const auto &c : cases) {
        SystemSettings s = service.load();
        s.company.name = QStringLiteral("新名称");
        s.receivableLimit = QString::fromUtf8(c.receivable);
        s.payableLimit = QString::fromUtf8(c.payable);
        const SystemSettingsService::Outcome outcome = service.save(s);
        EXPECT_FALSE(outcome.ok()) << c.receivable << " / " << c.payable;
        EXPECT_TRUE(outcome.message.startsWith(QString::fromUtf8(c.named))) << outcome.message.toStdString();
        EXPECT_EQ(company(QStringLiteral("公司名称")), QString()) << "nothing may be written";
    }
}

TEST_F(SystemSettingsTest, Save_FailingHalfWay_LeavesEveryValueAsItWas) {
    SystemSettings s = service.load();
    s.company.name = QStringLiteral("新名称");
    s.company.address = QStringLiteral("新地址");
    s.backupPath = QStringLiteral("/new/");
    // A statement part way through the save is made to throw DbError. The name, address and backup
    // path must all stay empty, so the updates that ran before the failure must not survive.
    db.failAfter(4);
    EXPECT_THROW(service.save(s), DbError);
    EXPECT_EQ(company(QStringLiteral("公司名称")), QString());
    EXPECT_EQ(store.value(QStringLiteral("backuppath")), QString());
}

TEST_F(SystemSettingsTest, Amounts_KeepTwoDecimalsAsText) {
    const struct {
        const char *typed;
        const char *stored; // nullptr: not an amount
    } cases[] = {
        {"1250.5", "1250.50"}, {"", "0.00"},          {" 12 ", "12.00"},
        {"1,250.5", nullptr},  {"0.129", "0.12"},     {".5", "0.50"},
        {"007", "7.00"},       {"+3", "3.00"},        {"99999999999999.99", "99999999999999.99"},
        {"abc", nullptr},      {"-1", nullptr},       {"1e3", nullptr},
        {".", nullptr},        {"12,3.4.5", nullptr}, {"123456789012345", nullptr},
    };
    // normaliseAmount trims, accepts a plus sign, leading zeros and a bare leading point, and cuts
    // to two decimals without rounding, so 0.129 gives 0.12. Commas, a minus sign, exponents, more
    // than one point and fifteen integer digits are refused; fourteen integer digits are kept.
    for (const auto &c : cases) {
        const auto stored = SystemSettingsService::normaliseAmount(QString::fromUtf8(c.typed));
        if (c.stored)
            EXPECT_EQ(stored.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.stored)) << c.typed;
        else
            EXPECT_FALSE(stored.has_value()) << c.typed;
    }
}

TEST_F(SystemSettingsTest, BackupFolder_GetsItsFinalSeparatorOnce) {
    // A slash is added only when the path does not already end with one. A lone / stays as it is,
    // and an empty path stays empty instead of becoming /.
    EXPECT_EQ(SystemSettingsService::withFinalSeparator(QStringLiteral("/srv/bak")),
              QStringLiteral("/srv/bak/"));
    EXPECT_EQ(SystemSettingsService::withFinalSeparator(QStringLiteral("/srv/bak/")),
              QStringLiteral("/srv/bak/"));
    EXPECT_EQ(SystemSettingsService::withFinalSeparator(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(SystemSettingsService::withFinalSeparator(QString()), QString());
}

TEST_F(SystemSettingsTest, ReplaceLogo_PictureThatDoesNotLoad_KeepsOldLogoAndLogoExt) {
    const QDir data(home.filePath(QStringLiteral("data")));
    writeFile(data.filePath(QStringLiteral("logo.png")), "old logo");
    store.setValue(QStringLiteral("logo_ext"), QStringLiteral(".png"));
    test::TempDir pictures;
    const QString broken = pictures.filePath(QStringLiteral("broken.png"));
    writeFile(broken, "not a picture");

    QString tried;
    // The callback reports whether a picture loads, and tried records the path it was given. That
    // path must not be the live logo.png, so the picture is tested before the old logo is
    // replaced.
    const SystemSettingsService::Outcome outcome = service.replaceLogo(broken, [&](const QString &path) {
        tried = path;
        return false;
    });

    EXPECT_FALSE(outcome.ok());
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("无法载入图片文件")))
        << outcome.message.toStdString();
    EXPECT_NE(tried, data.filePath(QStringLiteral("logo.png")))
        << "the good logo must not be overwritten first";
    EXPECT_EQ(store.value(QStringLiteral("logo_ext")), QStringLiteral(".png"));
    EXPECT_EQ(readFile(data.filePath(QStringLiteral("logo.png"))), QByteArray("old logo"));
    // No leftover files remain: logo.png is the only match for logo* in the data folder.
    EXPECT_EQ(data.entryList({QStringLiteral("logo*")}, QDir::Files),
              QStringList{QStringLiteral("logo.png")});

    // A file that does not exist is refused even when the loader always accepts, and logo_ext
    // stays .png.
    EXPECT_FALSE(service
                     .replaceLogo(pictures.filePath(QStringLiteral("missing.png")),
                                  [](const QString &) { return true; })
                     .ok());
    EXPECT_EQ(store.value(QStringLiteral("logo_ext")), QStringLiteral(".png"));
}

TEST_F(SystemSettingsTest, ReplaceLogo_PictureThatLoads_TakesItsPlaceAndExtension) {
    const QDir data(home.filePath(QStringLiteral("data")));
    writeFile(data.filePath(QStringLiteral("logo.bmp")), "old logo");
    store.setValue(QStringLiteral("logo_ext"), QStringLiteral(".bmp"));
    test::TempDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("公司标志.png"));
    writeFile(picture, "new picture");

    // A picture that loads is copied in as logo plus its own extension. The old logo.bmp is
    // removed and logo_ext becomes .png.
    ASSERT_TRUE(service.replaceLogo(picture, [](const QString &) { return true; }).ok());

    EXPECT_EQ(store.value(QStringLiteral("logo_ext")), QStringLiteral(".png"));
    EXPECT_EQ(service.logoFile(QStringLiteral(".png")), data.filePath(QStringLiteral("logo.png")));
    EXPECT_EQ(readFile(data.filePath(QStringLiteral("logo.png"))), QByteArray("new picture"));
    // Mode 0600 gives read and write to the owner only.
    EXPECT_EQ(test::modeOf(data.filePath(QStringLiteral("logo.png"))), 0600);
    EXPECT_EQ(data.entryList({QStringLiteral("logo*")}, QDir::Files),
              QStringList{QStringLiteral("logo.png")});
    EXPECT_EQ(readFile(picture), QByteArray("new picture")) << "the chosen file stays where it was";
}
