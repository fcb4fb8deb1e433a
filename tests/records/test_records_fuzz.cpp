#include "records/grade_file.h"
#include "records/roster_file.h"
#include "ui/text_file.h"

#include <QStringDecoder>
#include <QTest>

#include <algorithm>
#include <random>

// Damaged files of every kind read soundly: no crash, no hang, no more than a full book of rows, and
// what is read can be written and read back the same. A fixed seed makes every run the same.

namespace {

// Bytes that matter to the formats and to the code page, with plain ones among them.
const char telling[] = "\" ,\r\n\t0123456789-ab\x81\x82\xa0\xcd\xe0\xfc\xff\x7f\x1a\x40\x5c\x00";
const QByteArray telling_bytes(telling, sizeof(telling) - 1);

QByteArray cp932(const QString& text)
{
    return ui::encode_cp932(text).value_or(QByteArray());
}

std::vector<GradeRecord> sample_rows(int count)
{
    std::vector<GradeRecord> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({i % 2 == 0 ? QStringLiteral("髙橋①") : QString(), QStringLiteral("01/12/25"),
                        QStringLiteral("３年"), QStringLiteral("大きな数"), QString::number(i % 11 * 10) + u'点'});
    }
    return rows;
}

const QStringList sample_names{QStringLiteral("たろう"), QStringLiteral("はなこ"), QStringLiteral("Ken"),
                               QStringLiteral("ゆう－～")};

// How many fields a text can hold at most: one more than its separators.
qsizetype field_bound(const QString& text)
{
    return 1 + std::count_if(text.begin(), text.end(), [](QChar c) {
               return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
           });
}

bool has_quote(const std::vector<GradeRecord>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const GradeRecord& r) {
        return (r.name + r.date + r.year + r.unit + r.score).contains(QLatin1Char('"'));
    });
}

// The converter's own reading, where it is right: everywhere but the three control bytes it swaps.
// It marks a bad single byte with U+001A and drops a lead byte at the very end, which a line feed
// after the bytes turns into such a mark.
QString converter_reading(QByteArray bytes)
{
    bytes.append('\n');
    QStringDecoder decoder("CP932", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    text.chop(1);
    text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    return text;
}

bool has_swapped_byte(const QByteArray& bytes)
{
    return bytes.contains('\x1a') || bytes.contains('\x1c') || bytes.contains('\x7f');
}

struct Readings {
    RosterRead roster;
    GradeRead book;
};

// The checks every input must pass; on failure the input is in the message.
Readings read_soundly(const QByteArray& bytes)
{
    const QByteArray shown = "input " + bytes.toHex(' ');
    const QString text = ui::decode_cp932(bytes).text;
    Readings r{read_roster(text), read_grade_records(text)};

    [&] {
        QVERIFY2(r.book.rows.size() <= std::size_t(max_grade_rows), shown.constData());
        QVERIFY2(r.roster.names.size() <= field_bound(text), shown.constData());

        // Written back, what was read reads the same and cleanly.
        const RosterRead roster_again = read_roster(write_roster(r.roster.names));
        QVERIFY2(roster_again.clean && roster_again.names == r.roster.names, shown.constData());
        // A quote inside a cell is the one thing known not to read back.
        if (!has_quote(r.book.rows)) {
            const GradeRead book_again = read_grade_records(write_grade_records(r.book.rows));
            QVERIFY2(book_again.clean && book_again.rows == r.book.rows, shown.constData());
        }
    }();
    return r;
}

} // namespace

class TestRecordsFuzz : public QObject {
    Q_OBJECT
private slots:
    void truncated_rosters_yield_the_names_before_the_cut();
    void truncated_books_yield_the_whole_rows_before_the_cut();
    void damaged_files_read_soundly();
    void random_bytes_read_soundly();
    void decoding_agrees_with_the_converter();
};

void TestRecordsFuzz::truncated_rosters_yield_the_names_before_the_cut()
{
    const QByteArray whole = cp932(write_roster(sample_names));
    QVERIFY(!whole.isEmpty());
    for (qsizetype length = 0; length <= whole.size(); ++length) {
        const QByteArray cut = whole.first(length);
        const RosterRead read = read_soundly(cut).roster;
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(read.clean, length == whole.size());
        QVERIFY(read.names.size() <= sample_names.size());
        for (qsizetype i = 0; i < read.names.size(); ++i) {
            QString name = read.names[i];
            // A character cut in half reads as U+FFFD at the very end.
            if (i + 1 == read.names.size() && name.endsWith(QChar::ReplacementCharacter)) {
                name.chop(1);
            }
            QVERIFY2(i + 1 == read.names.size() ? sample_names[i].startsWith(name) : name == sample_names[i],
                     cut.toHex(' ').constData());
        }
    }
}

