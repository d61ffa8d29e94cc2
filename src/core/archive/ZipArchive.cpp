/*
 * Reads and writes zip archives through libzip, with AES-256 entries when a password is given.
 * Reading opens an archive from a file or from memory, sets the default password and reads entries
 * whole, with size, authentication code and CRC checked on close. Extraction first checks every
 * name, link and the free disk space, then streams each entry into a QSaveFile below folders made
 * for the owner only. Writing goes to a hidden private ".part" file beside the target, which is
 * closed, opened again to count its entries, made private and renamed into place. The free-space
 * probe is one process-wide function that setFreeSpace replaces.
 */
#include "ZipArchive.h"

#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace ledgora {

namespace {

// Only turns UTF-8 text into a QString; no translation is looked up.
QString tr(const char *text) {
    return QString::fromUtf8(text);
}

QString zipMessage(zip_t *za) {
    return QString::fromUtf8(zip_strerror(za));
}

// Discards rather than closes, so an archive dropped through the handle writes nothing to disk.
struct ZipCloser {
    void operator()(zip_t *za) const {
        if (za)
            zip_discard(za);
    }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// The handle owns the archive from here on. An empty password leaves the default unset, so entries
// are opened without one.
ZipHandle withPassword(zip_t *za, const QString &password) {
    ZipHandle handle(za);
    if (!password.isEmpty()) {
        const QByteArray pw = password.toUtf8();
        zip_set_default_password(za, pw.constData());
    }
    return handle;
}

// Frees the libzip error before throwing, so each caller passes an initialised error and is left
// nothing to clean up.
[[noreturn]] void throwOpenError(zip_error_t *error) {
    const QString msg = QString::fromUtf8(zip_error_strerror(error));
    zip_error_fini(error);
    throw ArchiveError(tr("压缩文件已损坏，无法打开：") + msg);
}

ZipHandle openForReading(const QString &path, const QString &password) {
    // Checked first so a missing file gets its own message instead of libzip's open error.
    if (!QFileInfo::exists(path))
        throw ArchiveError(tr("文件不存在：") + path);
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!za) {
        zip_error_t error;
        // zip_open only gives an error code; it is wrapped in a zip_error_t to reuse the shared
        // message.
        zip_error_init_with_code(&error, err);
        throwOpenError(&error);
    }
    return withPassword(za, password);
}

ZipHandle openFromMemory(const QByteArray &bytes, const QString &password) {
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source refers to `bytes` without copying, so the bytes must outlive the archive
    // handle.
    zip_source_t *source =
        zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    if (!source)
        throwOpenError(&error);
    zip_t *za = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!za) {
        // After a failed open the source is still the caller's and must be freed here; after
        // success the archive owns it.
        zip_source_free(source);
        throwOpenError(&error);
    }
    zip_error_fini(&error);
    return withPassword(za, password);
}

zip_file_t *openEntry(zip_t *za, zip_uint64_t index) {
    zip_file_t *file = zip_fopen_index(za, index, 0);
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(za));
        // A wrong or missing password gets its own message; every other failure carries libzip's
        // text.
        if (code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD)
            throw ArchiveError(tr("压缩文件的密码不正确。"));
        throw ArchiveError(tr("压缩文件已损坏：") + zipMessage(za));
    }
    return file;
}

// An AES entry whose CRC field is zero, as 7-Zip writes them (WinZip's AE-2: the authentication code
// replaces the CRC). libzip 1.7 checks the zero CRC all the same and reports a CRC error at the end.
bool withoutCrc(const zip_stat_t &st) {
    return (st.valid & ZIP_STAT_CRC) && st.crc == 0 && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
           (st.encryption_method == ZIP_EM_AES_128 || st.encryption_method == ZIP_EM_AES_192 ||
            st.encryption_method == ZIP_EM_AES_256);
}

