/*
 * Checks the code page 932 text-file layer in ui. It covers encoding and decoding, reading with
 * its exists, clean, trouble and utf8 flags, saving that replaces a file whole, backups kept
 * beside a file, and creation that refuses whatever already stands at a name. Each test gets a
 * fresh temporary folder from init, writes raw bytes with put_bytes, and checks results with
 * bytes_of and folder listings, so every expectation is about bytes on disk rather than only what
 * the reader reports. Links, pipes and other odd entries come from the fixture's Planted. Tests
 * compare its outside() before and after to show that nothing a link leads to was touched.
 */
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

// Writes the bytes raw, with no encoding, so a test controls exactly what the reader will see. A
// failing QVERIFY or QCOMPARE here returns from this helper only, so the failure is recorded but
// the calling test goes on.
void put_bytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Returns a marker instead of empty bytes when the file cannot be opened, so a missing file never
// compares equal to an expected empty content.
QByteArray bytes_of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "(unreadable)";
    }
    return file.readAll();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named X_data supplies the rows for the slot
// X; init runs before every test.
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
    void the_settings_file_may_be_reached_through_a_link();
    void a_save_removes_what_an_interrupted_save_of_the_file_left();
    void a_save_keeps_the_permissions_of_the_file_it_replaces();
    void creating_never_replaces_what_stands_there_data();
    void creating_never_replaces_what_stands_there();
    void utf8_is_recognised_where_asked_data();
    void utf8_is_recognised_where_asked();
    void a_save_that_does_not_reach_the_disk_keeps_the_old_file_data();
    void a_save_that_does_not_reach_the_disk_keeps_the_old_file();
    void names_that_fit_with_their_temporary_and_backup_names_data();
    void names_that_fit_with_their_temporary_and_backup_names();

private:
    // Joins a name onto the test folder; a name holding '/' gives a path below it.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // init replaces it before every test, so destroying the old QTemporaryDir removes the previous
    // folder and all it held.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTextFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Each row pairs a text with the exact bytes it must encode to. The rows cover extension
// characters, the look-alike forms the encoder holds, half-width kana, a backslash, and the single
// bytes 0x1A, 0x1C and 0x7F, which must pass through as themselves.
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
    // An empty text must save as a zero-byte file that still reads as existing and clean.
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestTextFile::code_page_932_round_trips()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    // value_or turns a refused encoding into a marker that cannot equal any row's bytes, so a
    // refusal fails the comparison instead of dereferencing an empty optional.
    QCOMPARE(ui::encode_cp932(text).value_or("(none)"), bytes);
    // The same text then goes through a save and a read, so the encoder, the file writer and the
    // decoder must agree byte for byte.
    QVERIFY(ui::save_text_file(path("a.dat"), text));
    QCOMPARE(bytes_of(path("a.dat")), bytes);
    const ui::TextRead read = ui::read_text_file(path("a.dat"));
    QVERIFY(read.exists);
    QVERIFY(read.clean);
    QCOMPARE(read.text, text);
}

// Characters with no form in the code page, or whose form would read back as a different
// character, as each row's name says.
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
    // A refused save must leave the old file's bytes untouched and leave no temporary file beside
    // it, so the listing holds only the old name.
    put_bytes(path("old.dat"), " 1 \r\nold\r\n");
    QVERIFY(!ui::save_text_file(path("old.dat"), text));
    QCOMPARE(bytes_of(path("old.dat")), QByteArray(" 1 \r\nold\r\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("old.dat")});
}

// cp932_forms maps what an input method types to the look-alikes the code page holds, and the
// result must then encode, which the typed forms in the refused rows do not. The final long-vowel
// mark is already held and passes unchanged.
void TestTextFile::input_method_forms_become_the_held_look_alikes()
{
    const QString typed = QStringLiteral("1〜2−3‖4ー");
    const QString held = ui::cp932_forms(typed);
    QCOMPARE(held, QStringLiteral("1～2－3∥4ー"));
    QVERIFY(ui::encode_cp932(held));
}

// Each row gives undecodable bytes and the text they must read as. Every bad single byte,
// undefined pair or unfinished pair becomes one U+FFFD. The byte after a lone lead byte is not
// swallowed when it is a line end, a blank, 0x1A or 0x7F.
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
    // The trailing 0x1A still ends the text here, so only the replacement for the half pair
    // remains.
    QTest::newRow("lead byte before the end-of-file byte") << QByteArray("ab\x82\x1a") << QStringLiteral("ab\uFFFD");
}

