#include "records/file_messages.h"
#include "records/frmkekka.h"
#include "records/frmsiyousya.h"
#include "records/grade_file.h"
#include "records/records_lock.h"
#include "records/roster_file.h"
#include "records_fixtures.h"
#include "test_services.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <unistd.h>

namespace {

const QStringList shared_learners = {QStringLiteral("みな1"), QStringLiteral("みな2"), QStringLiteral("みな3")};

struct Writer {
    std::unique_ptr<QProcess> process;
    QByteArray pending;
    // Killed once it has said this many saves; 0 for never.
    int kill_after = 0;
    int saves = 0;
    bool killed = false;
};

// What a writer has said: the rows on the disk, by file, and the learners added.
struct Said {
    QMap<QString, QStringList> units;
    QStringList added;
};

void take_lines(Writer& writer, Said& said)
{
    writer.pending += writer.process->readAllStandardOutput();
    qsizetype end = 0;
    while ((end = writer.pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(writer.pending.left(end));
        writer.pending.remove(0, end + 1);
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.value(0) == QStringLiteral("saved") && words.size() == 3) {
            said.units[words[1]] << words[2];
            ++writer.saves;
        } else if (words.value(0) == QStringLiteral("added") && words.size() == 2) {
            said.added << words[1];
        } else {
            QTest::qFail(qPrintable(QStringLiteral("a writer said: ") + line), __FILE__, __LINE__);
        }
        if (writer.kill_after > 0 && writer.saves == writer.kill_after && !writer.killed) {
            ::kill(static_cast<pid_t>(writer.process->processId()), SIGKILL);
            writer.killed = true;
        }
    }
}

// The file as the program writes it, byte for byte, or a failure naming what differs.
GradeRead exact_book(const QString& folder, const QString& name)
{
    const QByteArray bytes = read_bytes(folder, name);
    const ui::TextRead file = ui::decode_cp932(bytes);
    const GradeRead book = read_grade_records(file.text);
    if (!file.clean || !book.clean || cp932(write_grade_records(book.rows)) != bytes) {
        QTest::qFail(qPrintable(name + QStringLiteral(" is not in the written form")), __FILE__, __LINE__);
    }
    return book;
}

} // namespace

