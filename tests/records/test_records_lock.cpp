/*
 * Tests RecordsLock, the lock file that guards the records folder while a save runs. VirtualWait
 * supplies a LockTiming whose clock moves only when the lock pauses, so waits of seconds finish at
 * once and their length can be checked. Its on_pause hook lets a test rewrite the lock file
 * between the lock's tries. The cases cover holding and releasing, a second writer on the same
 * machine, locks left by ended processes, by other machines or by foreign files, a lock replaced
 * while held, and folders that cannot be written.
 */
#include "file_fixtures.h"
#include "records/records_lock.h"

#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Time that passes only while the lock waits: every pause moves it on, and may change the folder.
struct VirtualWait {
    // Milliseconds on the virtual clock. It starts at zero and is shared by every timing this
    // VirtualWait hands out, so two locks add to the same total.
    std::int64_t now = 0;
    int pauses = 0;
    std::function<void()> on_pause;

    LockTiming timing(int wait_ms, int stale_ms)
    {
        LockTiming timing;
        timing.wait_ms = wait_ms;
        timing.stale_ms = stale_ms;
        // The lambdas capture this, so the VirtualWait must outlive every RecordsLock built with
        // its timing.
        timing.now = [this] { return now; };
        timing.pause = [this](int ms) {
            now += ms;
            ++pauses;
            if (on_pause) {
                on_pause();
            }
        };
        return timing;
    }
};

QByteArray lock_content(const QByteArray& host, qint64 pid, const QByteArray& token)
{
    // Builds lock content as the tests expect it: a tag line, the host name, the process id and a
    // token, each ended by LF.
    return "harokazu3\n" + host + '\n' + QByteArray::number(pid) + '\n' + token + '\n';
}

QByteArray this_host()
{
    return QSysInfo::machineHostName().toUtf8();
}

// The number of a process of this machine that has ended.
qint64 ended_process()
{
    // Starting `true` and waiting for it to finish gives a process id that has just ended. A lock
    // naming it looks left behind by a dead process on this host.
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

} // namespace

class TestRecordsLock : public QObject {
    Q_OBJECT

private slots:
    void held_while_alive_and_gone_after()
    {
        QTemporaryDir dir;
        VirtualWait wait;
        {
            const RecordsLock lock(dir.path(), wait.timing(6000, 4000));
            QVERIFY(lock.held());
            QVERIFY(!lock.took_over());
            QVERIFY(read_bytes(dir.path(), records_lock_file_name).startsWith("harokazu3\n" + this_host() + '\n'));
            // A second writer of this machine waits the whole wait, and takes nothing over from a
            // holder that still runs, however long it holds.
            const RecordsLock second(dir.path(), wait.timing(6000, 10));
            QCOMPARE(second.state(), RecordsLock::State::busy);
            QVERIFY(wait.now >= 6000);
            QVERIFY(lock.held());
        }
        // Leaving the scope destroys lock, which removes its file and leaves the folder empty.
        QVERIFY(!exists(dir.path(), records_lock_file_name));
        QCOMPARE(folder_state(dir.path()).size(), 0);
    }

