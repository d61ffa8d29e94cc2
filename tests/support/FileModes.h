#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace ledgora::test {

// The permission bits of a file or folder, e.g. 0600; -1 when it does not exist.
inline int modeOf(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}

// Sets the usual umask 022 for the scope, so that only the program can make a file private.
class UsualUmask {
public:
    UsualUmask() : m_old(::umask(022)) {}
    ~UsualUmask() { ::umask(m_old); }
    UsualUmask(const UsualUmask &) = delete;
    UsualUmask &operator=(const UsualUmask &) = delete;

private:
    mode_t m_old;
};

} // namespace ledgora::test
