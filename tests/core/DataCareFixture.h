#pragma once

#include "books/Books.h"
#include "datacare/BackupService.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "support/BooksDump.h"
#include "support/OpenBooks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace ledgora::test {

// The names and contents of every file under `dir` (the engine's journal files aside).
inline QByteArray folderHash(const QString &dir) {
    QStringList names;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    names.sort();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &name : names) {
        if (name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm")))
            continue;
        QFile file(name);
        hash.addData(name.toUtf8());
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    return hash.result();
}

// Open books in a fresh program folder and an empty folder to back them up into.
class DataCareBooks : public ::testing::Test {
protected:
    OpenBooks open;
    TempDir backups;
    Config config{open.home.path()};

    Books &books() { return open.books; }
    Database &db() { return open.books.db(); }
    QString archive() const { return QDir(backups.path()).filePath(BackupService::ArchiveName); }

    void registerVoucher(const QString &number) {
        db().exec(QStringLiteral("INSERT INTO customer_lc(日期, 单据编号, 单据类型, pro) "
                                 "VALUES('2026-01-05', ?, '收款单', 'zs')"),
                  {number});
    }
    Outcome takeBackup() { return BackupService(books()).backup(backups.path()); }
};

} // namespace ledgora::test
