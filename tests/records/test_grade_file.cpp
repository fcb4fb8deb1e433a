/*
 * Checks the grade book text format. write_grade_records turns rows into a count line followed by
 * five double-quoted cells per row, each on its own CR LF line. read_grade_records parses text
 * back into rows plus a clean flag, which the cases expect to be true only for text in exactly
 * that written form. Other inputs still give their complete rows, but with clean false. One case
 * saves through ui::save_text_file and reads back through ui::read_text_file for each name row of
 * code page 932. Another feeds undecodable bytes through ui::decode_cp932, and grade_date is
 * checked for its two-digit date cell.
 */
#include "code_page_rows.h"
#include "records/grade_file.h"
#include "ui/text_file.h"

#include <QTemporaryDir>
#include <QTest>

using Rows = std::vector<GradeRecord>;
// Registering Rows lets it serve as a QTest data column and be taken out again with QFETCH.
Q_DECLARE_METATYPE(Rows)

namespace {

// Date and year are fixed, so cases differ only in name, unit and score; the defaults give "かけ算"
// and "100点".
GradeRecord row(const QString& name, const QString& unit = QStringLiteral("かけ算"),
                const QString& score = QStringLiteral("100点"))
{
    return {name, QStringLiteral("01/12/25"), QStringLiteral("３年"), unit, score};
}

// Gives one row's written form: the five cells in name, date, year, unit, score order, each quoted
// and ended by CR LF.
QString cells(const GradeRecord& r)
{
    QString text;
    for (const QString& cell : {r.name, r.date, r.year, r.unit, r.score}) {
        text += QLatin1Char('"') + cell + QStringLiteral("\"\r\n");
    }
    return text;
}

// Rows are named "1", "2", … so a case can tell exactly which rows the reader kept at the 100-row
// limit.
Rows numbered_rows(int count)
{
    Rows rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back(row(QString::number(i)));
    }
    return rows;
}

// The count line is taken as given rather than from rows.size(), so cases can write padded, wrong
// or non-numeric counts.
QString book(const QString& count, const Rows& rows)
{
    QString text = count + QStringLiteral("\r\n");
    for (const GradeRecord& r : rows) {
        text += cells(r);
    }
    return text;
}

} // namespace

namespace QTest {
// Lets QCOMPARE print a GradeRecord on failure as its cells joined by '|'; qstrdup is used because
// QTest frees the returned string with delete[].
template <>
inline char* toString(const GradeRecord& r)
{
    return qstrdup(QStringList{r.name, r.date, r.year, r.unit, r.score}.join(QLatin1Char('|')).toUtf8().constData());
}
} // namespace QTest

class TestGradeFile : public QObject {
    Q_OBJECT
private slots:
    void the_written_form_data();
    void the_written_form();
    void reading_data();
    void reading();
    void cells_round_trip_through_the_file_data();
    void cells_round_trip_through_the_file();
    void undecodable_bytes_in_a_cell();
    void the_date_cell_data();
    void the_date_cell();
};

void TestGradeFile::the_written_form_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("text");

    // Even with no rows, the count line is written.
    QTest::newRow("no rows") << Rows{} << QStringLiteral("0\r\n");
    QTest::newRow("one row is six lines")
        << Rows{row(QString())}
        << QStringLiteral("1\r\n\"\"\r\n\"01/12/25\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"100点\"\r\n");
    QTest::newRow("rows in order, oldest first")
        << Rows{row(QStringLiteral("はなこ"), QStringLiteral("わり算"), QStringLiteral("0点")),
                row(QStringLiteral("Ken"))}
        << QStringLiteral("2\r\n\"はなこ\"\r\n\"01/12/25\"\r\n\"３年\"\r\n\"わり算\"\r\n\"0点\"\r\n"
                          "\"Ken\"\r\n\"01/12/25\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"100点\"\r\n");
    // The writer does not escape quotes: a"b becomes "a"b" in the file.
    QTest::newRow("a quote in a cell is written as it is")
        << Rows{row(QStringLiteral("a\"b"))}
        << QStringLiteral("1\r\n\"a\"b\"\r\n\"01/12/25\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"100点\"\r\n");
}

void TestGradeFile::the_written_form()
{
    QFETCH(Rows, rows);
    QFETCH(QString, text);

    QCOMPARE(write_grade_records(rows), text);
}