class TestRecordsConcurrency : public QObject {
    Q_OBJECT

private slots:
    // Ten machines on one shared folder: eight save their rounds to the end, two are switched off
    // (SIGKILL) in the middle of their saves, and one dies holding the lock with half a file written.
    void a_class_on_one_folder_loses_no_row()
    {
        QTemporaryDir dir;
        const QString folder = dir.path();
        write_bytes(folder, roster_file_name, cp932(write_roster(shared_learners)));
        for (const QString& name : shared_learners) {
            write_bytes(folder, personal_record_file(name), cp932(empty_record_file_text()));
        }

        // The lock and a half-written save left behind by a machine that went off mid-save.
        QProcess dead;
        dead.start(QStringLiteral(RECORDS_WRITER), {folder, QStringLiteral("x"), QStringLiteral("--die-holding-lock")});
        QVERIFY(dead.waitForFinished(60000));
        QCOMPARE(dead.exitStatus(), QProcess::CrashExit);
        QVERIFY(exists(folder, records_lock_file_name));

        constexpr int writers = 10;
        constexpr int rounds = 25;
        std::vector<Writer> all(writers);
        Said said;
        QEventLoop loop;
        int running = writers;
        for (int i = 0; i < writers; ++i) {
            Writer& writer = all[static_cast<std::size_t>(i)];
            writer.kill_after = i >= 8 ? 3 + i : 0;
            writer.process = std::make_unique<QProcess>();
            QProcess* process = writer.process.get();
            connect(process, &QProcess::readyReadStandardOutput, this, [&writer, &said] { take_lines(writer, said); });
            connect(process, &QProcess::finished, this, [&writer, &said, &running, &loop] {
                take_lines(writer, said);
                if (--running == 0) {
                    loop.quit();
                }
            });
            process->start(QStringLiteral(RECORDS_WRITER), {folder, QString::number(i), QString::number(rounds)});
        }
        // Only the writers are waited for.
        loop.exec();

        for (int i = 0; i < writers; ++i) {
            const Writer& writer = all[static_cast<std::size_t>(i)];
            if (writer.killed) {
                QCOMPARE(writer.process->exitStatus(), QProcess::CrashExit);
            } else {
                QCOMPARE(writer.process->exitStatus(), QProcess::NormalExit);
                QCOMPARE(writer.process->exitCode(), 0);
                QCOMPARE(writer.saves, rounds);
            }
        }
        QVERIFY(all[8].killed && all[9].killed);

        // Every learner added is in the roster once, after the ones that were there.
        const QByteArray roster_bytes = read_bytes(folder, roster_file_name);
        const RosterRead roster = read_roster(ui::decode_cp932(roster_bytes).text);
        QVERIFY(roster.clean);
        QCOMPARE(cp932(write_roster(roster.names)), roster_bytes);
        QCOMPARE(roster.names.mid(0, 3), shared_learners);
        QCOMPARE(roster.names.size(), 3 + said.added.size());
        for (const QString& name : said.added) {
            QCOMPARE(roster.names.count(name), 1);
        }
        QCOMPARE(said.added.size(), writers);

        // Every row that a writer saw saved is in its file, once; a killed writer's last round is
        // there once or not at all.
        int rows = 0;
        QStringList files = {shared_record_file()};
        for (const QString& name : shared_learners) {
            files << personal_record_file(name);
        }
        for (const QString& file : files) {
            const GradeRead book = exact_book(folder, file);
            QStringList units;
            for (const GradeRecord& row : book.rows) {
                units << row.unit;
            }
            QCOMPARE(QSet<QString>(units.begin(), units.end()).size(), units.size());
            for (const QString& unit : said.units.value(file)) {
                QVERIFY2(units.contains(unit), qPrintable(file + QStringLiteral(" lost ") + unit));
            }
            QVERIFY(units.size() - said.units.value(file).size() <= 2);
            rows += int(units.size());
        }
        QVERIFY(rows >= 8 * rounds + 11 + 12);

        // Nothing stays behind but the files themselves and what an interrupted save of a killed
        // writer may have left beside a file that nobody saved again; the lock is free.
        const QRegularExpression leftover(QStringLiteral("^s3.*\\.dat\\.[A-Za-z0-9]{6}$"));
        for (const QString& name : folder_state(folder).keys()) {
            const bool expected = name == roster_file_name || files.contains(name) ||
                                  roster.names.contains(name.mid(2).chopped(4)) || leftover.match(name).hasMatch();
            QVERIFY2(expected, qPrintable(name));
        }
        QVERIFY(!exists(folder, records_lock_file_name));
        QVERIFY(!exists(folder, QStringLiteral("s3seiseki.dat.k1ll3d")));
    }

    // A book open on one machine while another saves: "OK" names this book's own row in the file as
    // it stands now, and a row saved meanwhile stays; where the book was erased meanwhile, nothing
    // comes back.
    void a_book_left_open_keeps_what_another_machine_saved()
    {
        TestRig rig;
        rig.install_screens();
        const QString folder = rig.folder_path();
        const QString file = shared_record_file();
        write_bytes(folder, file, record_file_bytes(2));
        auto* book = new frmkekka(rig.app(), nullptr, false);
        write_bytes(folder, file, record_file_bytes(3));
        book->txtnamae->setText(QStringLiteral("はなこ"));
        book->cmdok_Click();
        std::vector<GradeRecord> expected = read_grade_records(ui::decode_cp932(record_file_bytes(3)).text).rows;
        expected[1].name = QStringLiteral("はなこ");
        QCOMPARE(exact_book(folder, file).rows, expected);

        auto* again = new frmkekka(rig.app(), nullptr, false);
        write_bytes(folder, file, cp932(QStringLiteral("0\r\n")));
        again->txtnamae->setText(QStringLiteral("たろう"));
        again->cmdok_Click();
        QCOMPARE(read_bytes(folder, file), cp932(QStringLiteral("0\r\n")));
        QVERIFY(rig.messages->shown.empty());
        delete again;
        delete book;
    }