// Writes the entry to `out` piece by piece; throws unless all of it was read and its authentication
// code and CRC hold. `unchecked`, when given, accepts an entry without a CRC whose last check libzip
// cannot tell apart from a failed one, and is set: the caller must check the contents itself.
void copyEntry(zip_t *za, zip_uint64_t index, QIODevice &out, bool *unchecked = nullptr) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, index, 0, &st) != 0)
        throw ArchiveError(tr("压缩文件已损坏：") + zipMessage(za));
    zip_file_t *file = openEntry(za, index);
    // One megabyte reused for every read: an entry of 300 MB takes about 300 reads.
    QByteArray piece(1 << 20, Qt::Uninitialized);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file, piece.data(), static_cast<zip_uint64_t>(piece.size()));
        // Accepted only when the caller asked for it, every declared byte has already arrived, the
        // entry is AES with a zero CRC, and the error is exactly a CRC error. Every other read
        // failure falls to the throw below.
        if (n < 0 && unchecked && total == st.size && withoutCrc(st) &&
            zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_CRC) {
            zip_fclose(file);
            *unchecked = true;
            return;
        }
        if (n < 0) {
            zip_fclose(file);
            throw ArchiveError(tr("压缩文件已损坏或密码不正确。"));
        }
        if (n == 0)
            break;
        // A short write, such as on a full disk, aborts the entry.
        if (out.write(piece.constData(), n) != n) {
            zip_fclose(file);
            throw ArchiveError(tr("无法写入文件：") + out.errorString());
        }
        total += static_cast<zip_uint64_t>(n);
        // An entry that inflates past the size its directory declared is not written further.
        if (total > st.size) {
            zip_fclose(file);
            throw ArchiveError(tr("压缩文件已损坏或密码不正确。"));
        }
    }
    // Closing reports a failed authentication code or CRC, and a total below the declared size
    // means the entry ended early.
    if (zip_fclose(file) != 0 || total != st.size)
        throw ArchiveError(tr("压缩文件已损坏或密码不正确。"));
}

QByteArray readEntry(zip_t *za, zip_uint64_t index) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, index, 0, &st) != 0)
        throw ArchiveError(tr("压缩文件已损坏：") + zipMessage(za));
    zip_file_t *file = openEntry(za, index);
    QByteArray data;
    // Sized at once from the directory. The loop never reads beyond the declared size, and unlike
    // copyEntry a zero-CRC AES entry is not let through.
    data.resize(static_cast<qsizetype>(st.size));
    zip_int64_t total = 0;
    while (total < static_cast<zip_int64_t>(st.size)) {
        const zip_int64_t n =
            zip_fread(file, data.data() + total, st.size - static_cast<zip_uint64_t>(total));
        if (n < 0) {
            zip_fclose(file);
            throw ArchiveError(tr("压缩文件已损坏或密码不正确。"));
        }
        // An early end leaves `total` short, which the check after the loop rejects.
        if (n == 0)
            break;
        total += n;
    }
    // Closing checks the AES authentication code and the CRC.
    if (zip_fclose(file) != 0 || total != static_cast<zip_int64_t>(st.size))
        throw ArchiveError(tr("压缩文件已损坏或密码不正确。"));
    return data;
}

