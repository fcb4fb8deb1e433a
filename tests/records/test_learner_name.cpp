/*
 * Checks the rules for names. learner_name_problem returns a message for a refused learner name
 * and nothing for an accepted one. Each accepted name must map through learner_record_file to the
 * same file as personal_record_file, and must read back from a written roster unchanged. Each
 * refused name has no learner_record_file. normalize_learner_name maps typed look-alike characters
 * to ones that are accepted. grade_name_problem is a looser check for the name cell of a grade
 * row, confirmed by writing and reading two rows.
 */
#include "records/grade_file.h"
#include "records/learner_name.h"
#include "records/roster_file.h"

#include <QTest>

class TestLearnerName : public QObject {
    Q_OBJECT
private slots:
    void accepted_names_data();
    void accepted_names();
    void refused_names_data();
    void refused_names();
    void typed_look_alikes_are_accepted_after_normalizing();
    void grade_book_names_data();
    void grade_book_names();
};

namespace {

// "s3" + name + ".dat" is 6 bytes more than the name, and its backup's temporary file 11 more than
// that, within 255 bytes; a kana is 3 bytes in UTF-8.
const QString longest_ascii(238, QLatin1Char('a'));
// 79 kana are 237 bytes, so the file name is 243 bytes and its backup's temporary name 254; one
// more kana makes these 246 and 257.
const QString longest_kana(79, QChar(u'あ'));

} // namespace

void TestLearnerName::accepted_names_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("kana") << QStringLiteral("はなこ");
    QTest::newRow("latin") << QStringLiteral("Ken");
    QTest::newRow("blank inside") << QStringLiteral("山田　花子 2");
    QTest::newRow("full-width minus") << QStringLiteral("ゆう－");
    QTest::newRow("circled one") << QStringLiteral("①");
    QTest::newRow("ladder-high 髙") << QStringLiteral("髙橋");
    QTest::newRow("dots that are not . or ..") << QStringLiteral("...");
    QTest::newRow("leading dot") << QStringLiteral(".ken");
    QTest::newRow("file name of 244 bytes, latin") << longest_ascii;
    QTest::newRow("file name of 243 bytes, kana") << longest_kana;
    // Only the roster's and shared book's own names are refused; a longer name, or the same word
    // in full-width letters, is a different file.
    QTest::newRow("a program file's name with more to it") << QStringLiteral("siyou2");
    QTest::newRow("seiseki in full-width letters, another file") << QStringLiteral("ｓｅｉｓｅｋｉ");
}

void TestLearnerName::accepted_names()
{
    QFETCH(QString, name);

    const std::optional<QString> problem = learner_name_problem(name);
    QVERIFY2(!problem, qPrintable(problem.value_or(QString())));
    // An accepted name must give exactly the learner's personal record file.
    QCOMPARE(learner_record_file(name), personal_record_file(name));
    // What is accepted reads back from the roster as typed.
    const RosterRead read = read_roster(write_roster({name, name}));
    QVERIFY(read.clean);
    QCOMPARE(read.names, QStringList({name, name}));
}

void TestLearnerName::refused_names_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("empty") << QString();
    QTest::newRow("slash") << QStringLiteral("a/b");
    QTest::newRow("only a slash") << QStringLiteral("/");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("tab") << QStringLiteral("a\tb");
    QTest::newRow("line feed") << QStringLiteral("a\nb");
    // QString::insert places the NUL character inside the name.
    QTest::newRow("NUL") << QString(QStringLiteral("ab")).insert(1, QChar(0));
    QTest::newRow("DEL") << QStringLiteral("a\x7f");
    QTest::newRow("comma") << QStringLiteral("はな,こ");
    QTest::newRow("double quote") << QStringLiteral("\"はなこ\"");
    QTest::newRow("leading blank") << QStringLiteral(" はなこ");
    QTest::newRow("trailing blank") << QStringLiteral("はなこ ");
    QTest::newRow("leading ideographic blank") << QStringLiteral("　はなこ");
    QTest::newRow("trailing ideographic blank") << QStringLiteral("はなこ　");
    QTest::newRow("only blanks") << QStringLiteral("  ");
    // A character outside code page 932 is refused, since the roster and record files are stored
    // in that code page.
    QTest::newRow("𠮷, outside code page 932") << QStringLiteral("𠮷田");
    // This wave dash is refused as typed; normalize_learner_name turns it into the full-width
    // tilde that is accepted.
    QTest::newRow("wave dash as typed") << QStringLiteral("ゆう〜");
    QTest::newRow("file name of 245 bytes, latin") << longest_ascii + QLatin1Char('a');
    QTest::newRow("file name of 246 bytes, kana") << longest_kana + QChar(u'あ');
    QTest::newRow("file name of 256 bytes, latin") << QString(250, QLatin1Char('a'));
    QTest::newRow("the roster's own file") << QStringLiteral("siyou");
    QTest::newRow("the shared book's own file") << QStringLiteral("seiseki");
    // The reserved names are refused in any letter case, as SIYOU and SeiSeki show.
    QTest::newRow("the roster's file in capitals") << QStringLiteral("SIYOU");
    QTest::newRow("the shared book's file in mixed case") << QStringLiteral("SeiSeki");
}

void TestLearnerName::refused_names()
{
    QFETCH(QString, name);

    const std::optional<QString> problem = learner_name_problem(name);
    QVERIFY(problem);
    // The message must not be empty, so that a refusal always has something to show.
    QVERIFY(!problem->isEmpty());
    // A refused name has no record file at all.
    QVERIFY(!learner_record_file(name));
}

void TestLearnerName::typed_look_alikes_are_accepted_after_normalizing()
{
    const QString typed = QStringLiteral("ゆう〜−‖");
    QVERIFY(learner_name_problem(typed));
    const QString name = normalize_learner_name(typed);
    // Each look-alike maps to one character: 〜 to ～, − to －, ‖ to ∥.
    QCOMPARE(name, QStringLiteral("ゆう～－∥"));
    QVERIFY(!learner_name_problem(name));
}

void TestLearnerName::grade_book_names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");

    // Grade cells are quoted, so an empty name, commas and blanks at the ends read back; a double
    // quote, which the writer does not escape, and a line break, which ends a cell, are refused.
    QTest::newRow("empty, as when everybody shares the book") << QString() << false;
    QTest::newRow("comma reads back inside quotes") << QStringLiteral("たろう,はなこ") << false;
    QTest::newRow("blanks at the ends") << QStringLiteral(" はなこ ") << false;
    QTest::newRow("double quote") << QStringLiteral("は\"なこ") << true;
    QTest::newRow("line break") << QStringLiteral("はな\r\nこ") << true;
    QTest::newRow("𠮷") << QStringLiteral("𠮷") << true;
}

void TestLearnerName::grade_book_names()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);

    QCOMPARE(grade_name_problem(name).has_value(), refused);
    if (!refused) {
        // What is accepted reads back from the record file as typed.
        const GradeRecord row{name, QStringLiteral("01/12/25"), QStringLiteral("３年"), QStringLiteral("かけ算"),
                              QStringLiteral("100点")};
        // Two identical rows are written so that reading must also get past a row that holds the
        // name.
        const GradeRead read = read_grade_records(write_grade_records({row, row}));
        QVERIFY(read.clean);
        QCOMPARE(read.rows.size(), std::size_t(2));
        QCOMPARE(read.rows[0].name, name);
    }
}

QTEST_GUILESS_MAIN(TestLearnerName)
#include "test_learner_name.moc"
