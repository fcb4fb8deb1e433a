#include "records_lock.h"

#include "ui/services.h"
#include "ui/text_file.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int max_lock_bytes = 4096;

enum class Made { made, taken, failed };

Made make_lock_file(const QByteArray& path, const QByteArray& content)
{
    // O_EXCL makes the file only where nothing stands, a link included.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return errno == EEXIST ? Made::taken : Made::failed;
    }
    // On a full disk the lock stands with less than its content, which is still this process's lock:
    // the save that follows says what the disk refuses.
    ui::write_all(fd, content);
    ::close(fd);
    return Made::made;
}

// What stands in the lock's place; empty when nothing, or nothing that reads as a file.
QByteArray read_lock_file(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    QByteArray bytes(max_lock_bytes, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    return bytes;
}

enum class Holder {
    // A process of this machine that still runs: it is saving, however long that takes.
    running_here,
    // A process of this machine that no longer runs: it will never come back.
    gone_here,
    // Another machine's, or a lock that names no holder.
    elsewhere,
};

Holder holder_of(const QByteArray& content)
{
    const QList<QByteArray> lines = content.split('\n');
    if (lines.size() < 4 || lines[0] != "harokazu3" || lines[1] != QSysInfo::machineHostName().toUtf8()) {
        return Holder::elsewhere;
    }
    bool ok = false;
    const long pid = lines[2].toLong(&ok);
    if (!ok || pid <= 0) {
        return Holder::elsewhere;
    }
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        return Holder::gone_here;
    }
    // A process killed but not yet collected by its parent runs no more either.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const qsizetype after_name = line.lastIndexOf(')');
        if (after_name >= 0 && line.mid(after_name + 2, 1) == "Z") {
            return Holder::gone_here;
        }
    }
    return Holder::running_here;
}

} // namespace

LockTiming production_lock_timing()
{
    LockTiming timing;
    timing.now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    timing.pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    return timing;
}

LockTiming lock_timing(ui::Clock& clock)
{
    LockTiming timing;
    timing.now = [&clock] { return clock.now_ms(); };
    timing.pause = [&clock](int ms) { clock.hold(ms); };
    return timing;
}

RecordsLock::RecordsLock(const QString& folder, const LockTiming& timing)
    : m_path(QDir(folder).filePath(records_lock_file_name)),
      m_token(QByteArray::number(QRandomGenerator::system()->generate64(), 16))
{
    const QByteArray path = QFile::encodeName(m_path);
    m_content = "harokazu3\n" + QSysInfo::machineHostName().toUtf8() + '\n' +
                QByteArray::number(static_cast<qint64>(::getpid())) + '\n' + m_token + '\n';
    const std::int64_t start = timing.now();
    QByteArray seen;
    std::int64_t seen_since = start;
    bool seen_any = false;
    for (;;) {
        switch (make_lock_file(path, m_content)) {
        case Made::made:
            m_state = State::held;
            return;
        case Made::failed:
            m_state = State::not_writable;
            return;
        case Made::taken:
            break;
        }
        const std::int64_t now = timing.now();
        const QByteArray standing = read_lock_file(path);
        // Each holder writes a token of its own, so a lock taken anew never reads as the old one.
        if (!seen_any || standing != seen) {
            seen = standing;
            seen_since = now;
            seen_any = true;
        }
        const Holder holder = holder_of(standing);
        if (holder == Holder::gone_here || (holder == Holder::elsewhere && now - seen_since >= timing.stale_ms)) {
            if (take_over(path, standing)) {
                m_took_over = true;
                seen_any = false;
                continue;
            }
        }
        if (now - start >= timing.wait_ms) {
            m_state = State::busy;
            return;
        }
        timing.pause(static_cast<int>(QRandomGenerator::global()->bounded(2, 12)));
    }
}

RecordsLock::~RecordsLock()
{
    if (held()) {
        release();
    }
}

// Moves the lock left behind aside under a name of this process's own, so that two waiters never both
// take it over: whoever moves it second finds a fresh lock in its hands and puts that back.
bool RecordsLock::take_over(const QByteArray& path, const QByteArray& left_behind)
{
    const QByteArray aside = path + ".stale." + m_token;
    if (::rename(path.constData(), aside.constData()) != 0) {
        return false;
    }
    if (read_lock_file(aside) == left_behind) {
        ::unlink(aside.constData());
        return true;
    }
    // Where a third writer made a lock in the meantime, that one stands and this one is dropped.
    ::link(aside.constData(), path.constData());
    ::unlink(aside.constData());
    return false;
}

void RecordsLock::release()
{
    const QByteArray path = QFile::encodeName(m_path);
    // Only a lock that is still this one's own is removed; one cut short by a full disk is the start
    // of its content.
    const QByteArray standing = read_lock_file(path);
    if (m_content.startsWith(standing)) {
        ::unlink(path.constData());
    }
    m_state = State::busy;
}
