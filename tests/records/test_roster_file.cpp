/*
 * Tests the roster file format and the learner's record file. A roster is written as a count
 * between single blanks, then one name per line, each line CR LF ended and the whole CP932
 * encoded. Reading keeps names in file order and, when the count is a number, keeps no more names
 * than it says. The read is marked clean only for text exactly in the written form. Round trips
 * save and reread a real file for every name row that add_code_page_932_name_rows supplies.
 */
#include "code_page_rows.h"
#include "records/grade_file.h"
#include "records/roster_file.h"
#include "ui/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestRosterFile : public QObject {
    Q_OBJECT
private slots:
    void the_written_form_is_byte_exact_data();
    void the_written_form_is_byte_exact();
    void reading_data();
    void reading();
    void names_round_trip_through_the_file_data();
    void names_round_trip_through_the_file();
    void a_new_learners_record_file();
};

void TestRosterFile::the_written_form_is_byte_exact_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("bytes");

    // An empty roster is still a count line, with zero as its count.
    QTest::newRow("empty roster") << QStringList{} << QByteArray(" 0 \r\n");
    QTest::newRow("はなこ") << QStringList{QStringLiteral("はなこ")}
                            << QByteArray(" 1 \r\n\x82\xcd\x82\xc8\x82\xb1\r\n");
    // Names keep the given order, and the writer does not sort them.
    QTest::newRow("file order, not sorted")
        << QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}
        << QByteArray(" 3 \r\nc\r\na\r\nb\r\n");
    // The count has no fixed width, so 12 sits between the same single blanks as 1.
    QTest::newRow("two-digit count") << QStringList(12, QStringLiteral("x"))
                                     << QByteArray(" 12 \r\n") + QByteArray("x\r\n").repeated(12);
}

void TestRosterFile::the_written_form_is_byte_exact()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArray, bytes);

    // value_or turns a failed encoding into bytes that match no row, so the comparison fails
    // instead of the test stopping.
    QCOMPARE(ui::encode_cp932(write_roster(names)).value_or("(none)"), bytes);
}

void TestRosterFile::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("clean");

    const QStringList three{QStringLiteral("たろう"), QStringLiteral("はなこ"), QStringLiteral("Ken")};
    const QStringList two = three.first(2);

    QTest::newRow("written form") << QStringLiteral(" 3 \r\nたろう\r\nはなこ\r\nKen\r\n") << three << true;
    QTest::newRow("empty roster") << QStringLiteral(" 0 \r\n") << QStringList{} << true;
    QTest::newRow("count 3, two names") << QStringLiteral(" 3 \r\nたろう\r\nはなこ\r\n") << two << false;
    // When the count and the lines disagree, the count limits the names kept, and the read is not
    // clean.
    QTest::newRow("count 2, three names: the count rules")
        << QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\nKen\r\n") << two << false;
    // Each departure from the written form (missing blanks, LF endings, leading blanks, a comma)
    // still yields the names but clears clean.
    QTest::newRow("count without blanks") << QStringLiteral("2\r\nたろう\r\nはなこ\r\n") << two << false;
    QTest::newRow("last line without CR LF") << QStringLiteral(" 2 \r\nたろう\r\nはなこ") << two << false;
    QTest::newRow("LF line ends") << QStringLiteral(" 2 \nたろう\nはなこ\n") << two << false;
    QTest::newRow("blanks before a name are skipped")
        << QStringLiteral(" 2 \r\n  たろう\r\n\tはなこ\r\n") << two << false;
    QTest::newRow("a comma ends a name") << QStringLiteral(" 2 \r\nたろう,はなこ\r\n") << two << false;
    QTest::newRow("count abc: the names present") << QStringLiteral("abc\r\nたろう\r\nはなこ\r\n") << two << false;
    QTest::newRow("count -1: the names present") << QStringLiteral("-1\r\nたろう\r\nはなこ\r\n") << two << false;
    // A huge count, even one past 64 bits, does not fail the read; the names present are returned.
    QTest::newRow("count 999999999") << QStringLiteral(" 999999999 \r\nたろう\r\nはなこ\r\n") << two << false;
    QTest::newRow("count beyond 64 bits")
        << QStringLiteral("99999999999999999999999\r\nたろう\r\nはなこ\r\n") << two << false;
    // Empty text and a cut-off count give no names and are not clean, unlike a proper zero count.
    QTest::newRow("empty text") << QString() << QStringList{} << false;
    QTest::newRow("count cut off") << QStringLiteral(" ") << QStringList{} << false;
}

void TestRosterFile::reading()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(bool, clean);

    const RosterRead read = read_roster(text);
    QCOMPARE(read.names, names);
    QCOMPARE(read.clean, clean);
}

void TestRosterFile::names_round_trip_through_the_file_data()
{
    add_code_page_932_name_rows();
}

void TestRosterFile::names_round_trip_through_the_file()
{
    QFETCH(QString, name);

    QTemporaryDir dir;
    const QString path = dir.filePath(roster_file_name);
    const QStringList names{QStringLiteral("たろう"), name};
    // Going through a real file puts the CP932 encoding on disk into the round trip. text.clean
    // shows the name survived the code page.
    QVERIFY(ui::save_text_file(path, write_roster(names)));
    const ui::TextRead text = ui::read_text_file(path);
    QVERIFY(text.clean);
    const RosterRead read = read_roster(text.text);
    QVERIFY(read.clean);
    QCOMPARE(read.names, names);
}

void TestRosterFile::a_new_learners_record_file()
{
    QCOMPARE(personal_record_file(QStringLiteral("はなこ")), QStringLiteral("s3はなこ.dat"));
    // A new learner's file starts with the same zero count line as an empty roster. It reads as a
    // clean book with no rows.
    QCOMPARE(ui::encode_cp932(empty_record_file_text()).value_or("(none)"), QByteArray(" 0 \r\n"));
    const GradeRead book = read_grade_records(empty_record_file_text());
    QVERIFY(book.rows.empty());
    QVERIFY(book.clean);
}

QTEST_GUILESS_MAIN(TestRosterFile)
#include "test_roster_file.moc"
