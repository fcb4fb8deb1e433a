/*
 * Turns a grade record file's text into rows and back. read_grade_records reads the count, then
 * five cells a row from TextFields. It then writes those rows out again with write_grade_records
 * and compares the result with the input, which sets clean. A change to the written form therefore
 * also changes which files read as clean.
 */
#include "grade_file.h"

#include "text_fields.h"

#include <algorithm>
#include <array>

namespace {

const QChar quote = QLatin1Char('"');

std::optional<GradeRecord> next_row(TextFields& cells)
{
    std::array<QString, 5> texts;
    for (QString& text : texts) {
        auto cell = cells.next();
        // A missing cell, or one that the end of the text cut short, drops the whole row and ends
        // the reading.
        if (!cell || !cell->whole) {
            return std::nullopt;
        }
        text = std::move(cell->text);
    }
    return GradeRecord{texts[0], texts[1], texts[2], texts[3], texts[4]};
}

// The written form, with blanks allowed around the count.
bool is_written_form(const QString& text, const std::vector<GradeRecord>& rows)
{
    const QString written = write_grade_records(rows);
    // The count runs up to the first line end. For example, " 2 \r\n…" trims to "2", which matches
    // the written "2". Everything from that line end on must then match exactly.
    const qsizetype text_count_end = text.indexOf(line_end);
    const qsizetype written_count_end = written.indexOf(line_end);
    if (text_count_end < 0) {
        return false;
    }
    QStringView count = QStringView(text).first(text_count_end);
    while (!count.isEmpty() && count.front() == QLatin1Char(' ')) {
        count = count.sliced(1);
    }
    while (!count.isEmpty() && count.back() == QLatin1Char(' ')) {
        count.chop(1);
    }
    return count == QStringView(written).first(written_count_end) &&
           QStringView(text).sliced(text_count_end) == QStringView(written).sliced(written_count_end);
}

} // namespace

QString write_grade_records(const std::vector<GradeRecord>& rows)
{
    QString text = QString::number(rows.size()) + line_end;
    for (const GradeRecord& row : rows) {
        for (const QString* cell : {&row.name, &row.date, &row.year, &row.unit, &row.score}) {
            text += quote + *cell + quote + line_end;
        }
    }
    return text;
}

GradeRead read_grade_records(const QString& text)
{
    GradeRead read;
    TextFields cells(text, TextFields::Quotes::honoured);
    const auto count_cell = cells.next();
    const std::optional<qint64> count = count_cell ? count_value(count_cell->text) : std::nullopt;
    // A count that is too large or unreadable is capped. A count of 250 reads at most 100 rows. A
    // count of 3 with only 2 complete rows keeps 2, and the rewritten "2" then makes clean false.
    const qint64 wanted = std::min<qint64>(count.value_or(max_grade_rows), max_grade_rows);
    while (static_cast<qint64>(read.rows.size()) < wanted) {
        std::optional<GradeRecord> row = next_row(cells);
        if (!row) {
            break;
        }
        read.rows.push_back(std::move(*row));
    }
    read.clean = is_written_form(text, read.rows);
    return read;
}

QString shared_record_file()
{
    return QStringLiteral("s3seiseki.dat");
}

QString grade_date(const QDate& date)
{
    return date.toString(QStringLiteral("yy/MM/dd"));
}