qint64 diskFreeSpace(const QString &folder) {
    // The folder may not be made yet: the disk is that of its nearest existing parent.
    QFileInfo existing(folder);
    // For /tmp/a/b with only /tmp existing, the walk climbs to /tmp; isRoot ends it at the root.
    while (!existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    return QStorageInfo(existing.absoluteFilePath()).bytesAvailable();
}

ZipArchive::FreeSpace &freeSpace() {
    // A function-local static: one probe for the whole process, diskFreeSpace until setFreeSpace
    // replaces it.
    static ZipArchive::FreeSpace probe = diskFreeSpace;
    return probe;
}

// Makes every folder of `relative` below `root`, each readable by its owner only.
void makePrivatePath(const QDir &root, const QString &relative) {
    QString path = root.absolutePath();
    // Only a missing root is made with mkpath, parents included, and then made private. The parts
    // below are made one folder at a time.
    if (!QFileInfo(path).isDir() && !(QDir().mkpath(path) && PrivateFiles::makePrivate(path)))
        throw ArchiveError(tr("无法创建文件夹：") + path);
    for (const QString &part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // A file at the top level gives the path ".", which adds no folder.
        if (part == QLatin1String("."))
            continue;
        path += QLatin1Char('/') + part;
        if (!QFileInfo(path).isDir() && !PrivateFiles::makeFolder(path))
            throw ArchiveError(tr("无法创建文件夹：") + path);
    }
}

bool isLink(zip_t *za, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // A failed attribute read counts as not a link. Only entries marked as written on Unix carry a
    // file mode, in the upper 16 bits.
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0)
        return false;
    return opsys == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// Writes through a temporary file in the same folder, then renames it into place.
void reportProgress(zip_t *, double fraction, void *state) {
    (*static_cast<const ZipArchive::Progress *>(state))(fraction);
}

// The written archive opens and lists as many entries as were added: a complete central directory.
bool readsBack(const QString &path, zip_int64_t expected) {
    int err = 0;
    // ZIP_CHECKCONS makes the open check the archive's consistency, so a damaged directory fails
    // here.
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za)
        return false;
    const bool complete = zip_get_num_entries(za, 0) == expected;
    zip_discard(za);
    return complete;
}

template <typename AddEntries>
void writeArchive(const QString &path, const QString &password, int level, AddEntries addEntries,
                  const ZipArchive::Progress &progress = {}) {
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        throw ArchiveError(tr("无法创建文件夹：") + target.absolutePath());
    // For /b/books.zip the temporary file is /b/.books.zip.part: hidden and in the same folder, so
    // the rename below stays on one file system.
    const QString temp =
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part");
    QFile::remove(temp);
    // What a killed run left: the engine writes beside `temp` under a suffix of its own.
    const QDir folder(target.absolutePath());
    for (const QString &left :
         folder.entryList({QFileInfo(temp).fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(left));
    // libzip gives the file it writes the mode of the file it replaces: an empty private one.
    int err = 0;
    zip_t *za = PrivateFiles::makeFile(temp)
                    ? zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err)
                    : nullptr;
    if (!za) {
        QFile::remove(temp);
        throw ArchiveError(tr("无法写入文件：") + path);
    }
    ZipHandle handle(za);
    const QByteArray pw = password.toUtf8();
    // Called once for each added entry. A negative index means the add failed. A level of 0 or
    // below stores, 1 to 9 deflates at that level and higher levels clamp to 9. A non-empty
    // password sets AES-256 on that entry.
    auto configure = [&](zip_int64_t index) {
        if (index < 0)
            throw ArchiveError(tr("无法写入压缩文件：") + zipMessage(za));
        const auto i = static_cast<zip_uint64_t>(index);
        const bool ok =
            (level <= 0 ? zip_set_file_compression(za, i, ZIP_CM_STORE, 0)
                        : zip_set_file_compression(za, i, ZIP_CM_DEFLATE,
                                                   static_cast<zip_uint32_t>(qMin(level, 9)))) == 0 &&
            (pw.isEmpty() || zip_file_set_encryption(za, i, ZIP_EM_AES_256, pw.constData()) == 0);
        if (!ok)
            throw ArchiveError(tr("无法写入压缩文件：") + zipMessage(za));
    };
    try {
        // If adding throws, the archive is discarded unwritten and the temporary file removed
        // before the exception passes on.
        addEntries(za, configure);
    } catch (...) {
        handle.reset();
        QFile::remove(temp);
        throw;
    }
    // The callback fires only while zip_close writes, in steps of 0.01.
    if (progress)
        zip_register_progress_callback_with_state(za, 0.01, reportProgress, nullptr,
                                                  const_cast<ZipArchive::Progress *>(&progress));
    // Counted before closing, because the handle cannot be asked once zip_close has freed it.
    const zip_int64_t added = zip_get_num_entries(za, 0);
    if (zip_close(za) != 0) {
        // On a failed close the archive is still open, so its message is read before reset
        // discards it.
        const QString msg = zipMessage(za);
        handle.reset();
        QFile::remove(temp);
        throw ArchiveError(tr("无法写入压缩文件：") + msg);
    }
    (void)handle.release();
    // A missing or incomplete central directory is caught before the target is touched.
    if (!readsBack(temp, added)) {
        QFile::remove(temp);
        throw ArchiveError(tr("写入的压缩文件无法读回：") + path);
    }
    // Archives hold the books (backups) or the program's own files: for the owner only.
    if (!PrivateFiles::makePrivate(temp) ||
        std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        // The target file is left as it was whenever any step fails.
        QFile::remove(temp);
        throw ArchiveError(tr("无法写入文件：") + path);
    }
    // libzip reports in steps of a hundredth and may stop short of the whole: the archive is complete now.
    if (progress)
        progress(1.0);
}

// Adds `source` under `name`; a source that cannot be added is freed.
zip_int64_t addSource(zip_t *za, const QString &name, zip_source_t *source) {
    const QByteArray utf8 = name.toUtf8();
    // ZIP_FL_OVERWRITE lets a repeated name replace the earlier entry instead of failing. The
    // entry count then matches what readsBack expects.
    const zip_int64_t index = zip_file_add(za, utf8.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0)
        zip_source_free(source);
    return index;
}

} // namespace

