#include "drill/round.h"
#include "test_services.h"

#include <QTest>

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
        InputGate gate(slot, static_cast<std::int16_t>(ready));
        DrillRound round(count, gate);
        round.start();
        QCOMPARE(int(slot), ready);
        QCOMPARE(int(count), 0);
        round.begin_check(Verdict::correct);
        QCOMPARE(int(slot), busy);
        QVERIFY(round.is_busy());
        QCOMPARE(round.end_check(), true);
        QCOMPARE(int(slot), ready);
        QCOMPARE(round.problem_number(), 2);
        QCOMPARE(round.score(), 10);
    }

    void ten_problems_make_a_round()
    {
        std::int16_t slot = 0;
        std::int16_t count = 0;
        InputGate gate(slot, 0);
        DrillRound round(count, gate);
        round.start();
        for (int i = 1; i <= 10; ++i) {
            round.begin_check(i % 2 == 0 ? Verdict::correct : Verdict::wrong);
            QCOMPARE(round.end_check(), i < 10);
        }
        QVERIFY(round.has_ended());
        QCOMPARE(round.score(), 50);
    }

    void reading_answer_texts_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<qlonglong>("number");
        QTest::addColumn<int>("characters");
        QTest::newRow("empty is 0") << std::string() << 0LL << 0;
        QTest::newRow("leading zeros") << std::string("0400") << 400LL << 4;
        QTest::newRow("stops at the first non-digit") << std::string("12.5") << 12LL << 4;
        QTest::newRow("full-width digits count as characters, not bytes")
            << std::string("１２３") << 0LL << 3;
        QTest::newRow("a huge number saturates") << std::string(40, '9') << qlonglong(std::numeric_limits<long long>::max()) << 40;
    }

    void reading_answer_texts()
    {
        QFETCH(std::string, text);
        QFETCH(qlonglong, number);
        QFETCH(int, characters);
        QCOMPARE(leading_number(text), number);
        QCOMPARE(int(character_count(text)), characters);
    }
};

QTEST_APPLESS_MAIN(TestRound)
#include "test_round.moc"
