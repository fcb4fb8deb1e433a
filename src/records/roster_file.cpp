/*
 * Writes and reads the roster text and names each learner's record file. read_roster walks
 * TextFields in plain mode, stopping after the count's names or at the text's end, and calls the
 * read clean only when rewriting its names gives back the text exactly.
 */
#include "roster_file.h"

#include "text_fields.h"

QString write_roster(const QStringList& names)
{
    QString text = QLatin1Char(' ') + QString::number(names.size()) + QLatin1Char(' ') + line_end;
    for (const QString& name : names) {
        text += name + line_end;
    }
    return text;
}

RosterRead read_roster(const QString& text)
{
    RosterRead read;
    TextFields fields(text, TextFields::Quotes::plain);
    const auto count_field = fields.next();
    const std::optional<qint64> count = count_field ? count_value(count_field->text) : std::nullopt;
    // With no readable count every remaining field is a name: "x\r\nA\r\nB" yields A and B, and is
    // not clean.
    while (!count || read.names.size() < *count) {
        auto name = fields.next();
        if (!name) {
            break;
        }
        read.names.append(std::move(name->text));
    }
    read.clean = write_roster(read.names) == text;
    return read;
}

QString personal_record_file(const QString& name)
{
    // The name goes in as it stands; nothing here checks it.
    return QStringLiteral("s3") + name + QStringLiteral(".dat");
}

QString empty_record_file_text()
{
    return write_roster({});
}
