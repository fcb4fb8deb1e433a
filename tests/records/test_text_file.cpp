#include "records_fixtures.h"
#include "ui/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

void put_bytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray bytes_of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "(unreadable)";
    }
    return file.readAll();
}

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void init();

    void code_page_932_round_trips_data();
    void code_page_932_round_trips();
    void characters_without_a_form_are_refused_data();
    void characters_without_a_form_are_refused();
    void input_method_forms_become_the_held_look_alikes();
    void bad_bytes_read_as_replacement_and_unclean_data();
    void bad_bytes_read_as_replacement_and_unclean();
    void a_missing_file_reads_empty_and_clean();
    void a_folder_at_the_path_exists_but_is_unclean();
    void saving_replaces_the_old_file_whole();
    void saving_into_a_missing_folder_fails();
    void a_backup_copies_the_bytes_and_replaces_an_older_one();
    void a_backup_of_nothing_fails();
    void the_end_of_file_byte_ends_the_text_data();
    void the_end_of_file_byte_ends_the_text();
    void only_regular_files_of_a_sane_size_are_read_data();
    void only_regular_files_of_a_sane_size_are_read();
    void a_save_that_does_not_reach_the_disk_keeps_the_old_file_data();
    void a_save_that_does_not_reach_the_disk_keeps_the_old_file();
    void names_that_fit_with_their_temporary_and_backup_names_data();
    void names_that_fit_with_their_temporary_and_backup_names();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTextFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTextFile::code_page_932_round_trips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("full-width minus") << QStringLiteral("－") << QByteArray("\x81\x7c");
    QTest::newRow("circled one (NEC extension)") << QStringLiteral("①") << QByteArray("\x87\x40");
    QTest::newRow("ladder-high 髙 (IBM extension)") << QStringLiteral("髙") << QByteArray("\xfb\xfc");
    QTest::newRow("full-width tilde") << QStringLiteral("～") << QByteArray("\x81\x60");
    QTest::newRow("parallel") << QStringLiteral("∥") << QByteArray("\x81\x61");
    QTest::newRow("kana, half-width kana, CR LF")
        << QStringLiteral("はなこ ｱ\r\n") << QByteArray("\x82\xcd\x82\xc8\x82\xb1\x20\xb1\r\n");
    QTest::newRow("backslash stays one byte") << QStringLiteral("a\\b") << QByteArray("a\\b");
    QTest::newRow("control bytes 0x1A, 0x1C and 0x7F stand for themselves") << QStringLiteral("a\u001Ab\u001Cc\u007Fd")
                                                                            << QByteArray("a\x1a"
                                                                                          "b\x1c"
                                                                                          "c\x7f"
                                                                                          "d");
    QTest::newRow("0x7F and 0x1C between pairs")
        << QStringLiteral("は\u007Fな\u001Cこ") << QByteArray("\x82\xcd\x7f\x82\xc8\x1c\x82\xb1");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestTextFile::code_page_932_round_trips()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QCOMPARE(ui::encode_cp932(text).value_or("(none)"), bytes);
    QVERIFY(ui::save_text_file(path("a.dat"), text));
    QCOMPARE(bytes_of(path("a.dat")), bytes);
    const ui::TextRead read = ui::read_text_file(path("a.dat"));
    QVERIFY(read.exists);
    QVERIFY(read.clean);
    QCOMPARE(read.text, text);
}

void TestTextFile::characters_without_a_form_are_refused_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("𠮷 (outside the BMP)") << QStringLiteral("𠮷田");
    QTest::newRow("wave dash as typed") << QStringLiteral("1〜2");
    QTest::newRow("minus sign as typed") << QStringLiteral("−");
    QTest::newRow("double vertical line as typed") << QStringLiteral("‖");
    QTest::newRow("yen sign (would come back as a backslash)") << QStringLiteral("¥");
    QTest::newRow("replacement character") << QStringLiteral("a\uFFFD");
    QTest::newRow("private-use U+F86F (would come back as №)") << QStringLiteral("\uF86F");
}

