/*
 * Tests the drill's round bookkeeping and the helpers that read answers. DrillRound writes into a
 * count and a gate slot owned by the caller, both passed by reference; the third constructor
 * argument picks which gate value means ready. A round runs start, then begin_check with a
 * verdict, which closes the gate, then either end_check, which reopens it and moves on, or
 * advance, which moves on but leaves the gate closed. Ten problems make a round, and each correct
 * verdict adds 10 points. The remaining tests pin down the answer guard, the score text and how
 * leading numbers, signed cell texts and decimal answers are read, including saturation at the
 * limits of long long.
 */
#include "answer_rows.h"
#include "drill/answer_reading.h"
#include "drill/drill_rules.h"
#include "drill/round.h"
#include "model_support.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestRound : public QObject {
    Q_OBJECT
private slots:
    void the_gate_in_either_polarity_data()
    {
        QTest::addColumn<int>("ready");
        QTest::addColumn<int>("busy");
        QTest::newRow("ready at 1") << 1 << 0;
        QTest::newRow("ready at 0") << 0 << 1;
    }

    void the_gate_in_either_polarity()
    {
        QFETCH(int, ready);
        QFETCH(int, busy);
        std::int16_t slot = 7;
        std::int16_t count = 5;
        // The slot starts at 7, a value that is neither ready nor busy, so the test shows that
        // start writes the ready value itself.
        DrillRound round(count, slot, static_cast<std::int16_t>(ready));
        round.start();
        QCOMPARE(int(slot), ready);
        // start also zeroes the caller's count.
        QCOMPARE(int(count), 0);
        round.begin_check(Verdict::correct);
        QCOMPARE(int(slot), busy);
        QVERIFY(round.is_busy());
        // end_check returns true while problems remain, reopens the gate and numbers the next
        // problem; one correct verdict gives 10 points.
        QCOMPARE(round.end_check(), true);
        QCOMPARE(int(slot), ready);
        QCOMPARE(round.problem_number(), 2);
        QCOMPARE(round.score(), 10);
    }

    void advancing_leaves_the_gate_to_its_owner()
    {
        // Some screens open the gate only when their own animation is over.
        std::int16_t slot = 0;
        std::int16_t count = 0;
        DrillRound round(count, slot, 0);
        round.start();
        round.begin_check(Verdict::wrong);
        // advance moves on to problem 2 but leaves the gate busy, unlike end_check.
        QVERIFY(round.advance());
        QVERIFY(round.is_busy());
        QCOMPARE(round.problem_number(), 2);
        // Here the test itself plays the gate's owner.
        round.open_gate();
        QVERIFY(round.is_ready());
    }

    void ten_problems_make_a_round()
    {
        std::int16_t slot = 0;
        std::int16_t count = 0;
        DrillRound round(count, slot, 0);
        round.start();
        // Odd problems are wrong and even ones correct: 5 correct × 10 = 50 points. end_check
        // returns false only after the tenth.
        for (int i = 1; i <= 10; ++i) {
            round.begin_check(i % 2 == 0 ? Verdict::correct : Verdict::wrong);
            QCOMPARE(round.end_check(), i < 10);
        }
        QVERIFY(round.has_ended());
        QCOMPARE(round.score(), 50);
        // Starting again resets the problem number to 1 and the caller's count to 0.
        round.start();
        QCOMPARE(round.problem_number(), 1);
        QCOMPARE(int(count), 0);
    }

    void rounds_in_a_vector_keep_their_slots()
    {
        // The round can be neither copied nor moved, so containers hold it by pointer and the
        // references into the shared state cannot dangle.
        static_assert(!std::is_copy_constructible_v<DrillRound> && !std::is_move_constructible_v<DrillRound>);
        std::int16_t counts[2] = {0, 0};
        std::int16_t gates[2] = {1, 1};
        std::vector<std::unique_ptr<DrillRound>> rounds;
        for (int i = 0; i < 2; ++i) {
            // Each round is bound to its own count and gate; the unique_ptr keeps each round at
            // one address while the vector grows.
            rounds.push_back(std::make_unique<DrillRound>(counts[i], gates[i], 0));
        }
        rounds[1]->start();
        rounds[1]->begin_check(Verdict::correct);
        // begin_check on the second round raises only counts[1], to 1, and leaves the first
        // round's count alone.
        QCOMPARE(int(counts[1]), 1);
        QCOMPARE(int(counts[0]), 0);
    }

    void the_answer_guard_data()
    {
        QTest::addColumn<std::string>("answer");
        QTest::addColumn<bool>("trips");
        QTest::newRow("empty") << std::string() << true;
        QTest::newRow("two digits") << std::string("12") << false;
        QTest::newRow("three digits") << std::string("123") << true;
        // "１２" takes six bytes in UTF-8, but it counts as two characters, below the limit of
        // three.
        QTest::newRow("two full-width digits are two characters") << std::string("１２") << false;
    }

    void the_answer_guard()
    {
        QFETCH(std::string, answer);
        QFETCH(bool, trips);
        // This guard trips on an empty answer and on any answer of three or more characters.
        const AnswerGuard guard{.refuses_empty = true, .refused_from_characters = 3};
        QCOMPARE(guard.trips(answer), trips);
        // A default guard trips on nothing, not even an empty answer.
        QVERIFY(!AnswerGuard{}.trips(std::string()));

        // The answer a check reads is emptied only by a guard that trips and says so.
        for (const bool empties : {false, true}) {
            // Each pass copies the guard so that empties_answer can be set without changing the
            // guard above.
            AnswerGuard reading = guard;
            reading.empties_answer = empties;
            std::string read = answer;
            QCOMPARE(reading.refuses(read), trips);
            QCOMPARE(read, trips && empties ? std::string() : answer);
        }
    }

    void the_score_text_of_a_screen()
    {
        DrillRules rules;
        rules.score_suffix = "てん ";
        // score_text multiplies by 10 and appends the suffix: 3 becomes "30" followed by the
        // suffix.
        QCOMPARE(rules.score_text(3), std::string("30てん "));
        QCOMPARE(rules.score_text(0), std::string("0てん "));
    }

    void leading_numbers_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<qlonglong>("number");
        QTest::addColumn<int>("characters");
        // leading_number reads leading ASCII digits only, so "１２３" gives 0, while character_count
        // counts it as 3 UTF-8 characters.
        QTest::newRow("empty is 0") << std::string() << 0LL << 0;
        QTest::newRow("leading zeros") << std::string("0400") << 400LL << 4;
        QTest::newRow("stops at the first non-digit") << std::string("12.5") << 12LL << 4;
        QTest::newRow("full-width digits count as characters, not bytes") << std::string("１２３") << 0LL << 3;
        QTest::newRow("a huge number saturates")
            << std::string(40, '9') << qlonglong(std::numeric_limits<long long>::max()) << 40;
        // These rows surround the largest long long, 9223372036854775807: it and the value below
        // it read exactly, and anything above it saturates to the maximum.
        QTest::newRow("one below the largest reads exactly")
            << std::string("9223372036854775806") << 9223372036854775806LL << 19;
        QTest::newRow("the largest reads exactly") << std::string("9223372036854775807") << 9223372036854775807LL << 19;
        QTest::newRow("nineteen digits just above the old early limit")
            << std::string("9223372036854775720") << 9223372036854775720LL << 19;
        QTest::newRow("one above the largest saturates")
            << std::string("9223372036854775808") << qlonglong(std::numeric_limits<long long>::max()) << 19;
        QTest::newRow("two above the largest saturates")
            << std::string("9223372036854775809") << qlonglong(std::numeric_limits<long long>::max()) << 19;
    }

    void leading_numbers()
    {
        QFETCH(std::string, text);
        QFETCH(qlonglong, number);
        QFETCH(int, characters);
        QCOMPARE(leading_number(text), number);
        QCOMPARE(int(character_count(text)), characters);
    }

    void signed_cell_texts_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<qlonglong>("value");
        // text_value accepts one leading minus; a lone "-" or a doubled "--3" reads 0, and "1-2"
        // stops at the minus and gives 1.
        QTest::newRow("empty") << std::string() << 0LL;
        QTest::newRow("a digit") << std::string("7") << 7LL;
        QTest::newRow("a negative difference") << std::string("-5") << -5LL;
        QTest::newRow("a lone minus") << std::string("-") << 0LL;
        QTest::newRow("joined cells with a gap") << std::string("12") << 12LL;
        QTest::newRow("a leading zero") << std::string("081") << 81LL;
        QTest::newRow("minus only in front") << std::string("1-2") << 1LL;
        QTest::newRow("a second minus stops") << std::string("--3") << 0LL;
        QTest::newRow("one above the smallest") << std::string("-9223372036854775807") << -9223372036854775807LL;
        // The smallest value reads exactly, although its magnitude is one more than the largest
        // positive long long.
        QTest::newRow("the smallest reads exactly")
            << std::string("-9223372036854775808") << qlonglong(std::numeric_limits<long long>::min());
        QTest::newRow("beyond the smallest saturates")
            << std::string("-99999999999999999999") << qlonglong(std::numeric_limits<long long>::min());
        QTest::newRow("one below the largest, without a minus")
            << std::string("9223372036854775806") << 9223372036854775806LL;
    }

    void signed_cell_texts()
    {
        QFETCH(std::string, text);
        QFETCH(qlonglong, value);
        QCOMPARE(text_value(text), value);
    }

    // The rows come from add_decimal_answer_rows and supply the text and value columns fetched
    // below.
    void decimal_answers_data() { add_decimal_answer_rows(); }

    void decimal_answers()
    {
        QFETCH(std::string, text);
        QFETCH(double, value);
        QCOMPARE(answer_value(text), value);
    }

    void decimal_answers_in_whole_tenths()
    {
        // Every answer with at most one decimal is exact in tenths, as the check needs.
        for (int tenths = 0; tenths <= 1999; ++tenths) {
            // For example, tenths = 123 gives "12.3", and 12.3 × 10 must compare equal to 123.0.
            const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
            QCOMPARE(answer_value(text) * 10, double(tenths));
        }
        // Four hundred nines go beyond the range of double, so the value reads as infinity.
        QVERIFY(std::isinf(answer_value(std::string(400, '9'))));
    }
};

QTEST_APPLESS_MAIN(TestRound)
#include "test_round.moc"
