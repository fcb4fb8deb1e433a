#include "shell/frmhyosi.h"
#include "shell/settings.h"
#include "test_services.h"
#include "ui/text_file.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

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
        QTest::newRow("not an INI file at all") << QByteArray("\x00\x01\x02 binary", 9) << 0;
    }

    void reading_the_stored_value()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, expected);
        TestRig rig;
        write_file(rig.settings_path(), file);
        rig.state().seiseki_siyou = 5;
        ui::SettingsFile store(rig.settings_path());
        load_settings(rig.state(), store);
        QCOMPARE(int(rig.state().seiseki_siyou), expected);
    }

    void a_store_that_cannot_be_read_reads_false()
    {
        TestRig rig;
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
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QStringLiteral("device")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else {
            write_file(path, "[password]\nseiseki_siyou=True\n");
            QFile file(path);
            QVERIFY(file.resize(ui::max_text_file_bytes + 1));
        }
        const QFileInfo before(path);

        // The program starts as on a first run, at once, and leaves the thing as it was.
        rig.state().seiseki_siyou = -1;
        rig.install_screens();
        rig.app().start_up();
        QVERIFY(current<frmhyosi>(rig.app()) != nullptr);
        QCOMPARE(int(rig.state().seiseki_siyou), 0);
        ui::SettingsFile store(path);
        rig.state().seiseki_siyou = -1;
        QVERIFY(!save_settings(rig.state(), store));
        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
    }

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

    void a_store_that_cannot_be_written_keeps_the_choice_for_this_run()
    {
        TestRig rig;
        // The settings file would need a folder where a plain file stands.
        const QString blocker = QDir(rig.folder_path()).filePath(QStringLiteral("blocker"));
        write_file(blocker, "x");
        auto store = std::make_unique<ui::SettingsFile>(blocker + QStringLiteral("/sub/hanotera.ini"));
        QVERIFY(!save_settings(rig.state(), *store));

        rig.app().services().settings = std::move(store);
        rig.install_screens();
        rig.app().start_up();
        auto* title = current<frmhyosi>(rig.app());
        rig.messages->answer_yes = true;
        title->mnusiyou->trigger();
        QCOMPARE(int(rig.state().seiseki_siyou), -1);
        QVERIFY(title->cmdseiseki->isVisible());
        QVERIFY(!title->mnusiyou->isEnabled());
        QCOMPARE(rig.ended, 0);
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
