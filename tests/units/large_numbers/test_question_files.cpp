#include "large_numbers_model.h"
#include "model_support.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <set>

// The two question files that ship with the program, proven against a reading of our own: each
// number is read as the schoolbooks read it, and each file has the exact form the screen reads.

namespace {

// A number from 0 to 9999 as read in one group of four places: 十, 百 and 千 without a leading 一.
std::string group_reading(long long n)
{
    static const char* const kanji[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    std::string text;
    const std::pair<long long, const char*> places[] = {{1000, "千"}, {100, "百"}, {10, "十"}};
    for (const auto& [value, sign] : places) {
        const long long digit = n / value % 10;
        if (digit > 0) {
            text += std::string(digit == 1 ? "" : kanji[digit]) + sign;
        }
    }
    text += kanji[n % 10];
    return text;
}

// Below one hundred million: the group of 万, then the rest. The ones place keeps its 一, so a group
// of 万 that is just one reads 一万, while ten million reads 千万.
std::string schoolbook_reading(long long n)
{
    const long long high = n / 10000;
    return (high > 0 ? group_reading(high) + "万" : std::string()) + group_reading(n % 10000);
}

// The value of a text of full-width digits, or -1 when it holds anything else or has a leading zero.
long long full_width_value(const std::string& text)
{
    if (text.empty() || text.size() % 3 != 0 || text.substr(0, 3) == full_width_digit(0)) {
        return -1;
    }
    long long value = 0;
    for (std::size_t at = 0; at < text.size(); at += 3) {
        const std::string character = text.substr(at, 3);
        int digit = 0;
        while (digit < 10 && full_width_digit(digit) != character) {
            ++digit;
        }
        if (digit == 10) {
            return -1;
        }
        value = value * 10 + digit;
    }
    return value;
}

struct ReadFile {
    QByteArray bytes;
    std::vector<std::string> lines;
};

ReadFile read_question_file(NumberMode mode)
{
    ReadFile read;
    QFile file(QDir(QStringLiteral(HAROKAZU_DATA_DIR)).filePath(QString::fromStdString(question_file_name(mode))));
    if (!file.open(QIODevice::ReadOnly)) {
        return read;
    }
    read.bytes = file.readAll();
    QStringDecoder decoder("CP932", QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(read.bytes);
    if (!decoder.isValid() || decoder.hasError()) {
        return read;
    }
    read.lines = split_question_lines(text.toStdString());
    return read;
}

} // namespace

class TestQuestionFiles : public QObject {
    Q_OBJECT
private slots:
    void the_reading_we_prove_against_data();
    void the_reading_we_prove_against();
    void the_files_have_the_form_the_screen_reads_data();
    void the_files_have_the_form_the_screen_reads();
    void every_pair_is_read_as_the_schoolbooks_read_it_data();
    void every_pair_is_read_as_the_schoolbooks_read_it();
    void forty_different_numbers_in_all();
};

void TestQuestionFiles::the_reading_we_prove_against_data()
{
    QTest::addColumn<qlonglong>("number");
    QTest::addColumn<std::string>("reading");

    QTest::newRow("ones") << 7LL << std::string("七");
    QTest::newRow("ten without 一") << 10LL << std::string("十");
    QTest::newRow("1111: 千百十一") << 1111LL << std::string("千百十一");
    QTest::newRow("ten thousand is 一万") << 10000LL << std::string("一万");
    QTest::newRow("11000: 一万 and then 千") << 11000LL << std::string("一万千");
    QTest::newRow("zeros inside: 三百五万六十") << 3050060LL << std::string("三百五万六十");
    QTest::newRow("ten million is 千万") << 10000000LL << std::string("千万");
    QTest::newRow("every place") << 98765432LL << std::string("九千八百七十六万五千四百三十二");
    QTest::newRow("an empty 万 group is not read") << 90000009LL << std::string("九千万九");
    QTest::newRow("twenty-one thousand") << 21000LL << std::string("二万千");
}

void TestQuestionFiles::the_reading_we_prove_against()
{
    QFETCH(qlonglong, number);
    QFETCH(std::string, reading);
    QCOMPARE(schoolbook_reading(number), reading);
}

void TestQuestionFiles::the_files_have_the_form_the_screen_reads_data()
{
    QTest::addColumn<NumberMode>("mode");
    QTest::newRow("yomi3nen.txt") << NumberMode::reading;
    QTest::newRow("kaki3nen.txt") << NumberMode::writing;
}

void TestQuestionFiles::the_files_have_the_form_the_screen_reads()
{
    QFETCH(NumberMode, mode);
    const ReadFile read = read_question_file(mode);
    QVERIFY(!read.bytes.isEmpty());
    QVERIFY2(!read.lines.empty(), "not code page 932");
    // Exactly forty lines, each ended by CR LF and by nothing else.
    QCOMPARE(read.bytes.count("\r\n"), qsizetype(question_lines));
    QCOMPARE(read.bytes.count('\r'), qsizetype(question_lines));
    QCOMPARE(read.bytes.count('\n'), qsizetype(question_lines));
    QVERIFY(read.bytes.endsWith("\r\n"));
    QCOMPARE(read.lines.size(), std::size_t(question_lines));
    // Every character has its own code page 932 form: encoding the text again gives the same bytes.
    QStringEncoder encoder("CP932", QStringEncoder::Flag::Stateless);
    std::string text;
    for (const std::string& line : read.lines) {
        text += line + "\r\n";
    }
    QCOMPARE(QByteArray(encoder.encode(QString::fromStdString(text))), read.bytes);
    QVERIFY(!encoder.hasError());

    const QuestionFileText file{.exists = true, .clean = true, .text = text};
    QCOMPARE(check_question_file(file, mode), QuestionFileCheck{});
}

void TestQuestionFiles::every_pair_is_read_as_the_schoolbooks_read_it_data()
{
    QTest::addColumn<NumberMode>("mode");
    QTest::addColumn<int>("pair");
    for (const NumberMode mode : {NumberMode::reading, NumberMode::writing}) {
        for (int pair = 0; pair < question_pairs; ++pair) {
            const std::string name = question_file_name(mode) + ", pair " + std::to_string(pair + 1);
            QTest::newRow(name.c_str()) << mode << pair;
        }
    }
}

void TestQuestionFiles::every_pair_is_read_as_the_schoolbooks_read_it()
{
    QFETCH(NumberMode, mode);
    QFETCH(int, pair);
    const ReadFile read = read_question_file(mode);
    QCOMPARE(read.lines.size(), std::size_t(question_lines));
    const std::string& question = read.lines[static_cast<std::size_t>(2 * pair)];
    const std::string& answer = read.lines[static_cast<std::size_t>(2 * pair + 1)];
    // The reading file shows the number in full-width digits; the writing file asks for them.
    const std::string& digits = mode == NumberMode::reading ? question : answer;
    const std::string& reading = mode == NumberMode::reading ? answer : question;
    const long long number = full_width_value(digits);
    QVERIFY2(number >= 10000 && number <= 99999999, digits.c_str());
    QCOMPARE(reading, schoolbook_reading(number));
    for (std::size_t at = 0; at < answer.size(); at += 3) {
        QVERIFY2(is_key_text(mode, answer.substr(at, 3)), answer.c_str());
    }
}

void TestQuestionFiles::forty_different_numbers_in_all()
{
    std::set<long long> numbers;
    std::set<std::size_t> places;
    int with_inner_zero = 0;
    for (const NumberMode mode : {NumberMode::reading, NumberMode::writing}) {
        const ReadFile read = read_question_file(mode);
        QCOMPARE(read.lines.size(), std::size_t(question_lines));
        for (int pair = 0; pair < question_pairs; ++pair) {
            const std::size_t line = static_cast<std::size_t>(mode == NumberMode::reading ? 2 * pair : 2 * pair + 1);
            const long long number = full_width_value(read.lines[line]);
            numbers.insert(number);
            const std::string written = std::to_string(number);
            places.insert(written.size());
            const std::size_t last = written.find_last_not_of('0');
            if (written.find('0') < last) {
                ++with_inner_zero;
            }
        }
    }
    QCOMPARE(numbers.size(), std::size_t(2 * question_pairs));
    // A spread of sizes from the 万 place to the 千万 place, and zeros inside the numbers.
    QCOMPARE(places, (std::set<std::size_t>{5, 6, 7, 8}));
    QVERIFY(with_inner_zero >= 10);
}

QTEST_APPLESS_MAIN(TestQuestionFiles)
#include "test_question_files.moc"
