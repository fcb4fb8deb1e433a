#include "grade_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace {

const QString line_end = QStringLiteral("\r\n");
const QChar quote = QLatin1Char('"');

bool is_blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool is_line_end(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

struct Cell {
    QString text;
    // False when the end of the text came before the cell's closing quote.
    bool whole = true;
};

// Reads cells one after the other. Every cell consumes at least one character or ends the text, so a
// loop over cells ends within the length of the text.
class GradeCells {
public:
    explicit GradeCells(const QString& text) : m_text(text) {}

    // Empty once nothing but blanks is left.
    std::optional<Cell> next()
    {
        skip_blanks();
        if (at_end()) {
            return std::nullopt;
        }
        Cell cell;
        if (m_text[m_pos] == quote) {
            ++m_pos;
            const qsizetype start = m_pos;
            while (!at_end() && m_text[m_pos] != quote && !is_line_end(m_text[m_pos])) {
                ++m_pos;
            }
            cell.text = m_text.mid(start, m_pos - start);
            cell.whole = !at_end();
            // Whatever follows the closing quote up to the separator is not part of the cell.
            skip_to_separator();
        } else {
            const qsizetype start = m_pos;
            skip_to_separator();
            cell.text = m_text.mid(start, m_pos - start).trimmed();
        }
        skip_separator();
        return cell;
    }

private:
    bool at_end() const { return m_pos >= m_text.size(); }

    void skip_blanks()
    {
        while (!at_end() && is_blank(m_text[m_pos])) {
            ++m_pos;
        }
    }

    void skip_to_separator()
    {
        while (!at_end() && m_text[m_pos] != QLatin1Char(',') && !is_line_end(m_text[m_pos])) {
            ++m_pos;
        }
    }

    // A comma, or one line end: CR LF, or a lone CR or LF.
    void skip_separator()
    {
        if (at_end()) {
            return;
        }
        if (m_text[m_pos] == QLatin1Char('\r') && m_pos + 1 < m_text.size() &&
            m_text[m_pos + 1] == QLatin1Char('\n')) {
            ++m_pos;
        }
        ++m_pos;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

// Decimal digits only; anything above max_grade_rows counts alike.
std::optional<qint64> count_value(const QString& field)
{
    const QString digits = field.trimmed();
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = std::min<qint64>(value * 10 + (c.unicode() - '0'), std::numeric_limits<qint32>::max());
    }
    return value;
}

std::optional<GradeRecord> next_row(GradeCells& cells)
{
    std::array<QString, 5> texts;
    for (QString& text : texts) {
        std::optional<Cell> cell = cells.next();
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
    GradeCells cells(text);
    const std::optional<Cell> count_cell = cells.next();
    const std::optional<qint64> count = count_cell ? count_value(count_cell->text) : std::nullopt;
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
