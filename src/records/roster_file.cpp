#include "roster_file.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const QString line_end = QStringLiteral("\r\n");

bool is_blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool is_line_end(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Reads unquoted fields one after the other. Every field consumes at least one character or ends the
// text, so a loop over fields ends within the length of the text.
class RosterFields {
public:
    explicit RosterFields(const QString& text) : m_text(text) {}

    // Empty once nothing but blanks is left.
    std::optional<QString> next()
    {
        while (m_pos < m_text.size() && is_blank(m_text[m_pos])) {
            ++m_pos;
        }
        if (m_pos >= m_text.size()) {
            return std::nullopt;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char(',') && !is_line_end(m_text[m_pos])) {
            ++m_pos;
        }
        QString field = m_text.mid(start, m_pos - start);
        skip_separator();
        return field;
    }

private:
    // A comma, or one line end: CR LF, or a lone CR or LF.
    void skip_separator()
    {
        if (m_pos >= m_text.size()) {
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

// Decimal digits only; larger than any text could hold is as good as infinite.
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

} // namespace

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
    RosterFields fields(text);
    const std::optional<QString> count_field = fields.next();
    const std::optional<qint64> count = count_field ? count_value(*count_field) : std::nullopt;
    while (!count || read.names.size() < *count) {
        std::optional<QString> name = fields.next();
        if (!name) {
            break;
        }
        read.names.append(std::move(*name));
    }
    read.clean = write_roster(read.names) == text;
    return read;
}

QString personal_record_file(const QString& name)
{
    return QStringLiteral("s3") + name + QStringLiteral(".dat");
}

QString empty_record_file_text()
{
    return write_roster({});
}
