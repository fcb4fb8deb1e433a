#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

// The lock that every read-modify-write of the roster and the grade files holds, so that a class on
// many machines writing into one shared folder loses no row. It is a file made where nothing stands
// (which a network share does atomically too), holding the machine's name, the process number and a
// token of its own; no lock of the operating system is relied on.
//
// A lock whose holder is gone is taken over: at once when the holder was a process of this machine
// that no longer runs; when it is another machine's, once the same lock has stood unchanged for
// `stale_ms` of this process's own waiting, which no clock of another machine enters (a machine
// switched off mid-save). A save holds the lock for milliseconds. A process of this machine that still
// runs keeps its lock.

inline const QString records_lock_file_name = QStringLiteral("s3kiroku.lock");

struct LockTiming {
    // How long a save waits for the lock before it gives up.
    int wait_ms = 6000;
    // How long a lock of another machine must stand unchanged to count as left behind; below
    // wait_ms, so that one wait always gets past a lock left behind.
    int stale_ms = 4000;
    // Monotonic milliseconds and a pause; tests hand in a virtual pair.
    std::function<std::int64_t()> now;
    std::function<void(int ms)> pause;
};

LockTiming production_lock_timing();

namespace ui {
class Clock;
}
// The wait on the program's clock, which tests move on without waiting.
LockTiming lock_timing(ui::Clock& clock);

class RecordsLock {
public:
    enum class State {
        held,
        // Another writer held it for the whole wait.
        busy,
        // The lock file could not be made: the folder cannot be written.
        not_writable,
    };

    // Waits for the lock of `folder`.
    explicit RecordsLock(const QString& folder, const LockTiming& timing = production_lock_timing());
    ~RecordsLock();
    RecordsLock(const RecordsLock&) = delete;
    RecordsLock& operator=(const RecordsLock&) = delete;

    State state() const { return m_state; }
    bool held() const { return m_state == State::held; }
    // Whether a lock left behind was taken over to get this one.
    bool took_over() const { return m_took_over; }

private:
    bool take_over(const QByteArray& path, const QByteArray& left_behind);
    void release();

    QString m_path;
    QByteArray m_token;
    // What the lock file holds while this one holds it.
    QByteArray m_content;
    State m_state = State::busy;
    bool m_took_over = false;
};