void TestTextFile::characters_without_a_form_are_refused()
{
    QFETCH(QString, text);

    QVERIFY(!ui::encode_cp932(text));
    put_bytes(path("old.dat"), " 1 \r\nold\r\n");
    QVERIFY(!ui::save_text_file(path("old.dat"), text));
    QCOMPARE(bytes_of(path("old.dat")), QByteArray(" 1 \r\nold\r\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("old.dat")});
}

void TestTextFile::input_method_forms_become_the_held_look_alikes()
{
    const QString typed = QStringLiteral("1〜2−3‖4ー");
    const QString held = ui::cp932_forms(typed);
    QCOMPARE(held, QStringLiteral("1～2－3∥4ー"));
    QVERIFY(ui::encode_cp932(held));
}

void TestTextFile::bad_bytes_read_as_replacement_and_unclean_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("lone lead byte at the end") << QByteArray("abc\x81") << QStringLiteral("abc\uFFFD");
    QTest::newRow("lead byte before a line end") << QByteArray("a\x81\r\nb") << QStringLiteral("a\uFFFD\r\nb");
    QTest::newRow("lead byte before a blank keeps the blank") << QByteArray("\x81 x") << QStringLiteral("\uFFFD x");
    QTest::newRow("undefined single byte") << QByteArray::fromHex("61ff62") << QStringLiteral("a\uFFFDb");
    QTest::newRow("undefined pair") << QByteArray::fromHex("61854062") << QStringLiteral("a\uFFFDb");
    QTest::newRow("undefined single bytes 0x80 and 0xA0") << QByteArray("\x80x\xa0") << QStringLiteral("\uFFFDx\uFFFD");
    QTest::newRow("lead byte before 0x1A inside the text")
        << QByteArray("\x81\x1a!") << QStringLiteral("\uFFFD\u001A!");
    QTest::newRow("lead byte before 0x7F") << QByteArray("\x81\x7f") << QStringLiteral("\uFFFD\u007F");
    QTest::newRow("lead byte before the end-of-file byte") << QByteArray("ab\x82\x1a") << QStringLiteral("ab\uFFFD");
}

void TestTextFile::bad_bytes_read_as_replacement_and_unclean()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    put_bytes(path("bad.dat"), bytes);
    const ui::TextRead read = ui::read_text_file(path("bad.dat"));
    QVERIFY(read.exists);
    QVERIFY(!read.clean);
    QCOMPARE(read.text, text);
}

void TestTextFile::a_missing_file_reads_empty_and_clean()
{
    const ui::TextRead read = ui::read_text_file(path("none.dat"));
    QVERIFY(!read.exists);
    QVERIFY(read.clean);
    QVERIFY(read.text.isEmpty());
}

void TestTextFile::a_folder_at_the_path_exists_but_is_unclean()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("s3siyou.dat")));
    const ui::TextRead read = ui::read_text_file(path("s3siyou.dat"));
    QVERIFY(read.exists);
    QVERIFY(!read.clean);
    QVERIFY(!ui::save_text_file(path("s3siyou.dat"), QStringLiteral(" 0 \r\n")));
    QVERIFY(QFileInfo(path("s3siyou.dat")).isDir());
}

void TestTextFile::saving_replaces_the_old_file_whole()
{
    put_bytes(path("s3seiseki.dat"), QByteArray(600, 'x'));
    QVERIFY(ui::save_text_file(path("s3seiseki.dat"), QStringLiteral("0\r\n")));
    QCOMPARE(bytes_of(path("s3seiseki.dat")), QByteArray("0\r\n"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("s3seiseki.dat")});
}

void TestTextFile::saving_into_a_missing_folder_fails()
{
    QVERIFY(!ui::save_text_file(path("missing/s3siyou.dat"), QStringLiteral(" 0 \r\n")));
    QVERIFY(!QFileInfo::exists(path("missing")));
}

void TestTextFile::a_backup_copies_the_bytes_and_replaces_an_older_one()
{
    // Bytes that do not decode cleanly are kept as they are, not as they read.
    const QByteArray damaged("3\r\n\"a\x81");
    put_bytes(path("s3seiseki.dat"), damaged);
    put_bytes(path("s3seiseki.dat.bak"), QByteArray(300, 'o'));
    QVERIFY(ui::keep_backup(path("s3seiseki.dat")));
    QCOMPARE(bytes_of(path("s3seiseki.dat.bak")), damaged);
    QCOMPARE(bytes_of(path("s3seiseki.dat")), damaged);
}

