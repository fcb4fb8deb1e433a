#pragma once

#include <QString>

#include <optional>

// Reads the roster and the grade record files field by field, as they have always been read: a field
// begins after any blanks and runs to a comma or the end of the line. In the grade record files a
// field that starts with a double quote is the text up to the next double quote (or to the end of
// its line when the quote is missing), and other fields lose their trailing blanks; the roster takes
// its names as they stand. Every field consumes at least one character or ends the text, so a loop
// over fields ends within the length of the text.
class TextFields {
public:
    enum class Quotes { plain, honoured };

    struct Field {
        QString text;
        // False when the end of the text came before the field's closing quote.
        bool whole = true;
    };

    TextFields(const QString& text, Quotes quotes) : m_text(text), m_quotes(quotes) {}

    // Empty once nothing but blanks is left.
    std::optional<Field> next();

private:
    bool at_end() const { return m_pos >= m_text.size(); }
    void skip_blanks();
    void skip_to_separator();
    void skip_separator();

    const QString& m_text;
    Quotes m_quotes;
    qsizetype m_pos = 0;
};

// A count field: decimal digits only, blanks around them allowed. Values beyond any file's size
// saturate, so a count never drives an allocation.
std::optional<qint64> count_value(const QString& field);

inline const QString line_end = QStringLiteral("\r\n");
