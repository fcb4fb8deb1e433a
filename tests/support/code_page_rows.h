#pragma once

#include <QString>
#include <QTest>

// Names with characters that code page 932 holds and plain Shift_JIS does not: each must come back
// from a file as it went in. The column name.
inline void add_code_page_932_name_rows()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("full-width minus") << QStringLiteral("ゆう－");
    QTest::newRow("circled one") << QStringLiteral("①ばん");
    QTest::newRow("ladder-high 髙") << QStringLiteral("髙橋");
    QTest::newRow("full-width tilde") << QStringLiteral("～み～");
    QTest::newRow("parallel") << QStringLiteral("a∥b");
}