void TestRecordsFuzz::truncated_books_yield_the_whole_rows_before_the_cut()
{
    const std::vector<GradeRecord> rows = sample_rows(4);
    const QByteArray whole = cp932(write_grade_records(rows));
    QVERIFY(!whole.isEmpty());
    for (qsizetype length = 0; length <= whole.size(); ++length) {
        const QByteArray cut = whole.first(length);
        const GradeRead read = read_soundly(cut).book;
        if (QTest::currentTestFailed()) {
            return;
        }
        // Only the CR LF after the last cell may go without losing a row.
        QCOMPARE(read.clean, length == whole.size());
        QVERIFY(read.rows.size() <= rows.size());
        QVERIFY2(std::equal(read.rows.begin(), read.rows.end(), rows.begin()), cut.toHex(' ').constData());
    }
}

void TestRecordsFuzz::damaged_files_read_soundly()
{
    std::mt19937 random(20011225);
    const std::vector<QByteArray> originals{cp932(write_roster(sample_names)),
                                            cp932(write_grade_records(sample_rows(3))),
                                            cp932(write_grade_records(sample_rows(101)))};
    for (const QByteArray& original : originals) {
        QVERIFY(!original.isEmpty());
        const int tries = original.size() > 1000 ? 200 : 800;
        for (int n = 0; n < tries; ++n) {
            QByteArray bytes = original;
            const int changes = 1 + int(random() % 4);
            for (int c = 0; c < changes; ++c) {
                const qsizetype at = qsizetype(random() % (bytes.size() + 1));
                const char byte = telling_bytes[qsizetype(random() % telling_bytes.size())];
                switch (random() % 3) {
                case 0:
                    bytes.insert(at, byte);
                    break;
                case 1:
                    if (at < bytes.size()) {
                        bytes[at] = byte;
                    }
                    break;
                default:
                    bytes.remove(at, 1 + qsizetype(random() % 8));
                    break;
                }
            }
            read_soundly(bytes);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }
}

void TestRecordsFuzz::random_bytes_read_soundly()
{
    std::mt19937 random(569);
    for (int n = 0; n < 2000; ++n) {
        // Half from the telling bytes, half from all 256.
        const bool telling = n % 2 == 0;
        QByteArray bytes(qsizetype(random() % 300), '\0');
        for (char& byte : bytes) {
            byte = telling ? telling_bytes[qsizetype(random() % telling_bytes.size())] : char(random() % 256);
        }
        read_soundly(bytes);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

void TestRecordsFuzz::decoding_agrees_with_the_converter()
{
    // Every byte and every pair of bytes, then longer runs, where lead bytes meet every kind of
    // byte after them.
    for (int first = 0; first < 256; ++first) {
        for (int second = -1; second < 256; ++second) {
            QByteArray bytes(1, char(first));
            if (second >= 0) {
                bytes.append(char(second));
            }
            if (has_swapped_byte(bytes)) {
                continue;
            }
            const ui::TextRead read = ui::decode_cp932(bytes);
            const QString expected = converter_reading(bytes);
            QVERIFY2(read.text == expected, bytes.toHex(' ').constData());
            QVERIFY2(read.clean == !expected.contains(QChar::ReplacementCharacter), bytes.toHex(' ').constData());
        }
    }
    std::mt19937 random(932);
    for (int n = 0; n < 3000; ++n) {
        QByteArray bytes(qsizetype(random() % 200), '\0');
        for (char& byte : bytes) {
            // Lead bytes often, so that pairs of every kind occur.
            byte = random() % 3 == 0 ? char(0x81 + random() % 31) : char(random() % 256);
        }
        if (has_swapped_byte(bytes)) {
            continue;
        }
        QVERIFY2(ui::decode_cp932(bytes).text == converter_reading(bytes), bytes.toHex(' ').constData());
    }
}

QTEST_GUILESS_MAIN(TestRecordsFuzz)
#include "test_records_fuzz.moc"