void TestGradeFile::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Rows>("rows");
    // clean tells the exact written form apart from input that was read only by tolerating
    // something.
    QTest::addColumn<bool>("clean");

    const Rows two{row(QStringLiteral("はなこ")),
                   row(QStringLiteral("Ken"), QStringLiteral("わり算"), QStringLiteral("30点"))};
    const QString two_cells = cells(two[0]) + cells(two[1]);
    const GradeRecord one = two[0];

    QTest::newRow("written form") << book(QStringLiteral("2"), two) << two << true;
    QTest::newRow("no rows") << QStringLiteral("0\r\n") << Rows{} << true;
    QTest::newRow("count with blanks, as a new learner's file") << QStringLiteral(" 0 \r\n") << Rows{} << true;
    QTest::newRow("count \" 2 \" and ten quoted lines") << book(QStringLiteral(" 2 "), two) << two << true;
    QTest::newRow("a comma inside quotes stays")
        << book(QStringLiteral("1"), {row(QStringLiteral("a,b"))}) << Rows{row(QStringLiteral("a,b"))} << true;

    // With count 2 but only seven cells, the second row is incomplete and is dropped.
    QTest::newRow("count 2, seven cells: the complete row")
        << QStringLiteral("2\r\n") + cells(one) + QStringLiteral("\"x\"\r\n\"y\"\r\n") << Rows{one} << false;
    // chopped(5) removes 0点"\r\n, leaving the last cell as "3, so the whole second row goes.
    QTest::newRow("cut inside the last cell: that row is dropped")
        << (QStringLiteral("2\r\n") + two_cells).chopped(5) << Rows{one} << false;
    // Only the final CR LF is missing, so every cell is complete and both rows are kept, though
    // not clean.
    QTest::newRow("cut before the last CR LF keeps the row")
        << (QStringLiteral("2\r\n") + two_cells).chopped(2) << two << false;
    QTest::newRow("count 1, two rows: the count rules") << book(QStringLiteral("1"), two) << Rows{one} << false;
    QTest::newRow("a cell without its closing quote ends at its line")
        << QStringLiteral("1\r\n\"はなこ\r\n\"01/12/25\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"100点\"\r\n") << Rows{one}
        << false;
    QTest::newRow("cells without quotes are trimmed")
        << QStringLiteral("1\r\n はなこ \r\n01/12/25\r\n３年\r\nかけ算\r\n100点\r\n") << Rows{one} << false;
    QTest::newRow("a comma separates cells on one line")
        << QStringLiteral("1\r\n\"はなこ\",\"01/12/25\",\"３年\"\r\n\"かけ算\"\r\n\"100点\"\r\n") << Rows{one} << false;
    QTest::newRow("text after a closing quote is dropped")
        << QStringLiteral("1\r\n\"はなこ\"xyz\r\n\"01/12/25\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"100点\"\r\n") << Rows{one}
        << false;
    QTest::newRow("LF line ends")
        << book(QStringLiteral("2"), two).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << two << false;
    QTest::newRow("count abc: the rows present") << book(QStringLiteral("abc"), two) << two << false;
    // A huge count does not make the reader wait for rows; it returns the two present.
    QTest::newRow("count 999999999: the rows present") << book(QStringLiteral("999999999"), two) << two << false;
    QTest::newRow("empty text") << QString() << Rows{} << false;

    // 100 rows is the largest book that reads clean; a count above 100, or rows beyond the count
    // or beyond 100, give only the first 100.
    QTest::newRow("100 rows") << book(QStringLiteral("100"), numbered_rows(100)) << numbered_rows(100) << true;
    QTest::newRow("count 101 with 101 rows: the first 100")
        << book(QStringLiteral("101"), numbered_rows(101)) << numbered_rows(100) << false;
    QTest::newRow("count 100 with 101 rows: the first 100")
        << book(QStringLiteral("100"), numbered_rows(101)) << numbered_rows(100) << false;
    QTest::newRow("count abc with 150 rows: the first 100")
        << book(QStringLiteral("abc"), numbered_rows(150)) << numbered_rows(100) << false;
}

void TestGradeFile::reading()
{
    QFETCH(QString, text);
    QFETCH(Rows, rows);
    QFETCH(bool, clean);

    const GradeRead read = read_grade_records(text);
    QCOMPARE(read.rows.size(), rows.size());
    // Rows are compared one by one so that a failure prints the first differing row through
    // toString.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(read.rows[i], rows[i]);
    }
    QCOMPARE(read.clean, clean);
}

void TestGradeFile::cells_round_trip_through_the_file_data()
{
    // The shared helper supplies the name column that the round-trip case fetches.
    add_code_page_932_name_rows();
}

void TestGradeFile::cells_round_trip_through_the_file()
{
    QFETCH(QString, name);

    QTemporaryDir dir;
    const QString path = dir.filePath(shared_record_file());
    // The tested name fills the name, unit and score cells, and sits after a plain first row so
    // reading must get past one row to reach it.
    const Rows rows{row(QStringLiteral("たろう")), row(name, name, name)};
    QVERIFY(ui::save_text_file(path, write_grade_records(rows)));
    const ui::TextRead text = ui::read_text_file(path);
    QVERIFY(text.clean);
    const GradeRead read = read_grade_records(text.text);
    QVERIFY(read.clean);
    QCOMPARE(read.rows.size(), rows.size());
    QCOMPARE(read.rows[1], rows[1]);
}

void TestGradeFile::undecodable_bytes_in_a_cell()
{
    const QByteArray bytes("1\r\n\"\x81\"\r\n\"01/12/25\"\r\n\"\x82\x52\x94\x4e\"\r\n\"a\"\r\n\"b\xff\"\r\n");
    const ui::TextRead text = ui::decode_cp932(bytes);
    QVERIFY(!text.clean);
    // The decoder reports the bytes as not clean, yet the parser still yields one row in which
    // each undecodable byte stands as U+FFFD.
    const GradeRead read = read_grade_records(text.text);
    QCOMPARE(read.rows.size(), std::size_t(1));
    // The lead byte takes no quote with it: the row stays in line.
    QCOMPARE(read.rows[0], (GradeRecord{QStringLiteral("\uFFFD"), QStringLiteral("01/12/25"), QStringLiteral("３年"),
                                        QStringLiteral("a"), QStringLiteral("b\uFFFD")}));
}

void TestGradeFile::the_date_cell_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("cell");

    QTest::newRow("25 December 2001") << QDate(2001, 12, 25) << QStringLiteral("01/12/25");
    QTest::newRow("single-digit month and day") << QDate(2030, 1, 5) << QStringLiteral("30/01/05");
    // Only the last two digits of the year are written, so 1999 gives "99"; month and day are
    // zero-padded.
    QTest::newRow("last century") << QDate(1999, 7, 31) << QStringLiteral("99/07/31");
}

void TestGradeFile::the_date_cell()
{
    QFETCH(QDate, date);
    QFETCH(QString, cell);

    QCOMPARE(grade_date(date), cell);
}

QTEST_GUILESS_MAIN(TestGradeFile)
#include "test_grade_file.moc"