void TestTextFile::bad_bytes_read_as_replacement_and_unclean()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    put_bytes(path("bad.dat"), bytes);
    const ui::TextRead read = ui::read_text_file(path("bad.dat"));
    QVERIFY(read.exists);
    // Any replacement makes the read unclean even though exists is true.
    QVERIFY(!read.clean);
    QCOMPARE(read.text, text);
}

// A missing file is not an error: exists is false, clean stays true and the text is empty.
void TestTextFile::a_missing_file_reads_empty_and_clean()
{
    const ui::TextRead read = ui::read_text_file(path("none.dat"));
    QVERIFY(!read.exists);
    QVERIFY(read.clean);
    QVERIFY(read.text.isEmpty());
}

// A folder under the file's name counts as existing but unclean. A save onto it must fail and
// leave the folder where it is.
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
    // The old content is far longer than the new text, so comparing the whole file shows that no
    // old bytes were left after the new ones.
    put_bytes(path("s3seiseki.dat"), QByteArray(600, 'x'));
    QVERIFY(ui::save_text_file(path("s3seiseki.dat"), QStringLiteral("0\r\n")));
    QCOMPARE(bytes_of(path("s3seiseki.dat")), QByteArray("0\r\n"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("s3seiseki.dat")});
}

void TestTextFile::saving_into_a_missing_folder_fails()
{
    // Saving does not make missing parent folders: the save fails and the folder still does not
    // exist.
    QVERIFY(!ui::save_text_file(path("missing/s3siyou.dat"), QStringLiteral(" 0 \r\n")));
    QVERIFY(!QFileInfo::exists(path("missing")));
}

void TestTextFile::a_backup_copies_the_bytes_and_replaces_an_older_one()
{
    // Bytes that do not decode cleanly are kept as they are, not as they read.
    const QByteArray damaged("3\r\n\"a\x81");
    put_bytes(path("s3seiseki.dat"), damaged);
    // The older backup is 300 bytes and the new content shorter, so comparing the whole backup
    // shows it was replaced rather than written over in place. The original must stay as it was.
    put_bytes(path("s3seiseki.dat.bak"), QByteArray(300, 'o'));
    QVERIFY(ui::keep_backup(path("s3seiseki.dat")));
    QCOMPARE(bytes_of(path("s3seiseki.dat.bak")), damaged);
    QCOMPARE(bytes_of(path("s3seiseki.dat")), damaged);
}

// keep_backup fails for a missing source or for a folder, and then makes no .bak. In the third
// case a link stands at the backup name: the backup must fail and leave both the link and whatever
// it leads to as they were.
void TestTextFile::a_backup_of_nothing_fails()
{
    QVERIFY(!ui::keep_backup(path("none.dat")));
    QVERIFY(!QFileInfo::exists(path("none.dat.bak")));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.dat")));
    QVERIFY(!ui::keep_backup(path("folder.dat")));
    QVERIFY(!QFileInfo::exists(path("folder.dat.bak")));
    // Nor is a backup written through a link in its place.
    put_bytes(path("s3seiseki.dat"), "3\r\n");
    const Planted planted(m_dir->path(), QStringLiteral("s3seiseki.dat.bak"), QStringLiteral("link"));
    QVERIFY(planted.made());
    const auto outside_before = planted.outside();
    QVERIFY(!ui::keep_backup(path("s3seiseki.dat")));
    QVERIFY(QFileInfo(path("s3seiseki.dat.bak")).isSymLink());
    QCOMPARE(planted.outside(), outside_before);
}