    void what_stands_in_the_place_data()
    {
        QTest::addColumn<QByteArray>("standing");
        QTest::addColumn<int>("wait_ms");
        QTest::addColumn<int>("stale_ms");
        QTest::addColumn<bool>("renewed");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("least_wait");
        QTest::addColumn<int>("most_wait");

        // least_wait and most_wait bound the virtual time spent. The rows allow up to 20 ms past
        // the limit they name.
        QTest::newRow("a process of this machine that has ended: taken over at once")
            << lock_content(this_host(), ended_process(), "1a2b") << 6000 << 4000 << false << true << 0 << 0;
        QTest::newRow("another machine's, switched off mid-save: taken over after the stale time")
            << lock_content("pc-07", 4242, "1a2b") << 6000 << 4000 << false << true << 4000 << 4020;
        // The 3000 ms wait ends before the foreign lock can reach its 4000 ms stale time.
        QTest::newRow("another machine's, wait shorter than the stale time: busy")
            << lock_content("pc-07", 4242, "1a2b") << 3000 << 4000 << false << false << 3000 << 3020;
        // The on_pause hook rewrites the lock with a new token at every pause, so the lock is
        // never taken over, even with stale_ms at only 100.
        QTest::newRow("another machine saving again and again: never taken over")
            << lock_content("pc-07", 4242, "1a2b") << 6000 << 100 << true << false << 6000 << 6020;
        QTest::newRow("an empty lock, its writer cut off: taken over after the stale time")
            << QByteArray() << 6000 << 4000 << false << true << 4000 << 4020;
        QTest::newRow("something else's file: taken over after the stale time")
            << QByteArray("not ours") << 6000 << 4000 << false << true << 4000 << 4020;
    }
    void what_stands_in_the_place()
    {
        QFETCH(QByteArray, standing);
        QFETCH(int, wait_ms);
        QFETCH(int, stale_ms);
        QFETCH(bool, renewed);
        QFETCH(bool, held);
        QFETCH(int, least_wait);
        QFETCH(int, most_wait);

        QTemporaryDir dir;
        write_bytes(dir.path(), records_lock_file_name, standing);
        VirtualWait wait;
        int renewals = 0;
        if (renewed) {
            // Counting rewrites gives each one a token that differs from the one before.
            wait.on_pause = [&] {
                write_bytes(dir.path(), records_lock_file_name,
                            lock_content("pc-07", 4242, QByteArray::number(++renewals)));
            };
        }
        {
            const RecordsLock lock(dir.path(), wait.timing(wait_ms, stale_ms));
            QCOMPARE(lock.held(), held);
            // In every row a lock that is held was taken over, since a file already stood in its
            // place.
            QCOMPARE(lock.took_over(), held);
            QVERIFY2(wait.now >= least_wait && wait.now <= most_wait, QByteArray::number(wait.now).constData());
            if (held) {
                QVERIFY(read_bytes(dir.path(), records_lock_file_name).contains(this_host()));
            }
        }
        // Nothing is left beside the lock: no copy moved aside, and a lock not taken stays as it was.
        const auto state = folder_state(dir.path());
        // A held lock removes its file when destroyed and leaves nothing. A lock not held leaves
        // only the file that stood there.
        QCOMPARE(state.size(), held ? 0 : 1);
        // A renewed file differs from standing in its token, so the byte check applies only to
        // untouched files.
        if (!held && !renewed) {
            QCOMPARE(read_bytes(dir.path(), records_lock_file_name), standing);
        }
    }

    void a_lock_taken_over_meanwhile_is_not_removed()
    {
        QTemporaryDir dir;
        VirtualWait wait;
        const QByteArray other = lock_content("pc-07", 4242, "77");
        {
            const RecordsLock lock(dir.path(), wait.timing(6000, 4000));
            QVERIFY(lock.held());
            // Overwriting the file while it is held acts as another machine taking over. The
            // destructor must see the content is not its own and leave it in place.
            write_bytes(dir.path(), records_lock_file_name, other);
        }
        QCOMPARE(read_bytes(dir.path(), records_lock_file_name), other);
    }

    void a_folder_that_cannot_be_written_says_so()
    {
        QTemporaryDir dir;
        write_bytes(dir.path(), QStringLiteral("file"), "x");
        VirtualWait wait;
        // A missing folder and a plain file in a folder's place both report not_writable.
        for (const QString& folder : {dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("file"))}) {
            const RecordsLock lock(folder, wait.timing(6000, 4000));
            QCOMPARE(lock.state(), RecordsLock::State::not_writable);
        }
        // No pause happens at all, so not_writable is decided before any waiting.
        QCOMPARE(wait.pauses, 0);
    }
};

QTEST_GUILESS_MAIN(TestRecordsLock)
#include "test_records_lock.moc"