void ZipArchive::write(const QString &path, const QList<Entry> &entries, const QString &password, int level) {
    writeArchive(path, password, level, [&](zip_t *za, auto configure) {
        for (const Entry &entry : entries) {
            // The buffer source refers to entry.data without copying; `entries` stays alive until
            // writeArchive has closed the archive.
            zip_source_t *source = zip_source_buffer(za, entry.data.constData(),
                                                     static_cast<zip_uint64_t>(entry.data.size()), 0);
            if (!source)
                throw ArchiveError(zipMessage(za));
            configure(addSource(za, entry.name, source));
        }
    });
}

void ZipArchive::writeFiles(const QString &path, const QList<std::pair<QString, QString>> &files,
                            const QString &password, int level) {
    // Every pair is compressed, and no progress is reported.
    QList<FileEntry> entries;
    for (const auto &[name, file] : files)
        entries.append({name, file, true});
    writeFiles(path, entries, password, level, {});
}

void ZipArchive::writeFiles(const QString &path, const QList<FileEntry> &files, const QString &password,
                            int level, const Progress &progress) {
    writeArchive(
        path, password, level,
        [&](zip_t *za, auto configure) {
            for (const FileEntry &entry : files) {
                // A start of 0 and a length of -1 take the whole file. It is read while zip_close
                // writes the archive.
                zip_source_t *source = zip_source_file(za, QFile::encodeName(entry.file).constData(), 0, -1);
                if (!source)
                    throw ArchiveError(tr("无法读取文件：") + entry.file);
                const zip_int64_t index = addSource(za, entry.name, source);
                configure(index);
                // An entry marked not to compress is switched to stored after configure has set
                // deflate; its encryption stays.
                if (!entry.compress &&
                    zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)
                    throw ArchiveError(tr("无法写入压缩文件：") + zipMessage(za));
            }
        },
        progress);
}

QStringList ZipArchive::names(const QString &path) {
    // Opened without a password, since names are readable unencrypted. Folder entries are listed
    // too.
    ZipHandle za = openForReading(path, QString());
    QStringList out;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
        out << QString::fromUtf8(zip_get_name(za.get(), static_cast<zip_uint64_t>(i), 0));
    return out;
}

static QList<ZipArchive::Entry> readEntries(zip_t *za) {
    QList<ZipArchive::Entry> out;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const QString name = QString::fromUtf8(zip_get_name(za, index, 0));
        // Folder entries, whose names end in '/', are skipped. Every file entry is read whole into
        // memory.
        if (name.endsWith(QLatin1Char('/')))
            continue;
        out.append({name, readEntry(za, index)});
    }
    return out;
}

