#include "ui/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
    // The converter also marks a bad byte with U+001A, which one byte stands for honestly.
    const QByteArray sub = ui::encode_cp932(QString(QChar(0x1A))).value_or("?");
    QTest::newRow("lead byte before the byte of U+001A") << "\x81" + sub << QStringLiteral("\uFFFD\u001A");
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

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_text_file.moc"
