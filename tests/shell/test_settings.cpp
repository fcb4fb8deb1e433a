/*
 * Qt Test cases for how the seiseki_siyou choice is loaded from and saved to the settings INI
 * file, and what the teacher is told when that file cannot be read or kept. Each case builds a
 * TestRig and puts bytes or an obstacle at the settings path, such as a pipe, a link to a device,
 * an oversized file, a folder, an unreadable file or a full disk. It then drives load_settings,
 * save_settings, or the app's start_up and menu actions. It checks the resulting value, the
 * messages shown, and that the folder is left as it stood.
 */
#include "file_fixtures.h"
#include "shell/frmhyosi.h"
#include "shell/settings.h"
#include "test_services.h"
#include "ui/text_file.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

// A failed open is recorded as a test failure and returns from this helper only, so the calling
// test runs on.
void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // Only the exact stored word True reads as -1. Every other text, a missing key or section, or
    // bytes that are no INI at all read as 0.
    void reading_the_stored_value_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("expected");
        QTest::newRow("True") << QByteArray("[password]\nseiseki_siyou=True\n") << -1;
        QTest::newRow("False") << QByteArray("[password]\nseiseki_siyou=False\n") << 0;
        QTest::newRow("lower-case true is not the word") << QByteArray("[password]\nseiseki_siyou=true\n") << 0;
        QTest::newRow("a number") << QByteArray("[password]\nseiseki_siyou=-1\n") << 0;
        QTest::newRow("garbage") << QByteArray("[password]\nseiseki_siyou=\xff\xfe\x01\n") << 0;
        QTest::newRow("the key missing") << QByteArray("[password]\nother=True\n") << 0;
        QTest::newRow("another section") << QByteArray("[other]\nseiseki_siyou=True\n") << 0;
        // The explicit size keeps the leading zero bytes, which the plain C-string constructor
        // would stop at.
        QTest::newRow("not an INI file at all") << QByteArray("\x00\x01\x02 binary", 9) << 0;
    }

    void reading_the_stored_value()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, expected);
        TestRig rig;
        write_file(rig.settings_path(), file);
        // 5 is a value no row expects, so the comparison proves load_settings wrote the field
        // rather than leaving it untouched.
        rig.state().seiseki_siyou = 5;
        ui::SettingsFile store(rig.settings_path());
        load_settings(rig.state(), store);
        QCOMPARE(int(rig.state().seiseki_siyou), expected);
    }

    void a_store_that_cannot_be_read_reads_false()
    {
        TestRig rig;
        // With a folder at the settings path there is nothing to read, and the choice must fall
        // back to 0 even though it was -1.
        QDir().mkpath(rig.settings_path()); // a folder where the file should be
        ui::SettingsFile store(rig.settings_path());
        rig.state().seiseki_siyou = -1;
        load_settings(rig.state(), store);
        QCOMPARE(int(rig.state().seiseki_siyou), 0);
    }

    void only_a_regular_settings_file_is_read_or_written_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << QStringLiteral("pipe");
        QTest::newRow("a link to an endless device") << QStringLiteral("device");
        QTest::newRow("a file beyond any sane size") << QStringLiteral("huge");
    }

    void only_a_regular_settings_file_is_read_or_written()
    {
        QFETCH(QString, kind);
        TestRig rig;
        const QString path = rig.settings_path();
        if (kind == QStringLiteral("pipe")) {
            // The test only finishes if start_up does not block waiting for a writer on this pipe.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QStringLiteral("device")) {
            // /dev/zero never reaches an end, so reading it whole would not finish.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else {
            write_file(path, "[password]\nseiseki_siyou=True\n");
            QFile file(path);
            // The file grows to one byte past ui::max_text_file_bytes. The valid INI text stays at
            // its start, so only the size makes it unacceptable.
            QVERIFY(file.resize(ui::max_text_file_bytes + 1));
        }
        // Taken before start-up and the save, so that the link, kind and size can be compared once
        // both have run.
        const QFileInfo before(path);

        // The program starts as on a first run, at once, says what is wrong, and leaves the thing as
        // it was.
        rig.state().seiseki_siyou = -1;
        rig.install_screens();
        rig.app().start_up();
        QVERIFY(current<frmhyosi>(rig.app()) != nullptr);
        QCOMPARE(int(rig.state().seiseki_siyou), 0);
        QCOMPARE(rig.messages->shown.size(), std::size_t(1));
        QCOMPARE(rig.messages->shown[0].prompt,
                 QStringLiteral("設定のファイル（%1）を読めません。\r成績表は使わない設定で始めます。").arg(path));
        QCOMPARE(rig.messages->shown[0].title, QStringLiteral("成績表について"));
        ui::SettingsFile store(path);
        rig.state().seiseki_siyou = -1;
        // The save must report failure here, and the checks after it show that nothing was written
        // to the file or through the link.
        QVERIFY(!save_settings(rig.state(), store));
        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
    }

    // -1 is written as True and 0 as False, each read back through the same store.
    void the_words_written_are_True_and_False()
    {
        TestRig rig;
        ui::SettingsFile store(rig.settings_path());
        rig.state().seiseki_siyou = -1;
        QVERIFY(save_settings(rig.state(), store));
        QCOMPARE(store.read(QStringLiteral("password"), QStringLiteral("seiseki_siyou")), QStringLiteral("True"));
        rig.state().seiseki_siyou = 0;
        QVERIFY(save_settings(rig.state(), store));
        QCOMPARE(store.read(QStringLiteral("password"), QStringLiteral("seiseki_siyou")), QStringLiteral("False"));
    }

    // A missing file is the normal first run, so no message is shown and the choice is 0.
    void a_start_with_no_settings_file_yet_says_nothing()
    {
        TestRig rig;
        rig.install_screens();
        rig.app().start_up();
        QVERIFY(rig.messages->shown.empty());
        QCOMPARE(int(rig.state().seiseki_siyou), 0);
    }

    // The "blocked folder" row puts a plain file where a parent folder must go. "full" is run both
    // ways, and the remaining obstacles are made by Planted.
    void a_choice_that_cannot_be_kept_is_said_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("turning_on");
        QTest::newRow("a plain file where its folder should be") << QStringLiteral("blocked folder") << true;
        QTest::newRow("a folder in its place") << QStringLiteral("folder") << true;
        QTest::newRow("a file beyond any sane size") << QStringLiteral("too large") << true;
        QTest::newRow("a file that may not be read") << QStringLiteral("no permission") << true;
        QTest::newRow("a full disk, turning it on") << QStringLiteral("full") << true;
        QTest::newRow("a full disk, turning it off") << QStringLiteral("full") << false;
    }

    // The choice holds for this run, and the teacher hears that the next start will not have it.
    void a_choice_that_cannot_be_kept_is_said()
    {
        QFETCH(QString, obstacle);
        QFETCH(bool, turning_on);
        TestRig rig;
        const QString config = QFileInfo(rig.settings_path()).path();
        QString path = rig.settings_path();
        // The stored word is the opposite of the choice about to be made, so any successful save
        // would change the file's bytes.
        const QByteArray stored = turning_on ? "[password]\nseiseki_siyou=False\n" : "[password]\nseiseki_siyou=True\n";
        std::unique_ptr<Planted> planted;
        QMap<QString, QByteArray> before;
        if (obstacle == QStringLiteral("blocked folder")) {
            write_file(QDir(config).filePath(QStringLiteral("blocker")), "x");
            // "blocker" is a plain file, so no folder can be made on the way to this path.
            path = QDir(config).filePath(QStringLiteral("blocker/sub/hanotera.ini"));
        } else if (obstacle == QStringLiteral("folder")) {
            QVERIFY(QDir(config).mkdir(QStringLiteral("hanotera.ini")));
        } else {
            write_file(path, stored);
            // A file that may not be read is the same file afterwards.
            before = folder_state(config);
            if (obstacle != QStringLiteral("full")) {
                // Planted may be unable to make its obstacle here. The "no permission" case is
                // then skipped.
                planted = std::make_unique<Planted>(config, QStringLiteral("hanotera.ini"), obstacle);
                if (!planted->made()) {
                    QSKIP("reading cannot be denied to this process");
                }
            }
        }
        // Replacing the store makes start-up and the menu use `path`, which differs from the rig's
        // default only in the blocked-folder case.
        rig.app().services().settings = std::make_unique<ui::SettingsFile>(path);
        rig.install_screens();
        rig.app().start_up();
        auto* title = current<frmhyosi>(rig.app());
        // Messages from start-up are cleared so that only those caused by the menu action are
        // counted.
        rig.messages->shown.clear();
        if (obstacle != QStringLiteral("no permission")) {
            // For these obstacles, the baseline is taken after start-up, so that only changes made
            // by the menu action are compared.
            before = folder_state(config);
        }
        // Turning the book on shows one question before the save notice, which is why two messages
        // are expected then; it is answered yes.
        rig.messages->answer_yes = true;
        {
            // In the "full" case, writes past 10 bytes fail while this lives. The scope ends the
            // limit before any checks run.
            const FileSizeLimit full(obstacle == QStringLiteral("full") ? rlim_t(10) : RLIM_INFINITY);
            if (turning_on) {
                title->mnusiyou->trigger();
            } else {
                title->mnusiyousinai->trigger();
            }
        }
        // The choice still takes effect for this run, even though it could not be saved.
        QCOMPARE(int(rig.state().seiseki_siyou), turning_on ? -1 : 0);
        QCOMPARE(title->cmdseiseki->isVisible(), turning_on);
        QCOMPARE(title->mnusiyou->isEnabled(), !turning_on);
        QCOMPARE(rig.ended, 0);
        QCOMPARE(rig.messages->shown.back().prompt, QStringLiteral("設定のファイル（%1）に保存できませんでした。\r"
                                                                   "成績表を使うかどうかは、今回だけの設定になります。")
                                                        .arg(path));
        QCOMPARE(rig.messages->shown.back().title, QStringLiteral("成績表について"));
        QCOMPARE(rig.messages->shown.size(), std::size_t(turning_on ? 2 : 1));
        // What the next start reads is as it was.
        planted.reset();
        QCOMPARE(folder_state(config), before);
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestSettings)
#include "test_settings.moc"