void TestTextFile::a_backup_of_nothing_fails()
{
    QVERIFY(!ui::keep_backup(path("none.dat")));
    QVERIFY(!QFileInfo::exists(path("none.dat.bak")));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.dat")));
    QVERIFY(!ui::keep_backup(path("folder.dat")));
    QVERIFY(!QFileInfo::exists(path("folder.dat.bak")));
}

void TestTextFile::the_end_of_file_byte_ends_the_text_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("clean");

    QTest::newRow("roster whose last name has no line end")
        << QByteArray::fromHex("2032200d0a82cd82c882b10d0a82bd82eb82a41a") << QStringLiteral(" 2 \r\nはなこ\r\nたろう")
        << true;
    QTest::newRow("written form, then the byte") << QByteArray("0\r\n\x1a") << QStringLiteral("0\r\n") << true;
    QTest::newRow("padded with the byte")
        << QByteArray(" 0 \r\n") + QByteArray(123, '\x1a') << QStringLiteral(" 0 \r\n") << true;
    QTest::newRow("nothing but the byte") << QByteArray("\x1a") << QString() << true;
    QTest::newRow("inside the text it is a character")
        << QByteArray("a\x1a\r\nb") << QStringLiteral("a\u001A\r\nb") << true;
    QTest::newRow("a half pair before it stays a bad byte")
        << QByteArray("a\x82\x1a\x1a") << QStringLiteral("a\uFFFD") << false;
}

void TestTextFile::the_end_of_file_byte_ends_the_text()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, clean);

    put_bytes(path("s3siyou.dat"), bytes);
    const ui::TextRead read = ui::read_text_file(path("s3siyou.dat"));
    QVERIFY(read.exists);
    QCOMPARE(read.text, text);
    QCOMPARE(read.clean, clean);
    // The backup keeps the file as it is, end-of-file bytes and all.
    QVERIFY(ui::keep_backup(path("s3siyou.dat")));
    QCOMPARE(bytes_of(path("s3siyou.dat.bak")), bytes);
}

void TestTextFile::only_regular_files_of_a_sane_size_are_read_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readable");

    QTest::newRow("a link to a regular file") << QStringLiteral("link to file") << true;
    QTest::newRow("a regular file at the size limit") << QStringLiteral("at limit") << true;
    QTest::newRow("a pipe") << QStringLiteral("pipe") << false;
    QTest::newRow("a link to an endless device") << QStringLiteral("link to /dev/zero") << false;
    QTest::newRow("a link to a pipe") << QStringLiteral("link to pipe") << false;
    QTest::newRow("a folder") << QStringLiteral("folder") << false;
    QTest::newRow("a file one byte over the size limit") << QStringLiteral("over limit") << false;
}

void TestTextFile::only_regular_files_of_a_sane_size_are_read()
{
    QFETCH(QString, kind);
    QFETCH(bool, readable);

    const QString file = path("s3siyou.dat");
    const QByteArray target = QFile::encodeName(path("target"));
    if (kind == QStringLiteral("link to file")) {
        put_bytes(path("target"), " 0 \r\n");
        QVERIFY(QFile::link(path("target"), file));
    } else if (kind == QStringLiteral("at limit") || kind == QStringLiteral("over limit")) {
        put_bytes(file, "a");
        QFile sparse(file);
        QVERIFY(sparse.resize(ui::max_text_file_bytes + (kind == QStringLiteral("over limit") ? 1 : 0)));
    } else if (kind == QStringLiteral("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == QStringLiteral("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    } else if (kind == QStringLiteral("link to pipe")) {
        QCOMPARE(::mkfifo(target.constData(), 0600), 0);
        QVERIFY(QFile::link(path("target"), file));
    } else {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("s3siyou.dat")));
    }

    const ui::TextRead read = ui::read_text_file(file);
    QVERIFY(read.exists);
    QCOMPARE(read.clean, readable);
    QCOMPARE(ui::file_kind(file) == ui::FileKind::regular, readable);
    QCOMPARE(ui::keep_backup(file), readable);
    QCOMPARE(QFileInfo::exists(file + QStringLiteral(".bak")), readable);
    if (!readable) {
        QVERIFY(read.text.isEmpty());
    }
}

