/*
 * Drives the roster dialog frmsiyousya, which the title screen opens when the grade book is in
 * use, and checks what it writes to the roster s3siyou.dat and to each learner's s3NAME.dat. The
 * roster holds a count padded with blanks on its first line, then one name per line, each ending
 * in CRLF. Adding a learner appends the name and makes an empty book " 0 \r\n", and deleting
 * removes both. Each test writes its files, opens the roster through open_roster, acts on its
 * buttons and menu items, and compares bytes, folder snapshots, app state and the collected
 * messages. Refused names, unreadable files and saves that do not fit must each leave the folder
 * as it was.
 */
#include "records/frmsiyousya.h"
#include "records_fixtures.h"
#include "shell/frmhyosi.h"
#include "test_services.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Every regular file of the folder with its bytes, to show that nothing changed.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are listed too, so a dotted temporary file left behind would change the
    // snapshot. Folders are not listed, so one test lists them on their own.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        files.insert(name, read_bytes(folder, name));
    }
    return files;
}

const QString not_a_name = QStringLiteral("その名前は使えません。ちがう名前にしてね。");

} // namespace

class TestFrmsiyousya : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestRig> rig;

    QString folder() const { return rig->folder_path(); }

    // The title screen with the grade record book in use.
    frmhyosi* start_with_grade_book()
    {
        // With this setting the title screen shows the learner button that the roster opens from.
        rig->app().settings().write(QStringLiteral("password"), QStringLiteral("seiseki_siyou"),
                                    QStringLiteral("True"));
        rig->app().start_up();
        return current<frmhyosi>(rig->app());
    }

    // Opens the roster the way the title screen does.
    frmsiyousya* open_roster(frmhyosi* title = nullptr)
    {
        // Without a title a fresh start-up is made, so a later call opens its roster from a new
        // title screen.
        if (title == nullptr) {
            title = start_with_grade_book();
        }
        Q_ASSERT(title->cmdgakusyusya->isVisible());
        QTest::mouseClick(title->cmdgakusyusya, Qt::LeftButton);
        // Rosters opened earlier stay children of the title, hidden, so the visible one is the one
        // just opened. If none is visible, the whole run stops.
        for (auto* roster : title->findChildren<frmsiyousya*>()) {
            if (roster->isVisible()) {
                return roster;
            }
        }
        qFatal("the roster did not open");
    }

    void add_learner(frmsiyousya* roster, const QString& name)
    {
        // Option3 is the new-learner choice, which shows Text1, and Command2 decides.
        QTest::mouseClick(roster->Option3, Qt::LeftButton);
        roster->Text1->setText(name);
        QTest::mouseClick(roster->Command2, Qt::LeftButton);
    }

