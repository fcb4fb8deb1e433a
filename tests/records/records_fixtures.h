#pragma once

#include "file_fixtures.h"

#include <QStringEncoder>

// The program folder's text, in code page 932.
inline QByteArray cp932(const QString& text)
{
    QStringEncoder encoder("CP932", QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

// A record file of n rows, written the way the program writes them.
inline QByteArray record_file_bytes(int rows, const QString& name = QString())
{
    QString text = QString::number(rows) + QStringLiteral("\r\n");
    for (int i = 1; i <= rows; ++i) {
        text += QStringLiteral("\"%1\"\r\n\"01/12/%2\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"%3点\"\r\n")
                    .arg(name)
                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                    .arg((i % 11) * 10);
    }
    return cp932(text);
}
