/*
 * Rows for answer_value tests. A text reads as a number up to a second decimal point, leading and
 * trailing zeros make no difference, and text without digits reads as 0.
 */
#pragma once

#include <QTest>

#include <string>

// How the decimal unit's answers read as numbers (answer_value): the columns text and value.
inline void add_decimal_answer_rows()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("8.3") << std::string("8.3") << 8.3;
    QTest::newRow("8.30") << std::string("8.30") << 8.3;
    QTest::newRow("08.3") << std::string("08.3") << 8.3;
    QTest::newRow("8.3 and a second point") << std::string("8.3.") << 8.3;
    // Everything from the second point on is ignored, so "8.3.5" gives 8.3.
    QTest::newRow("8.3.5 stops at the second point") << std::string("8.3.5") << 8.3;
    QTest::newRow(".5") << std::string(".5") << 0.5;
    QTest::newRow("8 and a point") << std::string("8.") << 8.0;
    QTest::newRow("83") << std::string("83") << 83.0;
    // The empty text, a lone point and two points all give 0.0.
    QTest::newRow("empty") << std::string() << 0.0;
    QTest::newRow("a lone point") << std::string(".") << 0.0;
    QTest::newRow("two points") << std::string("..") << 0.0;
    QTest::newRow("19.8") << std::string("19.8") << 19.8;
}