void TestTextFile::a_save_that_does_not_reach_the_disk_keeps_the_old_file_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("room");

    // Small texts wait in a buffer until the flush; large ones are written at once.
    QTest::newRow("small text, no room at all") << 100 << 0;
    QTest::newRow("small text, room for half") << 100 << 50;
    QTest::newRow("small text, room for all but the last byte") << 100 << 99;
    QTest::newRow("large text, room for half") << 100000 << 50000;
    QTest::newRow("large text, room for all but the last byte") << 100000 << 99999;
}

void TestTextFile::a_save_that_does_not_reach_the_disk_keeps_the_old_file()
{
    QFETCH(int, size);
    QFETCH(int, room);

    const QByteArray old(10, 'o');
    put_bytes(path("s3seiseki.dat"), old);
    put_bytes(path("s3seiseki.dat.bak"), old);
    put_bytes(path("big.dat"), QByteArray(size, 'b'));
    {
        const FileSizeLimit full(static_cast<rlim_t>(room));
        QVERIFY(!ui::save_text_file(path("s3seiseki.dat"), QString(size, QLatin1Char('n'))));
        // The backup of a file larger than the room fails the same way.
        QVERIFY(!ui::keep_backup(path("big.dat")));
    }
    QCOMPARE(bytes_of(path("s3seiseki.dat")), old);
    QVERIFY(!QFileInfo::exists(path("big.dat.bak")));
    const QStringList files{QStringLiteral("big.dat"), QStringLiteral("s3seiseki.dat"),
                            QStringLiteral("s3seiseki.dat.bak")};
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files, QDir::Name), files);
    // With room again, the same save succeeds.
    QVERIFY(ui::save_text_file(path("s3seiseki.dat"), QString(size, QLatin1Char('n'))));
    QCOMPARE(bytes_of(path("s3seiseki.dat")), QByteArray(size, 'n'));
}

void TestTextFile::names_that_fit_with_their_temporary_and_backup_names_data()
{
    QTest::addColumn<QString>("file_name");
    QTest::addColumn<bool>("fits");

    QTest::newRow("roster") << QStringLiteral("s3siyou.dat") << true;
    QTest::newRow("244 bytes") << QString(244, QLatin1Char('a')) << true;
    QTest::newRow("245 bytes") << QString(245, QLatin1Char('a')) << false;
    QTest::newRow("81 kana and a byte: 244 bytes") << QString(81, QChar(u'あ')) + QLatin1Char('a') << true;
    QTest::newRow("82 kana: 246 bytes") << QString(82, QChar(u'あ')) << false;
    QTest::newRow("only the name counts, not its folder")
        << QString(300, QLatin1Char('d')) + QLatin1Char('/') + QString(244, QLatin1Char('a')) << true;
}

void TestTextFile::names_that_fit_with_their_temporary_and_backup_names()
{
    QFETCH(QString, file_name);
    QFETCH(bool, fits);

    QCOMPARE(ui::file_name_fits(file_name), fits);
    if (file_name.contains(QLatin1Char('/'))) {
        return;
    }
    // Saved and backed up twice: the second time needs the temporary names. A name that fits works
    // every time; one byte more and a step fails.
    bool all_saved = true;
    for (int round = 0; round < 2; ++round) {
        all_saved = all_saved && ui::save_text_file(path(file_name), QString::number(round));
        all_saved = all_saved && ui::keep_backup(path(file_name));
    }
    QCOMPARE(all_saved, fits);
    if (fits) {
        QCOMPARE(bytes_of(path(file_name)), QByteArray("1"));
        QCOMPARE(bytes_of(path(file_name + QStringLiteral(".bak"))), QByteArray("1"));
    }
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_text_file.moc"
