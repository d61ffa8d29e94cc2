/*
 * Creates a new set of books. For a program folder, everything is built in a scratch folder
 * `.data-creating` and only then renamed to `data`, so a failure never leaves a half-made `data`
 * behind; on file books that includes both databases, and on every books the interface and misc
 * archives. For server books, initServer() lays the template into an empty server database.
 * applyTemplate() gives both paths the same start: the schema and layout stamp from applyLayout(),
 * the seed rows, and the admin password hashed from the configuration.
 */
#include "DataFolder.h"

#include "archive/ZipArchive.h"
#include "auth/PasswordHash.h"
#include "db/BooksLayout.h"
#include "db/Database.h"
#include "db/EngineFactory.h"
#include "db/Transaction.h"
#include "platform/Config.h"
#include "platform/PrivateFiles.h"
#include "platform/Resources.h"
#include "tools/HelpInstaller.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace ledgora {

const QString DataFolder::AlreadyHoldsBooksMessage =
    QStringLiteral("该文件夹中已经有数据文件夹 data，为保护已有帐套，程序不会覆盖它。");

const QString DataFolder::DatabaseNotEmptyMessage = QStringLiteral(
    "数据库（%1）中已经有数据表，为保护已有数据，程序不会在其中建立帐套。请使用一个新建的空数据库。");

namespace {

QString readResource(const QString &name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("missing resource %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

QByteArray resourceBytes(const QString &name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw ArchiveError(QStringLiteral("missing resource %1").arg(name));
    return file.readAll();
}

// The six shortcut buttons' pictures, packed as a plain zip of "NN.png" entries.
QByteArray pictureList(const QString &scratch) {
    QList<ZipArchive::Entry> pictures;
    QDirIterator it(QStringLiteral(":/assets/pictures"), {QStringLiteral("*.png")}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        pictures.append({it.fileName(), resourceBytes(it.filePath())});
    }
    const QString path = QDir(scratch).filePath(QStringLiteral("misc.rez"));
    ZipArchive::write(path, pictures, QString(), 0);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(path);
    return bytes;
}

} // namespace

void DataFolder::applyLayout(Database &db) {
    // Makes the bundled `:/db` and `:/assets` files readable before they are used.
    initResources();
    Transaction tx(db);
    db.execLayout(readResource(QStringLiteral(":/db/schema.sql")));
    BooksLayout::stamp(db);
    tx.commit();
}

void DataFolder::applyTemplate(Database &db, const Config &config) {
    Transaction tx(db);
    // The layout's own transaction runs inside this one, so layout, seed rows and admin password
    // are committed together.
    applyLayout(db);
    db.execScript(readResource(QStringLiteral(":/db/seed.sql")));
    db.followKeys();
    // The seeded `admin` member gets the hash of the configured default password.
    db.exec(QStringLiteral("UPDATE customer_members SET pw=? WHERE 职员编号='admin'"),
            {PasswordHash::make(config.defaultAdminPassword())});
    tx.commit();
}

DataFolder::Result DataFolder::create(const QString &home, const Config &config) {
    initResources();
    const QDir homeDir(home);
    // Any existing `data`, file or folder, is refused rather than replaced.
    if (QFileInfo::exists(homeDir.filePath(QStringLiteral("data"))))
        return Outcome::refusal(AlreadyHoldsBooksMessage);
    if (!QDir().mkpath(home))
        return Outcome::refusal(QStringLiteral("无法创建文件夹：%1").arg(home));
    const QString scratch = homeDir.filePath(QStringLiteral(".data-creating"));
    // Clears what an earlier creation that stopped midway may have left.
    QDir(scratch).removeRecursively();
    if (!PrivateFiles::makeFolder(scratch))
        return Outcome::refusal(QStringLiteral("无法创建文件夹：%1").arg(scratch));
    const QDir out(scratch);
    try {
        // On server books no database files are made here; the folder then only receives the
        // archives.
        if (!EngineFactory::onServer(config)) {
            Database main(out.filePath(QStringLiteral("data.dat")), config.databaseKey(),
                          Database::Mode::Create);
            applyTemplate(main, config);
            // `main` has been filled and committed by now; both databases close at the end of this
            // block, before the folder is renamed.
            Database side(out.filePath(QStringLiteral("sdata.dat")), config.databaseKey(),
                          Database::Mode::Create);
            side.setUserVersion(1);
        }
        const QList<ZipArchive::Entry> skin = {
            {QStringLiteral("skin.qss"), resourceBytes(QStringLiteral(":/assets/skin.qss"))},
            {QStringLiteral("nuvexlogo2007.bmp"),
             resourceBytes(QStringLiteral(":/assets/nuvexlogo2007.bmp"))},
            {QStringLiteral("misc.rez"), pictureList(scratch)},
        };
        ZipArchive::write(out.filePath(QStringLiteral("interface.rez")), skin, config.interfacePassword());
        ZipArchive::write(
            out.filePath(QStringLiteral("misc.rez")),
            {{QStringLiteral("wnlist.htm"), resourceBytes(QStringLiteral(":/assets/wnlist.htm"))}},
            config.backupPassword());
    } catch (const DbError &e) {
        QDir(scratch).removeRecursively();
        // Each failure removes the scratch folder: database errors pass on as they are, archive
        // errors as refusals carrying their message.
        return Outcome::failure(e);
    } catch (const ArchiveError &e) {
        QDir(scratch).removeRecursively();
        return Outcome::refusal(e.message());
    }
    // The rename is what makes the books appear; until then `data` does not exist.
    if (!QDir().rename(scratch, homeDir.filePath(QStringLiteral("data")))) {
        QDir(scratch).removeRecursively();
        return Outcome::refusal(
            QStringLiteral("无法创建文件夹：%1").arg(homeDir.filePath(QStringLiteral("data"))));
    }
    installHelp(home);
    // An empty Result means the books were created.
    return {};
}

DataFolder::Result DataFolder::initServer(const Config &config) {
    if (!EngineFactory::onServer(config))
        return Outcome::refusal(QStringLiteral("没有设置帐套所在的数据库服务器（database/url）。"));
    try {
        // An empty path, as server books have no file.
        Database db(EngineFactory::open(config, QString()));
        Transaction tx(db);
        // Read under the books' write lock: two first layouts at once make one set of books.
        if (!db.tables().isEmpty())
            return Outcome::refusal(DatabaseNotEmptyMessage.arg(db.path()));
        applyTemplate(db, config);
        tx.commit();
        return {};
    } catch (const DbError &e) {
        return Outcome::failure(e);
    }
}

} // namespace ledgora
