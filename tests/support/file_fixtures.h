#pragma once

#include "ui/text_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// Files of a test's folder written and read byte for byte, and what a careless or mischievous user
// could put in their place.

inline void write_bytes(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

inline QByteArray read_bytes(const QString& folder, const QString& name)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool exists(const QString& folder, const QString& name)
{
    return QFile::exists(QDir(folder).filePath(name));
}

// The process may write no file beyond `bytes` while this lives: a disk that is full at that size.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_old_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_old_handler)(int) = nullptr;
};

// A file of the folder that this process may not read, root included: the file loses every
// permission, and while this lives the process opens files with the identity of an ordinary user
// (root reads any file otherwise). The folder is opened to everybody meanwhile, as a program
// folder of the pupils' is. `denied()` is false where the system keeps the test from taking that
// identity.
class ReadingDenied {
public:
    ReadingDenied(const QString& folder, const QString& name)
        : m_folder(QFile::encodeName(folder)), m_file(QFile::encodeName(QDir(folder).filePath(name)))
    {
        struct stat info {};
        ::stat(m_folder.constData(), &info);
        m_folder_mode = info.st_mode & 07777;
        ::chmod(m_folder.constData(), 0777);
        ::chmod(m_file.constData(), 0);
        if (::geteuid() == 0) {
            ::setfsgid(nobody);
            ::setfsuid(nobody);
        }
        const int fd = ::open(m_file.constData(), O_RDONLY | O_NONBLOCK);
        m_denied = fd < 0 && errno == EACCES;
        if (fd >= 0) {
            ::close(fd);
        }
    }
    ~ReadingDenied()
    {
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
        ::chmod(m_file.constData(), 0644);
        ::chmod(m_folder.constData(), m_folder_mode);
    }
    ReadingDenied(const ReadingDenied&) = delete;
    ReadingDenied& operator=(const ReadingDenied&) = delete;

    bool denied() const { return m_denied; }

private:
    static constexpr uid_t nobody = 65534;
    QByteArray m_folder;
    QByteArray m_file;
    mode_t m_folder_mode = 0700;
    bool m_denied = false;
};

// Every entry of a folder as it stands: a regular file by its bytes, anything else by its kind (a
// link with where it leads), so that a comparison shows any file written, replaced, made or removed.
inline QMap<QString, QByteArray> folder_state(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat info {};
        ::lstat(path.constData(), &info);
        if (S_ISLNK(info.st_mode)) {
            entries.insert(name, "(link to " + QFile::encodeName(QFile::symLinkTarget(dir.filePath(name))) + ")");
        } else if (S_ISDIR(info.st_mode)) {
            entries.insert(name, "(folder)");
        } else if (S_ISFIFO(info.st_mode)) {
            entries.insert(name, "(pipe)");
        } else if (S_ISSOCK(info.st_mode)) {
            entries.insert(name, "(socket)");
        } else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
            entries.insert(name, "(device)");
        } else if (info.st_size > 1024 * 1024) {
            entries.insert(name, "(large file of " + QByteArray::number(qint64(info.st_size)) + " bytes)");
        } else {
            entries.insert(name, read_bytes(folder, name));
        }
    }
    return entries;
}

// Something other than a regular file that the program may read, put where a records file goes, as
// any pupil could: "link" (to a file of the user's elsewhere), "dangling link", "pipe", "folder",
// "socket", "device", "too large" or "no permission". The last two keep the bytes already at the path.
class Planted {
public:
    Planted(const QString& folder, const QString& name, const QString& kind)
    {
        const QString path = QDir(folder).filePath(name);
        const QByteArray native = QFile::encodeName(path);
        if (kind == QStringLiteral("link")) {
            write_bytes(m_elsewhere.path(), QStringLiteral("victim.txt"), outside_bytes());
            m_made = QFile::link(outside_file(), path);
        } else if (kind == QStringLiteral("dangling link")) {
            m_made = QFile::link(outside_file(), path);
        } else if (kind == QStringLiteral("pipe")) {
            m_made = ::mkfifo(native.constData(), 0600) == 0;
        } else if (kind == QStringLiteral("folder")) {
            m_made = QDir(folder).mkdir(name);
        } else if (kind == QStringLiteral("socket")) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            m_made = native.size() < qsizetype(sizeof(address.sun_path));
            if (m_made) {
                std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
                m_made = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
            }
            ::close(fd);
        } else if (kind == QStringLiteral("device")) {
            // The same device as /dev/null; only root may make one.
            m_made = ::mknod(native.constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
        } else if (kind == QStringLiteral("too large")) {
            QFile file(path);
            m_made = file.exists() && file.resize(ui::max_text_file_bytes + 1);
        } else if (kind == QStringLiteral("no permission")) {
            m_denied = std::make_unique<ReadingDenied>(folder, name);
            m_made = m_denied->denied();
        }
    }

    // False when the kind could not be made here: a device needs root, and reading cannot be denied to
    // every process.
    bool made() const { return m_made; }
    // The user's file that a link leads to, outside the program folder.
    QString outside_file() const { return QDir(m_elsewhere.path()).filePath(QStringLiteral("victim.txt")); }
    static QByteArray outside_bytes() { return "a file of the user's, forty bytes long\r\n"; }
    // What stands outside the folder, to compare before and after.
    QMap<QString, QByteArray> outside() const { return folder_state(m_elsewhere.path()); }

private:
    QTemporaryDir m_elsewhere;
    std::unique_ptr<ReadingDenied> m_denied;
    bool m_made = false;
};
