/*
 * Splits text into fields with one cursor, m_pos, that only moves forward. next skips blanks, then
 * takes either a quoted field up to its closing quote or line end, or a bare field up to a comma
 * or line end, and consumes one separator last. count_value turns a field into a capped,
 * non-negative count.
 */
#include "text_fields.h"

#include <algorithm>
#include <limits>

namespace {

const QChar quote = QLatin1Char('"');

bool is_blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool is_line_end(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

std::optional<TextFields::Field> TextFields::next()
{
    skip_blanks();
    if (at_end()) {
        return std::nullopt;
    }
    Field field;
    if (m_quotes == Quotes::honoured && m_text[m_pos] == quote) {
        ++m_pos;
        const qsizetype start = m_pos;
        while (!at_end() && m_text[m_pos] != quote && !is_line_end(m_text[m_pos])) {
            ++m_pos;
        }
        field.text = m_text.mid(start, m_pos - start);
        // A quote missing before a line end still counts as whole; only the end of the whole text
        // makes the field partial.
        field.whole = !at_end();
        // Whatever follows the closing quote up to the separator is not part of the field.
        skip_to_separator();
    } else {
        const qsizetype start = m_pos;
        skip_to_separator();
        field.text = m_text.mid(start, m_pos - start);
        if (m_quotes == Quotes::honoured) {
            // Only honoured mode trims, so plain roster names keep their trailing blanks; leading
            // blanks were already skipped.
            field.text = field.text.trimmed();
        }
    }
    skip_separator();
    return field;
}

void TextFields::skip_blanks()
{
    while (!at_end() && is_blank(m_text[m_pos])) {
        ++m_pos;
    }
}

void TextFields::skip_to_separator()
{
    while (!at_end() && m_text[m_pos] != QLatin1Char(',') && !is_line_end(m_text[m_pos])) {
        ++m_pos;
    }
}

// A comma, or one line end: CR LF, or a lone CR or LF.
void TextFields::skip_separator()
{
    if (at_end()) {
        return;
    }
    // CR LF is taken as one separator, so "a\r\nb" yields a and b, with no empty field between
    // them.
    if (m_text[m_pos] == QLatin1Char('\r') && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == QLatin1Char('\n')) {
        ++m_pos;
    }
    ++m_pos;
}

std::optional<qint64> count_value(const QString& field)
{
    const QString digits = field.trimmed();
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar c : digits) {
        // Signs and blanks inside the digits are refused: "-1" and "1 2" give nothing.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        // The cap after each digit keeps value*10+9 far inside qint64: "99999999999" gives
        // 2147483647.
        value = std::min<qint64>(value * 10 + (c.unicode() - '0'), std::numeric_limits<qint32>::max());
    }
    return value;
}