// In these rows, 0x1A bytes at the very end are dropped however many there are, while a 0x1A
// followed by other bytes, as in the fifth row, stays a character. The last row shows that a half
// pair before the trailing bytes still reads as one replacement and makes the read unclean.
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
    // Dropping trailing end-of-file bytes alone does not make a read unclean.
    QCOMPARE(read.clean, clean);
    // The backup keeps the file as it is, end-of-file bytes and all.
    QVERIFY(ui::keep_backup(path("s3siyou.dat")));
    QCOMPARE(bytes_of(path("s3siyou.dat.bak")), bytes);
}

// kind names the entry the test builds at the file's name, and trouble the FileTrouble that both
// the reader and the probe must report for it. Every link reports link whatever it leads to,
// including a dangling one and one to a device.
void TestTextFile::only_regular_files_of_a_sane_size_are_read_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ui::FileTrouble>("trouble");

    QTest::newRow("a regular file at the size limit") << QStringLiteral("at limit") << ui::FileTrouble::none;
    QTest::newRow("a link to a file elsewhere") << QStringLiteral("link") << ui::FileTrouble::link;
    QTest::newRow("a link that leads nowhere") << QStringLiteral("dangling link") << ui::FileTrouble::link;
    QTest::newRow("a link to an endless device") << QStringLiteral("link to /dev/zero") << ui::FileTrouble::link;
    QTest::newRow("a pipe") << QStringLiteral("pipe") << ui::FileTrouble::not_a_file;
    QTest::newRow("a folder") << QStringLiteral("folder") << ui::FileTrouble::not_a_file;
    QTest::newRow("a socket") << QStringLiteral("socket") << ui::FileTrouble::not_a_file;
    QTest::newRow("a device") << QStringLiteral("device") << ui::FileTrouble::not_a_file;
    QTest::newRow("a file one byte over the size limit") << QStringLiteral("too large") << ui::FileTrouble::too_large;
    QTest::newRow("a file that may not be read") << QStringLiteral("no permission") << ui::FileTrouble::no_permission;
}

