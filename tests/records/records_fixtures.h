#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringEncoder>

#include <csignal>

#include <sys/resource.h>

// Files of the program folder written and read byte for byte, in code page 932.
inline QByteArray cp932(const QString& text)
{
    QStringEncoder encoder("CP932", QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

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

// A record file of n rows, written the way the program writes them.
inline QByteArray record_file_bytes(int rows, const QString& name = QString())
{
    QString text = QString::number(rows) + QStringLiteral("\r\n");
    for (int i = 1; i <= rows; ++i) {
        text += QStringLiteral("\"%1\"\r\n\"01/12/%2\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"%3点\"\r\n")
                    .arg(name)
                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                    .arg((i % 11) * 10);
    }
    return cp932(text);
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
