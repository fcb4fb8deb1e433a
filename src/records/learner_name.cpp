#include "learner_name.h"

#include "grade_file.h"
#include "roster_file.h"
#include "ui/text_file.h"

#include <algorithm>

namespace {

QString cannot_use(const QString& character)
{
    return QStringLiteral("「%1」は名前に使えません。ちがう名前にしてね。").arg(character);
}

const QString not_a_name = QStringLiteral("その名前は使えません。ちがう名前にしてね。");

bool is_control(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// A learner whose record file would be the roster or the shared book would destroy it.
bool is_program_file(const QString& file_name)
{
    return file_name.compare(roster_file_name, Qt::CaseInsensitive) == 0 ||
           file_name.compare(shared_record_file(), Qt::CaseInsensitive) == 0;
}

bool is_blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x3000);
}

// The first character (a whole surrogate pair where there is one) without a code page 932 form.
std::optional<QString> character_without_cp932(const QString& text)
{
    if (ui::encode_cp932(text)) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!ui::encode_cp932(character)) {
            return character;
        }
        i += length;
    }
    return QString();
}

std::optional<QString> cp932_problem(const QString& text)
{
    const std::optional<QString> character = character_without_cp932(text);
    if (!character) {
        return std::nullopt;
    }
    if (character->isEmpty()) {
        return not_a_name;
    }
    return QStringLiteral("「%1」は使えない字です。ちがう字にしてね。").arg(*character);
}

} // namespace

QString normalize_learner_name(const QString& name)
{
    return ui::cp932_forms(name);
}

std::optional<QString> learner_name_problem(const QString& name)
{
    if (name.isEmpty()) {
        return QStringLiteral("名前を書いてね。");
    }
    // Names of the folder itself and of the one above it.
    if (name == QStringLiteral(".") || name == QStringLiteral("..")) {
        return not_a_name;
    }
    if (std::any_of(name.begin(), name.end(), is_control)) {
        return not_a_name;
    }
    // Folder separators break the file name; a comma or a quote does not read back from the roster.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char('"')) {
            return cannot_use(c);
        }
    }
    // The roster drops blanks before a name, and the pupil cannot see them at either end.
    if (is_blank(name.front()) || is_blank(name.back())) {
        return QStringLiteral("名前の前とうしろに、空白を入れないでね。");
    }
    if (std::optional<QString> problem = cp932_problem(name)) {
        return problem;
    }
    if (is_program_file(personal_record_file(name))) {
        return not_a_name;
    }
    if (!ui::file_name_fits(personal_record_file(name))) {
        return QStringLiteral("名前が長すぎます。みじかくしてね。");
    }
    return std::nullopt;
}

std::optional<QString> learner_record_file(const QString& name)
{
    if (learner_name_problem(name)) {
        return std::nullopt;
    }
    return personal_record_file(name);
}

bool same_record_file(const QString& one, const QString& other)
{
    return personal_record_file(one).compare(personal_record_file(other), Qt::CaseInsensitive) == 0;
}

std::optional<QString> grade_name_problem(const QString& name)
{
    // A quote ends the cell early; a line break ends it too.
    if (name.contains(QLatin1Char('"'))) {
        return cannot_use(QStringLiteral("\""));
    }
    if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n'))) {
        return not_a_name;
    }
    return cp932_problem(name);
}