void TestTextFile::only_regular_files_of_a_sane_size_are_read()
{
    QFETCH(QString, kind);
    QFETCH(ui::FileTrouble, trouble);

    const QString file = path("s3siyou.dat");
    std::unique_ptr<Planted> planted;
    // The file is grown by resize to exactly max_text_file_bytes, the largest size still read. The
    // too-large row is one byte over this.
    if (kind == QStringLiteral("at limit")) {
        put_bytes(file, "a");
        QFile sparse(file);
        QVERIFY(sparse.resize(ui::max_text_file_bytes));
    } else if (kind == QStringLiteral("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    } else {
        // The too-large and no-permission kinds change an existing regular file, so the file
        // stays. For every other kind it is removed first, so Planted can put its own entry at the
        // name.
        put_bytes(file, " 0 \r\n");
        if (kind != QStringLiteral("too large") && kind != QStringLiteral("no permission")) {
            QVERIFY(QFile::remove(file));
        }
        planted = std::make_unique<Planted>(m_dir->path(), QStringLiteral("s3siyou.dat"), kind);
        // A kind the platform or its permissions do not allow skips the row instead of failing it.
        if (!planted->made()) {
            QSKIP("this kind of file cannot be made here");
        }
    }
    // Only a trouble-free file reads clean, gets a backup and keeps its text; the others read
    // empty.
    const bool readable = trouble == ui::FileTrouble::none;
    // With no Planted there is nothing outside the folder to watch, so two empty maps are
    // compared.
    const auto outside_before = planted ? planted->outside() : QMap<QString, QByteArray>();

    const ui::TextRead read = ui::read_text_file(file);
    QVERIFY(read.exists);
    QCOMPARE(read.trouble, trouble);
    QCOMPARE(read.clean, readable);
    // probe_file with links refused must report the same trouble as the reader, so probing first
    // and reading give one answer.
    const ui::FileProbe probe = ui::probe_file(file, ui::Links::refused);
    QVERIFY(probe.exists);
    QCOMPARE(probe.trouble, trouble);
    QCOMPARE(ui::keep_backup(file), readable);
    QCOMPARE(QFileInfo::exists(file + QStringLiteral(".bak")), readable);
    if (!readable) {
        QVERIFY(read.text.isEmpty());
    }
    // Only a regular file standing in the folder itself is ever replaced: what a link leads to is
    // neither written nor made.
    const bool replaceable = !QFileInfo(file).isSymLink() && QFileInfo(file).isFile();
    // The folder is listed before the save so a failed save can be shown to have created, removed
    // and changed nothing there.
    const auto before = folder_state(m_dir->path());
    QCOMPARE(ui::save_text_file(file, QStringLiteral("0\r\n")), replaceable);
    if (!replaceable) {
        QCOMPARE(folder_state(m_dir->path()), before);
    }
    if (planted) {
        QCOMPARE(planted->outside(), outside_before);
    }
}

// With links followed, a link to a regular file is accepted and a dangling link counts as missing.
// A link to a device still reports not_a_file, so following relaxes only the link check itself.
void TestTextFile::the_settings_file_may_be_reached_through_a_link()
{
    put_bytes(path("settings.ini"), "[password]\n");
    QVERIFY(QFile::link(path("settings.ini"), path("link.ini")));
    QCOMPARE(ui::probe_file(path("link.ini"), ui::Links::followed).trouble, ui::FileTrouble::none);
    QVERIFY(ui::probe_file(path("link.ini"), ui::Links::followed).exists);
    QVERIFY(QFile::link(path("nothing.ini"), path("dangling.ini")));
    QVERIFY(!ui::probe_file(path("dangling.ini"), ui::Links::followed).exists);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("device.ini")));
    QCOMPARE(ui::probe_file(path("device.ini"), ui::Links::followed).trouble, ui::FileTrouble::not_a_file);
}

void TestTextFile::a_save_removes_what_an_interrupted_save_of_the_file_left()
{
    // What a save stopped between writing and renaming leaves: the name, a point, six letters or digits.
    const QStringList leftovers{QStringLiteral("s3siyou.dat.IIzMeP"), QStringLiteral("s3siyou.dat.a1B2c3")};
    // Near misses that must survive the clean-up: the backup itself, a backup's leftover, suffixes
    // of five or seven characters, one with a dash, a name without the point, another file's
    // leftover, and the file itself.
    const QStringList others{QStringLiteral("s3siyou.dat.bak"),      QStringLiteral("s3siyou.dat.bak.IIzMeP"),
                             QStringLiteral("s3siyou.dat.IIzMePx"),  QStringLiteral("s3siyou.dat.IIzMe"),
                             QStringLiteral("s3siyou.dat.II-MeP"),   QStringLiteral("s3siyou.datXIIzMeP"),
                             QStringLiteral("s3seiseki.dat.IIzMeP"), QStringLiteral("s3siyou.dat")};
    for (const QString& name : leftovers + others) {
        put_bytes(path(name), name.toUtf8());
    }
    // A link of such a name goes as a name; what it leads to stays.
    Planted linked(m_dir->path(), QStringLiteral("s3siyou.dat.LiNk01"), QStringLiteral("link"));
    QVERIFY(linked.made());
    const auto outside_before = linked.outside();

    QVERIFY(ui::save_text_file(path("s3siyou.dat"), QStringLiteral(" 0 \r\n")));
    // The listing includes hidden and system entries, so any leftover the save failed to remove,
    // or a temporary of its own, shows as a difference.
    QStringList expected = others;
    expected << QStringLiteral("s3siyou.dat.LiNk01");
    expected.sort();
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             expected);
    // Each surviving name still holds its own name as content, so none was overwritten.
    for (const QString& name : others) {
        if (name != QStringLiteral("s3siyou.dat")) {
            QCOMPARE(bytes_of(path(name)), name.toUtf8());
        }
    }
    QCOMPARE(bytes_of(path("s3siyou.dat")), QByteArray(" 0 \r\n"));
    QCOMPARE(linked.outside(), outside_before);

    // The backup's own leftovers go when the backup is saved.
    QVERIFY(ui::keep_backup(path("s3siyou.dat")));
    QVERIFY(!QFileInfo::exists(path("s3siyou.dat.bak.IIzMeP")));
}