QList<ZipArchive::Entry> ZipArchive::readAll(const QString &path, const QString &password) {
    return readEntries(openForReading(path, password).get());
}

QList<ZipArchive::Entry> ZipArchive::readAllFromMemory(const QByteArray &bytes, const QString &password) {
    return readEntries(openFromMemory(bytes, password).get());
}

QByteArray ZipArchive::read(const QString &path, const QString &password, const QString &name) {
    ZipHandle za = openForReading(path, password);
    // The name must match exactly, case and folder path included.
    const zip_int64_t index = zip_name_locate(za.get(), name.toUtf8().constData(), 0);
    if (index < 0)
        throw ArchiveError(tr("压缩文件中没有 ") + name);
    return readEntry(za.get(), static_cast<zip_uint64_t>(index));
}

bool ZipArchive::isSafeEntryName(const QString &name) {
    // Rejects empty names, absolute paths with either slash, drive letters such as "C:x", and any
    // ".." part once backslashes count as slashes. "a/../b" fails; "a/..b" passes.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    const QStringList parts =
        QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString &part : parts)
        if (part == QLatin1String(".."))
            return false;
    return true;
}

void ZipArchive::setFreeSpace(FreeSpace probe) {
    // An empty probe brings back the disk lookup.
    freeSpace() = probe ? std::move(probe) : diskFreeSpace;
}

bool ZipArchive::looksLikeZip(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    // Only four bytes are looked at: the local file header signature, or the end record an empty
    // archive begins with.
    return head == QByteArrayLiteral("PK\x03\x04") || head == QByteArrayLiteral("PK\x05\x06");
}

QStringList ZipArchive::extractAll(const QString &path, const QString &password, const QString &targetDir,
                                   QStringList *unchecked) {
    ZipHandle za = openForReading(path, password);
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    QStringList names;
    quint64 needed = 0;
    // Every name is checked before anything is written, so a bad name or link leaves the target
    // untouched. The declared uncompressed sizes are summed for the space check.
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const QString name = QString::fromUtf8(zip_get_name(za.get(), index, 0));
        if (!isSafeEntryName(name) || isLink(za.get(), index))
            throw ArchiveError(tr("压缩文件含有不安全的路径，已拒绝解压：") + name);
        names << name;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            needed += st.size;
    }
    const QDir target(targetDir);
    const qint64 free = freeSpace()(target.absolutePath());
    // A negative free value counts as unknown and does not block extraction.
    if (free >= 0 && needed > static_cast<quint64>(free))
        throw ArchiveSpaceError(tr("磁盘空间不足，无法解压。"));
    QStringList written;
    for (zip_int64_t i = 0; i < count; ++i) {
        // Backslashes become slashes so that folders are made part by part.
        const QString name = QString(names.at(i)).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const bool folder = name.endsWith(QLatin1Char('/'));
        const QString out = target.filePath(name);
        // Every folder on the way is made for the owner only; a folder entry is then done.
        makePrivatePath(target, folder ? name : QFileInfo(name).path());
        if (folder)
            continue;
        QSaveFile file(out);
        if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(PrivateFiles::FileMode))
            throw ArchiveError(tr("无法写入文件：") + out);
        // Streamed in pieces: the books are hundreds of megabytes. The file is kept only once the
        // entry's authentication code has been checked.
        bool crcless = false;
        // If copyEntry throws, the QSaveFile is dropped without commit, so no partial file
        // replaces `out`.
        copyEntry(za.get(), static_cast<zip_uint64_t>(i), file, unchecked ? &crcless : nullptr);
        if (!file.commit())
            throw ArchiveError(tr("无法写入文件：") + out);
        written << out;
        // Files let through without a CRC check are listed so the caller can check their contents.
        if (crcless)
            *unchecked << out;
    }
    return written;
}

} // namespace ledgora