private slots:
    void init()
    {
        rig = std::make_unique<TestRig>();
        rig->install_screens();
    }
    void cleanup() { rig.reset(); }

    void first_use_offers_everybody_and_a_new_learner_data()
    {
        QTest::addColumn<bool>("file");
        QTest::newRow("roster holding the count 0") << true;
        QTest::newRow("no roster file") << false;
    }

    void first_use_offers_everybody_and_a_new_learner()
    {
        QFETCH(bool, file);
        if (file) {
            write_bytes(folder(), QStringLiteral("s3siyou.dat"), " 0 \r\n");
        }
        // A learner set beforehand, to see that opening the roster clears it.
        rig->state().learner_name = QStringLiteral("たろう");
        rig->state().personal_records = -1;
        auto* roster = open_roster();
        QCOMPARE(roster->windowTitle(), QStringLiteral("学習者を決めよう"));
        // With no names, only everybody and a new learner are offered. The list, the box, the
        // delete button and the delete-everyone item are all off, and personal records go to 0.
        QVERIFY(roster->Option1->isVisible() && roster->Option1->isChecked());
        QVERIFY(!roster->Option2->isVisible());
        QVERIFY(roster->Option3->isVisible());
        QVERIFY(!roster->cmddel->isVisible());
        QVERIFY(!roster->mnuzenbu->isEnabled());
        QVERIFY(!roster->List1->isVisible() && !roster->Text1->isVisible());
        QCOMPARE(int(rig->state().personal_records), 0);
        QCOMPARE(rig->state().learner_name, QString()); // opening forgets the learner
        QCOMPARE(roster->Option3->toolTip(), QStringLiteral("学習者が新しくなるとき"));
    }

    void a_roster_with_names_opens_on_choosing()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"),
                    cp932(QStringLiteral(" 3 \r\nたろう\r\nはなこ\r\nじろう\r\n")));
        auto* roster = open_roster();
        // With names the roster opens on choosing, with the first name current and personal
        // records on (-1).
        QVERIFY(roster->Option2->isChecked());
        QCOMPARE(roster->roster_mode(), frmsiyousya::RosterMode::choose);
        QVERIFY(roster->List1->isVisible());
        QCOMPARE(roster->names(),
                 (QStringList{QStringLiteral("たろう"), QStringLiteral("はなこ"), QStringLiteral("じろう")}));
        QCOMPARE(roster->List1->currentRow(), 0);
        QCOMPARE(int(rig->state().personal_records), -1);
        // Row 1 chosen and decided becomes the learner, and the dialog hides.
        roster->List1->setCurrentRow(1);
        QTest::mouseClick(roster->Command2, Qt::LeftButton);
        QCOMPARE(rig->state().learner_name, QStringLiteral("はなこ"));
        QCOMPARE(int(rig->state().personal_records), -1);
        QVERIFY(!roster->isVisible());
    }

    void a_new_learner_gets_a_record_file_and_the_last_line()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 1 \r\nたろう\r\n")));
        auto* roster = open_roster();
        add_learner(roster, QStringLiteral("はなこ"));
        // The new learner's book starts empty as " 0 \r\n". The name is appended as the last line,
        // and the count goes from 1 to 2.
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3はなこ.dat")), QByteArray(" 0 \r\n"));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")),
                 cp932(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n")));
        QCOMPARE(rig->state().learner_name, QStringLiteral("はなこ"));
        QCOMPARE(int(rig->state().personal_records), -1);
        QVERIFY(!roster->isVisible());
    }

    void the_same_name_twice_is_refused()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 1 \r\nはなこ\r\n")));
        auto* roster = open_roster();
        add_learner(roster, QStringLiteral("はなこ"));
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].prompt, QStringLiteral("同じ名前はだめです。"));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("名前を変える。"));
        // The box is cleared, and Command2 stays disabled until something is typed again.
        QCOMPARE(roster->Text1->text(), QString());
        QVERIFY(!roster->Command2->isEnabled());
        QCOMPARE(rig->state().learner_name, QString());
        QVERIFY(roster->isVisible());
        roster->Text1->setText(QStringLiteral("x"));
        QVERIFY(roster->Command2->isEnabled());
    }

    void a_name_that_differs_only_in_letter_case_is_the_same_name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ken after Ken") << QStringLiteral("ken");
        QTest::newRow("KEN after Ken") << QStringLiteral("KEN");
        QTest::newRow("full-width ｋｅｎ after full-width Ｋｅｎ") << QStringLiteral("ｋｅｎ");
    }

    void a_name_that_differs_only_in_letter_case_is_the_same_name()
    {
        QFETCH(QString, name);
        // Ken in ASCII and in full-width letters, each with its own book.
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 2 \r\nKen\r\nＫｅｎ\r\n")));
        write_bytes(folder(), QStringLiteral("s3Ken.dat"), record_file_bytes(3));
        write_bytes(folder(), QStringLiteral("s3Ｋｅｎ.dat"), record_file_bytes(2));
        const auto files_before = snapshot(folder());
        auto* roster = open_roster();
        // Each of ken, KEN and ｋｅｎ matches one of those in all but letter case, so it is refused,
        // and the snapshot shows no file written.
        add_learner(roster, name);
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].prompt, QStringLiteral("同じ名前はだめです。"));
        QVERIFY(roster->isVisible());
        QCOMPARE(snapshot(folder()), files_before);
    }

    void names_from_the_file_are_shown_but_never_make_a_file_name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        // Each name's would-be record file is `target`, which must come through untouched.
        QTest::newRow("siyou: the roster itself") << QStringLiteral("siyou") << QStringLiteral("s3siyou.dat");
        QTest::newRow("SEISEKI: the shared book") << QStringLiteral("SEISEKI") << QStringLiteral("s3seiseki.dat");
        // With a folder s3 present, the name would make s3/../victim.dat, which is victim.dat
        // beside the roster.
        QTest::newRow("a way out through a folder s3") << QStringLiteral("/../victim") << QStringLiteral("victim.dat");
        QTest::newRow("a tab inside") << QStringLiteral("た\tろう") << QStringLiteral("s3た\tろう.dat");
        // 240 letters, past the 238 that a saved name may have.
        QTest::newRow("too long to save twice")
            << QString(240, QLatin1Char('a'))
            << QStringLiteral("s3") + QString(240, QLatin1Char('a')) + QStringLiteral(".dat");
    }

    void names_from_the_file_are_shown_but_never_make_a_file_name()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        const QString roster_text = QStringLiteral(" 2 \r\nたろう\r\n") + name + QStringLiteral("\r\n");
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(roster_text));
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), record_file_bytes(99));
        write_bytes(folder(), QStringLiteral("s3たろう.dat"), record_file_bytes(1));
        QVERIFY(QDir(folder()).mkdir(QStringLiteral("s3")));
        // Targets that are the roster or the shared book already exist, and the others get bytes
        // of their own to compare.
        if (!exists(folder(), target)) {
            write_bytes(folder(), target, "victim\r\n");
        }
        const QByteArray target_bytes = read_bytes(folder(), target);

        auto* roster = open_roster();
        QCOMPARE(roster->names(), (QStringList{QStringLiteral("たろう"), name}));
        roster->List1->setCurrentRow(1);
        QVERIFY(roster->cmddel->isEnabled());
        // Choosing a name read from the file is refused with the rename title when it could not
        // name a file, and no learner is set.
        QTest::mouseClick(roster->Command2, Qt::LeftButton);
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("名前を変える。"));
        QVERIFY(roster->isVisible());
        QCOMPARE(rig->state().learner_name, QString());

        // Deleting the name takes it off the roster and touches no file of its making.
        rig->messages->answer_yes = true;
        // The name can still be deleted from the roster, leaving only たろう.
        QTest::mouseClick(roster->cmddel, Qt::LeftButton);
        QCOMPARE(roster->names(), QStringList{QStringLiteral("たろう")});
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")), cp932(QStringLiteral(" 1 \r\nたろう\r\n")));
        // For siyou the target is the roster itself, which the deletion rewrites, so only the
        // other targets are compared.
        if (target != QStringLiteral("s3siyou.dat")) {
            QCOMPARE(read_bytes(folder(), target), target_bytes);
        }
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")), record_file_bytes(99));

        // Deleting everybody removes the files of the names that make them, and no other.
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(roster_text));
        // The roster was written back with both names, so delete-everyone meets the odd name
        // again.
        auto* again = open_roster();
        again->mnuzenbu->trigger();
        // Only たろう's book goes. The odd name's would-be file stays, and the shared book keeps its
        // 99 rows.
        QVERIFY(!exists(folder(), QStringLiteral("s3たろう.dat")));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")), QByteArray(" 0 \r\n"));
        if (target != QStringLiteral("s3siyou.dat")) {
            QCOMPARE(read_bytes(folder(), target), target_bytes);
        }
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")), record_file_bytes(99));
    }

    void a_roster_ending_in_the_end_of_file_byte_reads_as_written()
    {
        const QByteArray old = QByteArray::fromHex("2032200d0a82cd82c882b10d0a82bd82eb82a41a");
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), old);
        write_bytes(folder(), QStringLiteral("s3たろう.dat"), record_file_bytes(2, QStringLiteral("たろう")));
        auto* roster = open_roster();
        // The last name reads without the final byte, so it matches たろう's book below.
        QCOMPARE(roster->names(), (QStringList{QStringLiteral("はなこ"), QStringLiteral("たろう")}));

        // たろう's own file is found: the round is the third row of it.
        roster->List1->setCurrentRow(1);
        QTest::mouseClick(roster->Command2, Qt::LeftButton);
        QCOMPARE(rig->state().learner_name, QStringLiteral("たろう"));
        rig->state().seiseki_siyou = -1;
        rig->state().from_drill = -1;
        rig->state().unit_name = unit_title(0);
        rig->app().show_score();
        // たろう's book had 2 rows, so the round makes its count 3.
        QVERIFY(read_bytes(folder(), QStringLiteral("s3たろう.dat")).startsWith("3\r\n"));

        // The next save writes the roster as the program writes it, and keeps the old bytes beside it.
        add_learner(open_roster(), QStringLiteral("じろう"));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")),
                 cp932(QStringLiteral(" 3 \r\nはなこ\r\nたろう\r\nじろう\r\n")));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat.bak")), old);
        // Matching *.dat lists the roster and the two books written. はなこ was only read, so no book
        // was made for her, and the backup ends in .bak.
        QCOMPARE(QDir(folder()).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("s3siyou.dat"), QStringLiteral("s3じろう.dat"),
                              QStringLiteral("s3たろう.dat")}));
    }

    void a_full_disk_keeps_the_roster_whole_data()
    {
        QTest::addColumn<int>("room");
        QTest::newRow("no room at all") << 0;
        // 8 bytes hold the new learner's 5-byte " 0 \r\n" but not the 29-byte roster.
        QTest::newRow("room for the new learner's file only") << 8;
        // 28 is one byte short of that roster.
        QTest::newRow("room for all but the last byte of the roster") << 28;
    }

    void a_full_disk_keeps_the_roster_whole()
    {
        QFETCH(int, room);
        const QByteArray before = cp932(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n"));
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), before);
        write_bytes(folder(), QStringLiteral("s3たろう.dat"), record_file_bytes(1));
        const auto files_before = snapshot(folder());
        auto* roster = open_roster();
        {
            const FileSizeLimit full(static_cast<rlim_t>(room));
            add_learner(roster, QStringLiteral("じろう")); // a roster of 29 bytes
        }
        {
            // 12 bytes, one short of the 13-byte roster left after deleting one of the two names.
            const FileSizeLimit full(12);
            rig->messages->answer_yes = true;
            QTest::mouseClick(roster->Option2, Qt::LeftButton);
            QTest::mouseClick(roster->cmddel, Qt::LeftButton); // a roster of 13 bytes
        }
        // Three messages: the refused add, the delete question and the refused delete.
        QCOMPARE(rig->messages->shown.size(), std::size_t(3));
        QCOMPARE(rig->messages->shown[0].prompt,
                 QStringLiteral("学習者のファイルを保存できませんでした。\rもういちどためしてね。"));
        QVERIFY(roster->isVisible());
        QCOMPARE(roster->names(), (QStringList{QStringLiteral("たろう"), QStringLiteral("はなこ")}));
        QCOMPARE(rig->state().learner_name, QString());
        // Even in the 8-byte case, the new learner's file that did fit is not left behind.
        QCOMPARE(snapshot(folder()), files_before);
    }

    void a_roster_that_cannot_be_backed_up_is_not_replaced_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("a folder where the backup goes") << QStringLiteral("folder");
        QTest::newRow("no room for the backup") << QStringLiteral("full");
    }

    void a_roster_that_cannot_be_backed_up_is_not_replaced()
    {
        QFETCH(QString, obstacle);
        // The count says 3 but two names follow: a roster that did not read cleanly.
        const QByteArray odd = cp932(QStringLiteral(" 3 \r\nたろう\r\nはなこ\r\n"));
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), odd);
        if (obstacle == QStringLiteral("folder")) {
            // A folder by the backup's name stops the copy.
            QVERIFY(QDir(folder()).mkdir(QStringLiteral("s3siyou.dat.bak")));
        }
        const auto files_before = snapshot(folder());
        auto* roster = open_roster();
        {
            // Otherwise the limit is one byte under the roster's size, so its backup cannot be
            // written whole.
            const FileSizeLimit full(obstacle == QStringLiteral("full") ? rlim_t(odd.size() - 1) : RLIM_INFINITY);
            add_learner(roster, QStringLiteral("じろう"));
        }
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QVERIFY(rig->messages->shown[0].prompt.contains(QStringLiteral("s3siyou.dat.bak")));
        QVERIFY(roster->isVisible());
        QCOMPARE(rig->state().learner_name, QString());
        // Neither the roster nor a book for じろう is written.
        QCOMPARE(snapshot(folder()), files_before);
    }

    void a_roster_that_cannot_be_read_is_said_and_never_saved_over_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        const QString not_a_file = QStringLiteral("ふつうのファイルではありません");
        QTest::newRow("a pipe") << QStringLiteral("pipe") << not_a_file;
        QTest::newRow("a folder") << QStringLiteral("folder") << not_a_file;
        QTest::newRow("a socket") << QStringLiteral("socket") << not_a_file;
        QTest::newRow("a device") << QStringLiteral("device") << not_a_file;
        QTest::newRow("over the size limit") << QStringLiteral("too large") << QStringLiteral("大きすぎます");
        QTest::newRow("no read permission") << QStringLiteral("no permission") << QStringLiteral("許可がありません");
        QTest::newRow("a link to a roster elsewhere") << QStringLiteral("link") << QStringLiteral("リンク");
        QTest::newRow("a link that leads nowhere") << QStringLiteral("dangling link") << QStringLiteral("リンク");
    }

    // A teacher who sees an empty roster and adds the class again must not wipe the grade books.
    void a_roster_that_cannot_be_read_is_said_and_never_saved_over()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n")));
        // The roster stays in place for the size and permission kinds and is removed for the
        // others, before Planted puts its kind at the roster's place.
        if (kind != QStringLiteral("too large") && kind != QStringLiteral("no permission")) {
            QVERIFY(QFile::remove(QDir(folder()).filePath(QStringLiteral("s3siyou.dat"))));
        }
        write_bytes(folder(), QStringLiteral("s3はなこ.dat"), record_file_bytes(3, QStringLiteral("はなこ")));
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), record_file_bytes(2));
        auto* title = start_with_grade_book();
        const Planted planted(folder(), QStringLiteral("s3siyou.dat"), kind);
        if (!planted.made()) {
            QSKIP("this kind of file cannot be made here");
        }
        const auto before = folder_state(folder());
        const auto outside_before = planted.outside();

        auto* roster = open_roster(title);
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        const QString said = rig->messages->shown[0].prompt;
        QVERIFY2(said.startsWith(QStringLiteral("学習者のファイル（s3siyou.dat）を読めません。")), qPrintable(said));
        QVERIFY2(said.contains(cause), qPrintable(said));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("学習者"));
        // Nothing could be read, so the roster shows no names.
        QCOMPARE(roster->names(), QStringList());

        // Adding はなこ again, whose book holds 3 rows, is refused. folder_state shows that book, the
        // shared book and the roster untouched.
        add_learner(roster, QStringLiteral("はなこ"));
        QCOMPARE(rig->messages->shown.size(), std::size_t(2));
        QCOMPARE(rig->messages->shown[1].prompt,
                 QStringLiteral("学習者のファイル（s3siyou.dat）を読めないので、保存しませんでした。\r"
                                "元のファイルはそのままです。"));
        QVERIFY(roster->isVisible());
        QCOMPARE(rig->state().learner_name, QString());
        QCOMPARE(folder_state(folder()), before);
        QCOMPARE(planted.outside(), outside_before);
    }

    void adding_a_name_keeps_the_grade_file_already_under_it()
    {
        // The roster lost はなこ, but her grades are still there.
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 1 \r\nたろう\r\n")));
        const QByteArray grades = record_file_bytes(3, QStringLiteral("はなこ"));
        write_bytes(folder(), QStringLiteral("s3はなこ.dat"), grades);
        auto* roster = open_roster();
        add_learner(roster, QStringLiteral("はなこ"));
        QVERIFY(rig->messages->shown.empty());
        QCOMPARE(rig->state().learner_name, QStringLiteral("はなこ"));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")),
                 cp932(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n")));
        // はなこ's 3 rows are kept rather than replaced by an empty book.
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3はなこ.dat")), grades);
    }

    void a_grade_file_that_cannot_be_read_stops_adding_its_name_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("a link to a file elsewhere") << QStringLiteral("link") << QStringLiteral("リンク");
        QTest::newRow("a link that leads nowhere") << QStringLiteral("dangling link") << QStringLiteral("リンク");
        QTest::newRow("a pipe") << QStringLiteral("pipe") << QStringLiteral("ふつうのファイルではありません");
        QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("ふつうのファイルではありません");
    }

    void a_grade_file_that_cannot_be_read_stops_adding_its_name()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 1 \r\nたろう\r\n")));
        // Here the roster reads, and Planted stands at the new learner's book instead.
        const Planted planted(folder(), QStringLiteral("s3はなこ.dat"), kind);
        QVERIFY(planted.made());
        const auto before = folder_state(folder());
        const auto outside_before = planted.outside();
        auto* roster = open_roster();
        add_learner(roster, QStringLiteral("はなこ"));
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        const QString said = rig->messages->shown[0].prompt;
        QVERIFY2(said.startsWith(QStringLiteral("成績のファイル（s3はなこ.dat）を読めません。")), qPrintable(said));
        QVERIFY2(said.contains(cause), qPrintable(said));
        QVERIFY(roster->isVisible());
        QCOMPARE(rig->state().learner_name, QString());
        // The roster does not gain the name, and nothing is written through the planted entry.
        QCOMPARE(folder_state(folder()), before);
        QCOMPARE(planted.outside(), outside_before);
    }

    void a_roster_in_utf8_is_read_said_and_kept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray roster = QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n").toUtf8();
        QTest::newRow("with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + roster;
        // Without a mark the bytes are still read as UTF-8 and said once.
        QTest::newRow("without a mark") << roster;
    }

    void a_roster_in_utf8_is_read_said_and_kept()
    {
        QFETCH(QByteArray, bytes);
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), bytes);
        write_bytes(folder(), QStringLiteral("s3はなこ.dat"), record_file_bytes(3, QStringLiteral("はなこ")));
        auto* roster = open_roster();
        QCOMPARE(roster->names(), (QStringList{QStringLiteral("たろう"), QStringLiteral("はなこ")}));
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].prompt,
                 QStringLiteral("学習者のファイル（s3siyou.dat）はUTF-8で書かれています。\r"
                                "次に保存するときシフトJISで書きなおし、元のファイルはs3siyou.dat.bakにのこします。"));
        add_learner(roster, QStringLiteral("じろう"));
        // The first save keeps the original bytes in the backup and writes the roster in code page
        // 932. はなこ's book is not touched.
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat.bak")), bytes);
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")),
                 cp932(QStringLiteral(" 3 \r\nたろう\r\nはなこ\r\nじろう\r\n")));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3はなこ.dat")), record_file_bytes(3, QStringLiteral("はなこ")));
    }

    void choosing_a_name_by_any_path_allows_deleting_it_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("みんなで学習する, then 学習者をえらぶ") << QStringLiteral("everyone");
        QTest::newRow("新しい学習者, then 学習者をえらぶ") << QStringLiteral("new");
        QTest::newRow("新しい学習者, then a click on the highlighted name") << QStringLiteral("click");
    }

    void choosing_a_name_by_any_path_allows_deleting_it()
    {
        QFETCH(QString, path);
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n")));
        auto* roster = open_roster();
        QCOMPARE(roster->List1->currentRow(), 0);
        if (path == QStringLiteral("everyone")) {
            QTest::mouseClick(roster->Option1, Qt::LeftButton);
        } else {
            QTest::mouseClick(roster->Option3, Qt::LeftButton);
        }
        // In everybody and new-learner modes the delete button is off.
        QVERIFY(!roster->cmddel->isEnabled());
        if (path == QStringLiteral("click")) {
            QVERIFY(roster->List1->isVisible());
            // Row 0 is already current, so the click changes no row; delete must be turned on by
            // the click itself.
            const QRect row = roster->List1->visualItemRect(roster->List1->item(0));
            QTest::mouseClick(roster->List1->viewport(), Qt::LeftButton, {}, row.center());
        } else {
            QTest::mouseClick(roster->Option2, Qt::LeftButton);
        }
        QCOMPARE(roster->List1->currentRow(), 0);
        QVERIFY(roster->cmddel->isEnabled());
        QVERIFY(roster->Command2->isEnabled());
        QVERIFY(roster->mnugakusyu->isEnabled());
    }

    void deciding_a_new_learner_with_an_empty_box_does_nothing()
    {
        auto* roster = open_roster();
        QTest::mouseClick(roster->Option3, Qt::LeftButton);
        // With the box empty, decide_learner and the decide menu item both do nothing. There is no
        // message, the dialog stays, and no roster file is made.
        roster->decide_learner();
        roster->mnugakusyu->trigger();
        QVERIFY(roster->isVisible());
        QVERIFY(rig->messages->shown.empty());
        QVERIFY(!exists(folder(), QStringLiteral("s3siyou.dat")));
    }

    void names_that_cannot_be_kept_are_refused_before_anything_is_written_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a slash") << QStringLiteral("a/b");
        QTest::newRow("a backslash") << QStringLiteral("a\\b");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("a comma") << QStringLiteral("た,ろう");
        QTest::newRow("a double quote") << QStringLiteral("た\"ろう");
        QTest::newRow("a leading blank") << QStringLiteral(" たろう");
        QTest::newRow("a trailing ideographic blank") << QStringLiteral("たろう　");
        QTest::newRow("a control character") << QStringLiteral("た\tろう");
        QTest::newRow("outside code page 932") << QStringLiteral("𠮷田");
        QTest::newRow("too long for a file name") << QString(100, QChar(u'あ'));
        // 239 letters is one more than the 238-letter name the grade book tests save round after
        // round.
        QTest::newRow("one byte too long for a backup's temporary file") << QString(239, QLatin1Char('a'));
        // Names whose file would be the shared book or the roster are refused in any letter case.
        QTest::newRow("the shared book's file: seiseki") << QStringLiteral("seiseki");
        QTest::newRow("the roster's file: siyou") << QStringLiteral("siyou");
        QTest::newRow("the roster's file in capitals: SIYOU") << QStringLiteral("SIYOU");
        QTest::newRow("the shared book's file in mixed case: SeiSeki") << QStringLiteral("SeiSeki");
    }

    void names_that_cannot_be_kept_are_refused_before_anything_is_written()
    {
        QFETCH(QString, name);
        const QByteArray before = cp932(QStringLiteral(" 1 \r\nたろう\r\n"));
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), before);
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), record_file_bytes(99));
        const auto files_before = snapshot(folder());
        auto* roster = open_roster();
        add_learner(roster, name);
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QVERIFY(!rig->messages->shown[0].prompt.isEmpty());
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("名前を変える。"));
        QVERIFY(roster->isVisible());
        QCOMPARE(rig->state().learner_name, QString());
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")), before);
        QCOMPARE(snapshot(folder()), files_before);
        // No folder is made either, which a slash or dot in a name might have caused.
        QCOMPARE(QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    void input_method_forms_become_what_code_page_932_holds()
    {
        auto* roster = open_roster();
        QTest::mouseClick(roster->Option3, Qt::LeftButton);
        // The wave dash, minus sign and double vertical line become the full-width tilde, the
        // full-width hyphen-minus and the parallel sign, which code page 932 holds, as soon as the
        // text is set.
        roster->Text1->setText(QStringLiteral("〜はな−こ‖"));
        QCOMPARE(roster->Text1->text(), QStringLiteral("～はな－こ∥")); // shown as it will be kept
        QTest::mouseClick(roster->Command2, Qt::LeftButton);
        const QString stored = QStringLiteral("～はな－こ∥");
        QCOMPARE(rig->state().learner_name, stored);
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")),
                 cp932(QStringLiteral(" 1 \r\n") + stored + QStringLiteral("\r\n")));
        QVERIFY(exists(folder(), QStringLiteral("s3") + stored + QStringLiteral(".dat")));
    }

    void extension_characters_round_trip()
    {
        // A kanji variant, a circled digit and a full-width minus. The name goes into the roster
        // and into a file name, and reads back the same.
        const QString name = QStringLiteral("髙①－");
        auto* roster = open_roster();
        add_learner(roster, name);
        QVERIFY(rig->messages->shown.empty());
        QVERIFY(exists(folder(), QStringLiteral("s3") + name + QStringLiteral(".dat")));
        auto* again = open_roster();
        QCOMPARE(again->names(), QStringList{name});
    }

    void deleting_the_middle_of_three_selects_the_last()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"),
                    cp932(QStringLiteral(" 3 \r\nたろう\r\nはなこ\r\nじろう\r\n")));
        for (const QString& name : {QStringLiteral("たろう"), QStringLiteral("はなこ"), QStringLiteral("じろう")}) {
            write_bytes(folder(), QStringLiteral("s3") + name + QStringLiteral(".dat"), "1\r\n");
        }
        auto* roster = open_roster();
        roster->List1->setCurrentRow(1);
        // Answered no, nothing is deleted.
        rig->messages->answer_yes = false;
        QTest::mouseClick(roster->cmddel, Qt::LeftButton);
        QCOMPARE(roster->names().size(), 3);
        rig->messages->answer_yes = true;
        QTest::mouseClick(roster->cmddel, Qt::LeftButton);
        QCOMPARE(rig->messages->shown.back().title, QStringLiteral("学習者の削除"));
        QCOMPARE(rig->messages->shown.back().prompt, QStringLiteral("消していいですか。"));
        QCOMPARE(roster->names(), (QStringList{QStringLiteral("たろう"), QStringLiteral("じろう")}));
        // はなこ's row goes with her book, and じろう, now at row 1, becomes current.
        QCOMPARE(roster->List1->currentRow(), 1);
        QVERIFY(!exists(folder(), QStringLiteral("s3はなこ.dat")));
        QVERIFY(exists(folder(), QStringLiteral("s3たろう.dat")));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")),
                 cp932(QStringLiteral(" 2 \r\nたろう\r\nじろう\r\n")));
    }

    void deleting_the_last_learner_falls_back_to_everybody()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 1 \r\nたろう\r\n")));
        auto* roster = open_roster();
        rig->messages->answer_yes = true;
        QTest::mouseClick(roster->cmddel, Qt::LeftButton); // its record file is already missing
        // With no name left the roster falls back to everybody and hides the choosing controls.
        QVERIFY(roster->Option1->isChecked());
        QVERIFY(!roster->Option2->isVisible());
        QVERIFY(!roster->List1->isVisible());
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")), QByteArray(" 0 \r\n"));
    }

    void deleting_everybody()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n")));
        write_bytes(folder(), QStringLiteral("s3たろう.dat"), "0\r\n");
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), "0\r\n");
        auto* roster = open_roster();
        rig->messages->answer_yes = true;
        roster->mnuzenbu->trigger();
        QCOMPARE(rig->messages->shown.back().title, QStringLiteral("学習者をすべて削除"));
        QVERIFY(!exists(folder(), QStringLiteral("s3たろう.dat")));
        // Only learners' books go, and the shared book stays.
        QVERIFY(exists(folder(), QStringLiteral("s3seiseki.dat")));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")), QByteArray(" 0 \r\n"));
        QVERIFY(roster->Option1->isChecked());
        QVERIFY(!roster->Option2->isVisible());
        QVERIFY(!roster->mnuzenbu->isEnabled());
        QVERIFY(roster->cmddel->isVisible()); // disabled, not hidden
        QVERIFY(!roster->cmddel->isEnabled());
    }

    void closing_before_deciding_forgets_the_learner()
    {
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), cp932(QStringLiteral(" 1 \r\nたろう\r\n")));
        auto* roster = open_roster();
        QCOMPARE(int(rig->state().personal_records), -1);
        // Opening set personal records on because names exist. Closing before deciding clears both
        // the learner and that flag.
        roster->close();
        QCOMPARE(rig->state().learner_name, QString());
        QCOMPARE(int(rig->state().personal_records), 0);
    }

    void a_roster_that_reads_badly_is_kept_before_it_is_replaced()
    {
        const QByteArray odd = cp932(QStringLiteral(" 3 \r\nたろう\r\nはなこ\r\n"));
        write_bytes(folder(), QStringLiteral("s3siyou.dat"), odd);
        auto* roster = open_roster();
        QCOMPARE(roster->names(), (QStringList{QStringLiteral("たろう"), QStringLiteral("はなこ")}));
        // Two names read and one added make the count 3 again, and the odd bytes are kept in the
        // backup.
        add_learner(roster, QStringLiteral("じろう"));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat.bak")), odd);
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3siyou.dat")),
                 cp932(QStringLiteral(" 3 \r\nたろう\r\nはなこ\r\nじろう\r\n")));
    }

    void a_roster_that_cannot_be_saved_says_so()
    {
        // A folder stands where the roster file should be.
        QDir(folder()).mkdir(QStringLiteral("s3siyou.dat"));
        auto* roster = open_roster();
        add_learner(roster, QStringLiteral("はなこ"));
        // Said when the roster opens, and again when the save is refused.
        QCOMPARE(rig->messages->shown.size(), std::size_t(2));
        QVERIFY(rig->messages->shown[0].prompt.contains(QStringLiteral("を読めません。")));
        QVERIFY(rig->messages->shown[1].prompt.contains(QStringLiteral("保存しませんでした。")));
        // No book is made for はなこ when the roster cannot be saved.
        QVERIFY(!exists(folder(), QStringLiteral("s3はなこ.dat")));
        QVERIFY(roster->isVisible());
        QCOMPARE(rig->state().learner_name, QString());
        QCOMPARE(roster->names(), QStringList());
    }

    void the_end_item_ends_the_program()
    {
        auto* roster = open_roster();
        // The roster's end item ends the program, which rig->ended counts.
        roster->mnuowari->trigger();
        QCOMPARE(rig->ended, 1);
    }
};

QTEST_MAIN(TestFrmsiyousya)
#include "test_frmsiyousya.moc"