void TestTextFile::a_save_keeps_the_permissions_of_the_file_it_replaces()
{
    put_bytes(path("s3siyou.dat"), " 0 \r\n");
    QVERIFY(QFile::setPermissions(path("s3siyou.dat"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                           QFileDevice::ReadOther | QFileDevice::WriteOther));
    const QFileDevice::Permissions before = QFileInfo(path("s3siyou.dat")).permissions();
    QVERIFY(ui::save_text_file(path("s3siyou.dat"), QStringLiteral(" 1 \r\nはなこ\r\n")));
    QCOMPARE(QFileInfo(path("s3siyou.dat")).permissions(), before);
    // A new file gets what the user's file-creation mask allows, as any new file does.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    QVERIFY(ui::save_text_file(path("new.dat"), QStringLiteral("0\r\n")));
    struct stat made {};
    QCOMPARE(::stat(QFile::encodeName(path("new.dat")).constData(), &made), 0);
    // With a mask of 022, for example, the new file must be 0644, since 0666 & ~022 is 0644.
    QCOMPARE(made.st_mode & 0777, 0666 & ~mask);
}

// An empty kind means nothing stands at the name; each other kind puts that entry there first.
void TestTextFile::creating_never_replaces_what_stands_there_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("nothing there") << QString();
    QTest::newRow("a learner's grade file") << QStringLiteral("file");
    QTest::newRow("a link to a file elsewhere") << QStringLiteral("link");
    QTest::newRow("a link that leads nowhere") << QStringLiteral("dangling link");
    QTest::newRow("a pipe") << QStringLiteral("pipe");
}

// create_text_file succeeds only when nothing stands at the name. For a file, a link, a dangling
// link or a pipe it fails, folder_state shows nothing in the folder changed, and Planted's
// outside() shows nothing reached through a link changed either.
void TestTextFile::creating_never_replaces_what_stands_there()
{
    QFETCH(QString, kind);
    std::unique_ptr<Planted> planted;
    if (kind == QStringLiteral("file")) {
        put_bytes(path("s3はなこ.dat"), record_file_bytes(3));
    } else if (!kind.isEmpty()) {
        planted = std::make_unique<Planted>(m_dir->path(), QStringLiteral("s3はなこ.dat"), kind);
        QVERIFY(planted->made());
    }
    const auto before = folder_state(m_dir->path());
    const auto outside_before = planted ? planted->outside() : QMap<QString, QByteArray>();
    QCOMPARE(ui::create_text_file(path("s3はなこ.dat"), QStringLiteral(" 0 \r\n")), kind.isEmpty());
    if (kind.isEmpty()) {
        QCOMPARE(bytes_of(path("s3はなこ.dat")), QByteArray(" 0 \r\n"));
        // After a successful create the folder holds only the new file, so no temporary name
        // remains.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("s3はなこ.dat")});
    } else {
        QCOMPARE(folder_state(m_dir->path()), before);
    }
    if (planted) {
        QCOMPARE(planted->outside(), outside_before);
    }
}