    // A roster dialog open on one machine while another adds a learner: adding and deleting here
    // keep that learner, and the same name added there is refused here.
    void a_roster_left_open_keeps_what_another_machine_added()
    {
        TestRig rig;
        rig.install_screens();
        const QString folder = rig.folder_path();
        const auto roster_file = [&](const QString& names) {
            const QStringList list = names.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            return cp932(write_roster(list));
        };
        write_bytes(folder, roster_file_name, roster_file(QStringLiteral("はなこ")));
        auto* adding = new frmsiyousya(rig.app(), nullptr);
        write_bytes(folder, roster_file_name, roster_file(QStringLiteral("はなこ たろう")));
        adding->Option3->click();
        adding->Text1->setText(QStringLiteral("じろう"));
        adding->decide_learner();
        QCOMPARE(read_bytes(folder, roster_file_name), roster_file(QStringLiteral("はなこ たろう じろう")));
        delete adding;

        auto* deleting = new frmsiyousya(rig.app(), nullptr);
        write_bytes(folder, roster_file_name, roster_file(QStringLiteral("はなこ たろう じろう さぶろう")));
        write_bytes(folder, personal_record_file(QStringLiteral("さぶろう")), cp932(empty_record_file_text()));
        deleting->List1->setCurrentRow(0);
        rig.messages->answer_yes = true;
        deleting->delete_learner();
        QCOMPARE(read_bytes(folder, roster_file_name), roster_file(QStringLiteral("たろう じろう さぶろう")));
        QVERIFY(!exists(folder, personal_record_file(QStringLiteral("はなこ"))));
        QVERIFY(exists(folder, personal_record_file(QStringLiteral("さぶろう"))));
        delete deleting;

        auto* twice = new frmsiyousya(rig.app(), nullptr);
        write_bytes(folder, roster_file_name, roster_file(QStringLiteral("たろう じろう さぶろう しろう")));
        twice->Option3->click();
        twice->Text1->setText(QStringLiteral("しろう"));
        twice->decide_learner();
        QCOMPARE(rig.messages->shown.back().prompt, QStringLiteral("同じ名前はだめです。"));
        QCOMPARE(read_bytes(folder, roster_file_name), roster_file(QStringLiteral("たろう じろう さぶろう しろう")));
        delete twice;
    }
    // A round saved while the lock stands: a writer of this machine that still runs keeps it, and
    // after the whole wait the teacher reads why nothing was saved; another machine's lock left
    // behind is taken over after the stale time, and the round is saved. The wait is on the
    // program's clock.
    void a_round_waits_for_the_lock_data()
    {
        QTest::addColumn<QByteArray>("holder");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("waited");
        QTest::newRow("a writer of this machine, saving all the while")
            << QSysInfo::machineHostName().toUtf8() + '\n' + QByteArray::number(qint64(::getpid())) << false << 6000;
        QTest::newRow("another machine, switched off mid-save") << QByteArray("pc-07\n4242") << true << 4000;
    }
    void a_round_waits_for_the_lock()
    {
        QFETCH(QByteArray, holder);
        QFETCH(bool, saved);
        QFETCH(int, waited);
        TestRig rig;
        rig.install_screens();
        const QString folder = rig.folder_path();
        write_bytes(folder, shared_record_file(), record_file_bytes(2));
        write_bytes(folder, records_lock_file_name, "harokazu3\n" + holder + "\nf00d\n");
        AppState& state = rig.state();
        state.seiseki_siyou = -1;
        state.from_drill = -1;
        state.unit_name = QStringLiteral("わり算");
        state.correct_count = 6;
        auto* book = new frmkekka(rig.app(), nullptr, true);
        QVERIFY(rig.clock->now_ms() >= waited && rig.clock->now_ms() < waited + 20);
        QCOMPARE(book->cell(3, 5), QStringLiteral("60点"));
        const GradeRead file = exact_book(folder, shared_record_file());
        if (saved) {
            QVERIFY(rig.messages->shown.empty());
            QCOMPARE(int(file.rows.size()), 3);
            QVERIFY(!exists(folder, records_lock_file_name));
        } else {
            QCOMPARE(int(rig.messages->shown.size()), 1);
            QCOMPARE(rig.messages->shown[0].prompt, lock_problem_message(RecordsLock::State::busy, folder));
            QCOMPARE(read_bytes(folder, shared_record_file()), record_file_bytes(2));
            QVERIFY(exists(folder, records_lock_file_name));
        }
        delete book;
    }
};

QTEST_MAIN(TestRecordsConcurrency)
#include "test_records_concurrency.moc"
