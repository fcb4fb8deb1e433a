/*
 * Tests how the records folder is chosen and where saves go. choose_records_folder ranks a
 * command-line folder first, then the school's folder, then a writable program folder, then the
 * user's data folder. school_records_folder takes the folder from the first settings file that
 * names one. program_folder_takes_records refuses the package system's folders. The last two tests
 * drive the roster and result screens through a TestRig whose records folder is set. They check
 * that saves land only there, and that an unwritable folder is named to the teacher at start-up
 * and at each save while no file changes.
 */
#include "records/frmkekka.h"
#include "records/frmsiyousya.h"
#include "records/records_folder.h"
#include "records/roster_file.h"
#include "records_fixtures.h"
#include "shell/settings.h"
#include "test_services.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

class TestRecordsFolder : public QObject {
    Q_OBJECT

private slots:
    // Every row keeps the same program folder and user data folder, which the_folder_chosen passes
    // in. The rows vary only whether the program folder is writable, the command-line folder and
    // the school's folder, and together they show the order command line, school, writable program
    // folder, user data.
    void the_folder_chosen_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("command_line");
        QTest::addColumn<QString>("school");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("place");

        // The place is stored as an int, so the column uses a built-in type and is compared as a
        // number after QFETCH.
        const auto place = [](RecordsPlace p) { return static_cast<int>(p); };
        QTest::newRow("a copy the pupil may write into keeps its records beside it")
            << true << QString() << QString() << "/media/usb/harokazu3" << place(RecordsPlace::program_folder);
        QTest::newRow("an installed copy writes into the user's data folder")
            << false << QString() << QString() << "/home/p/.local/share/harokazu3" << place(RecordsPlace::user_data);
        QTest::newRow("the school's folder, installed") << false << QString() << "/srv/klasse"
                                                        << "/srv/klasse" << place(RecordsPlace::school);
        // The school's folder wins even when the program folder could take the records.
        QTest::newRow("the school's folder, before a writable program folder")
            << true << QString() << "/srv/klasse"
            << "/srv/klasse" << place(RecordsPlace::school);
        QTest::newRow("the command line, before the school's folder")
            << false << "/tmp/try"
            << "/srv/klasse"
            << "/tmp/try" << place(RecordsPlace::command_line);
    }
    void the_folder_chosen()
    {
        QFETCH(bool, writable);
        QFETCH(QString, command_line);
        QFETCH(QString, school);
        QFETCH(QString, expected);
        QFETCH(int, place);
        // The fields are, in order: program folder, whether it is writable, command-line folder,
        // school folder and user data folder. Rows pass an empty QString where no such folder is
        // given.
        const RecordsFolder folder =
            choose_records_folder({QStringLiteral("/media/usb/harokazu3"), writable, command_line, school,
                                   QStringLiteral("/home/p/.local/share/harokazu3")});
        QCOMPARE(folder.path, expected);
        QCOMPARE(static_cast<int>(folder.place), place);
    }

    void the_school_setting_is_read_from_the_first_folder_that_names_one()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        QTemporaryDir third;
        QDir(first.path()).mkpath(QStringLiteral("hanotera"));
        QDir(second.path()).mkpath(QStringLiteral("hanotera"));
        QDir(third.path()).mkpath(QStringLiteral("hanotera"));
        // The user's own setting lives in the same file format; a file without the key names nothing.
        write_bytes(first.path(), QStringLiteral("hanotera/hanotera.ini"), "[password]\nseiseki_siyou=True\n");
        // The second file's trailing slash is dropped in the result. The third file is never used
        // because the second already names a folder.
        write_bytes(second.path(), QStringLiteral("hanotera/hanotera.ini"), "[records]\nfolder=/srv/klasse/3nen/\n");
        write_bytes(third.path(), QStringLiteral("hanotera/hanotera.ini"), "[records]\nfolder=/srv/other\n");
        QCOMPARE(school_records_folder({first.path(), second.path(), third.path()}),
                 QStringLiteral("/srv/klasse/3nen"));
        // A settings file without the records key, or a folder with no settings file at all,
        // yields an empty QString.
        QCOMPARE(school_records_folder({first.path()}), QString());
        QCOMPARE(school_records_folder({QStringLiteral("/nonexistent")}), QString());
        // A pipe in the file's place is passed over, not waited on.
        QTemporaryDir piped;
        QDir(piped.path()).mkpath(QStringLiteral("hanotera"));
        // mkfifo puts a named pipe where the settings file should be. Opening it plainly for
        // reading would block until a writer came, so this check would hang unless the lookup
        // passes it over and goes on to the third folder.
        QVERIFY(::mkfifo(QFile::encodeName(piped.filePath(QStringLiteral("hanotera/hanotera.ini"))).constData(),
                         0644) == 0);
        QCOMPARE(school_records_folder({piped.path(), third.path()}), QStringLiteral("/srv/other"));
    }

    void the_package_systems_folder_never_takes_records()
    {
        QTemporaryDir dir;
        // A fresh temporary folder is writable and lies outside the package system's folders, so
        // it takes records. A path that does not exist does not.
        QVERIFY(program_folder_takes_records(dir.path()));
        // Not even for root, who may write there.
        QVERIFY(!program_folder_takes_records(QStringLiteral("/usr/lib/harokazu3")));
        QVERIFY(!program_folder_takes_records(QStringLiteral("/usr")));
        QVERIFY(!program_folder_takes_records(dir.filePath(QStringLiteral("missing"))));
    }

    // The roster and a round's row land in the records folder, and nothing beside the program.
    void records_go_to_the_records_folder()
    {
        TestRig rig;
        rig.install_screens();
        QTemporaryDir records;
        // Records go to a temporary folder apart from the rig's program folder, so the two
        // folder_state snapshots show where each file was written.
        rig.folder->set_records(records.path());
        const auto program_before = folder_state(rig.folder_path());

        // Clicking Option3, typing a name into Text1 and calling decide_learner registers a new
        // learner. That writes the roster and sets learner_name, as checked below.
        auto* roster = new frmsiyousya(rig.app(), nullptr);
        roster->Option3->click();
        roster->Text1->setText(QStringLiteral("はなこ"));
        roster->decide_learner();
        delete roster;
        AppState& state = rig.state();
        QCOMPARE(state.learner_name, QStringLiteral("はなこ"));
        // These state values make building the result screen save the round. A correct_count of 9
        // appears in the saved row as 90点.
        state.seiseki_siyou = -1;
        state.from_drill = -1;
        state.unit_name = QStringLiteral("かけ算");
        state.correct_count = 9;
        // Building and at once deleting frmkekka is enough, because the save happens while the
        // screen is constructed.
        delete new frmkekka(rig.app(), nullptr, true);

        QVERIFY(rig.messages->shown.empty());
        // The roster is a count line, then one name per line, CR LF ended and CP932 encoded. The
        // learner's file is named s3, then the name, then .dat.
        QCOMPARE(read_bytes(records.path(), roster_file_name), cp932(QStringLiteral(" 1 \r\nはなこ\r\n")));
        QCOMPARE(read_bytes(records.path(), QStringLiteral("s3はなこ.dat")),
                 cp932(QStringLiteral("1\r\n\"はなこ\"\r\n\"01/12/25\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"90点\"\r\n")));
        // Exactly two files remain, the roster and the learner's file, so no lock or temporary
        // copy is left behind.
        QCOMPARE(folder_state(records.path()).size(), 2);
        QCOMPARE(folder_state(rig.folder_path()), program_before);
    }

    // A records folder that cannot be written: said at start-up and at each save, in words for the
    // teacher naming the folder; the round stays on the screen and no file anywhere changes.
    void a_folder_that_cannot_be_written_is_named()
    {
        TestRig rig;
        rig.install_screens();
        // A school's share that is not mounted: its folder is not there, and is never made.
        QTemporaryDir dir;
        // The folder path lies inside a temporary folder but is never created, like a share that
        // is not mounted.
        const QString records = dir.filePath(QStringLiteral("share"));
        rig.folder->set_records(records);
        // The settings file is written before start_up, so start-up reads it and reports the
        // records folder once.
        write_bytes(QFileInfo(rig.settings_path()).path(), QStringLiteral("hanotera.ini"),
                    "[password]\nseiseki_siyou=True\n");
        const auto program_before = folder_state(rig.folder_path());
        const auto dir_before = folder_state(dir.path());

        rig.app().start_up();
        QCOMPARE(int(rig.messages->shown.size()), 1);
        // The whole message must equal records_folder_unwritable_text and contain the folder's
        // path, so the teacher sees which folder failed.
        QCOMPARE(rig.messages->shown[0].prompt, records_folder_unwritable_text(records));
        QVERIFY(rig.messages->shown[0].prompt.contains(records));

        AppState& state = rig.state();
        state.from_drill = -1;
        state.unit_name = QStringLiteral("わり算");
        state.correct_count = 4;
        auto* book = new frmkekka(rig.app(), nullptr, true);
        QCOMPARE(int(rig.messages->shown.size()), 2);
        QCOMPARE(rig.messages->shown[1].prompt, records_folder_unwritable_text(records));
        // The round stays on the screen though the save failed: 4 correct shows as 40点 in row 1,
        // column 5.
        QCOMPARE(book->cell(1, 5), QStringLiteral("40点"));

        auto* roster = new frmsiyousya(rig.app(), nullptr);
        roster->Option3->click();
        roster->Text1->setText(QStringLiteral("たろう"));
        roster->decide_learner();
        // Registering a learner fails the same way: a third message, no learner name set, and the
        // dialog rejected.
        QCOMPARE(int(rig.messages->shown.size()), 3);
        QCOMPARE(rig.messages->shown[2].prompt, records_folder_unwritable_text(records));
        QVERIFY(state.learner_name.isEmpty());
        QCOMPARE(roster->result(), int(QDialog::Rejected));
        delete roster;
        delete book;

        // Neither the program folder nor the temporary folder changed, so the missing share folder
        // was not created either.
        QCOMPARE(folder_state(rig.folder_path()), program_before);
        QCOMPARE(folder_state(dir.path()), dir_before);
    }
};

QTEST_MAIN(TestRecordsFolder)
#include "test_records_folder.moc"