// Each row gives bytes, whether a read that allows UTF-8 must take them as UTF-8, and the text
// expected; an empty text skips the text check. Plain ASCII counts as code page 932. A byte-order
// mark before bytes that are not valid UTF-8 does not make them UTF-8. Characters the code page
// lacks read as U+FFFD, while typed forms become their held look-alikes.
void TestTextFile::utf8_is_recognised_where_asked_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("text");

    const QByteArray roster = QStringLiteral(" 2 \r\nはなこ\r\nたろう\r\n").toUtf8();
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + roster << true << QStringLiteral(" 2 \r\nはなこ\r\nたろう\r\n");
    QTest::newRow("UTF-8 without a mark") << roster << true << QStringLiteral(" 2 \r\nはなこ\r\nたろう\r\n");
    QTest::newRow("a mark before plain ASCII")
        << QByteArray("\xEF\xBB\xBF 1 \r\nken\r\n") << true << QStringLiteral(" 1 \r\nken\r\n");
    QTest::newRow("what code page 932 lacks reads as unreadable")
        << QStringLiteral(" 1 \r\n𠮷田〜\r\n").toUtf8() << true << QStringLiteral(" 1 \r\n\uFFFD田～\r\n");
    QTest::newRow("code page 932 stays code page 932")
        << cp932(QStringLiteral(" 2 \r\nはなこ\r\n漢字\r\n")) << false << QStringLiteral(" 2 \r\nはなこ\r\n漢字\r\n");
    QTest::newRow("plain ASCII is code page 932")
        << QByteArray(" 1 \r\nken\r\n") << false << QStringLiteral(" 1 \r\nken\r\n");
    QTest::newRow("bytes that are neither stay code page 932 and unclean")
        << QByteArray("\xEF\xBB\xBF 1 \r\n\xff\r\n") << false << QString();
}

void TestTextFile::utf8_is_recognised_where_asked()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QString, text);

    put_bytes(path("s3siyou.dat"), bytes);
    const ui::TextRead read = ui::read_text_file(path("s3siyou.dat"), ui::Utf8::recognised);
    QCOMPARE(read.utf8, utf8);
    if (!text.isEmpty()) {
        QCOMPARE(read.text, text);
    }
    // A read taken as UTF-8 is never clean, even when its text came through whole; a code page 932
    // read is exactly as clean as decode_cp932 says.
    QCOMPARE(read.clean, !utf8 && ui::decode_cp932(bytes).clean);
    // Where UTF-8 is not asked for, the bytes are code page 932, as ever.
    const ui::TextRead plain = ui::read_text_file(path("s3siyou.dat"));
    QVERIFY(!plain.utf8);
    QCOMPARE(plain.text, ui::decode_cp932(bytes).text);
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
        // FileSizeLimit holds for this block only. Inside it the save and the backup of big.dat
        // must both fail. After it, the old file and its backup keep their ten bytes, and no
        // temporary or partial .bak is left, as the listing shows.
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

// A name fits while it and the longest suffix added for temporary or backup names stay within the
// file-name limit, counted in UTF-8 bytes. The rows put the boundary between 244 and 245 bytes.
// Each kana here is three bytes: 81 × 3 + 1 = 244 fits, while 82 × 3 = 246 does not.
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
    // The folder row stops after file_name_fits, because its 300-character folder does not exist
    // in the test folder.
    if (file_name.contains(QLatin1Char('/'))) {
        return;
    }
    // Saved and backed up twice: the second time needs the temporary names. A name that fits works
    // every time; one byte more and a step fails.
    bool all_saved = true;
    for (int round = 0; round < 2; ++round) {
        // && stops at the first failing step, so no later step runs and all_saved stays false.
        all_saved = all_saved && ui::save_text_file(path(file_name), QString::number(round));
        all_saved = all_saved && ui::keep_backup(path(file_name));
    }
    QCOMPARE(all_saved, fits);
    // The last round wrote "1", and its backup copied the same bytes.
    if (fits) {
        QCOMPARE(bytes_of(path(file_name)), QByteArray("1"));
        QCOMPARE(bytes_of(path(file_name + QStringLiteral(".bak"))), QByteArray("1"));
    }
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_text_file.moc"
