/*
 * Builds the whole class's grade table for a spreadsheet. read_class_books collects the shared
 * book first, then one book for each roster name that has a record file of its own. grade_csv
 * turns those books into CSV bytes, and write_export_file saves them. A record file that cannot be
 * read is listed in unreadable and the rest still go in. A roster that cannot be read stops the
 * reading once the shared book is in.
 */
#include "grade_export.h"

#include "learner_name.h"
#include "roster_file.h"
#include "ui/text_file.h"

#include <QDir>
#include <QSaveFile>

namespace {

QByteArray csv_cell(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // Every cell is quoted, even an empty one, so a comma or line break in a cell stays inside it;
    // for example a"b becomes "a""b".
    return '"' + quoted.toUtf8() + '"';
}

QByteArray csv_line(const QStringList& cells)
{
    QByteArray line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += csv_cell(cells[i]);
    }
    return line + "\r\n";
}

} // namespace

QByteArray grade_csv(const std::vector<GradeBook>& books)
{
    QByteArray csv("\xEF\xBB\xBF");
    csv += csv_line({QStringLiteral("成績表"), QStringLiteral("名前"), QStringLiteral("学習した日"),
                     QStringLiteral("学年"), QStringLiteral("学習した内容"), QStringLiteral("得点")});
    for (const GradeBook& book : books) {
        // The shared book has no learner name, so its rows carry みんな in the first column.
        const QString owner = book.learner.isEmpty() ? QStringLiteral("みんな") : book.learner;
        for (const GradeRecord& row : book.rows) {
            csv += csv_line({owner, row.name, row.date, row.year, row.unit, row.score});
        }
    }
    return csv;
}

GradeExport read_class_books(const QString& records_folder)
{
    GradeExport result;
    const QDir folder(records_folder);
    const auto read_book = [&](const QString& learner, const QString& file_name) {
        const ui::TextRead file = ui::read_text_file(folder.filePath(file_name), ui::Utf8::recognised);
        // A file with trouble is named, not skipped silently; a file that simply does not exist
        // adds no book and no name.
        if (file.trouble != ui::FileTrouble::none) {
            result.unreadable << file_name;
            return;
        }
        if (file.exists) {
            result.books.push_back({learner, read_grade_records(ui::mend_unreadable(file.text)).rows});
        }
    };
    // Read before the roster so that the shared book heads the table even when the roster fails.
    read_book(QString(), shared_record_file());
    const ui::TextRead roster = ui::read_text_file(folder.filePath(roster_file_name), ui::Utf8::recognised);
    if (roster.trouble != ui::FileTrouble::none) {
        result.unreadable << roster_file_name;
        // Without the roster no learner's file can be found, so only the shared book is returned.
        return result;
    }
    QStringList seen;
    for (const QString& name : read_roster(ui::mend_unreadable(roster.text)).names) {
        // A name that the learner name rules refuse has no file of its own and is passed over.
        const std::optional<QString> file_name = learner_record_file(name);
        // A name kept twice (or in two letter cases) has one book, given once.
        if (!file_name || seen.contains(*file_name, Qt::CaseInsensitive)) {
            continue;
        }
        seen << *file_name;
        read_book(name, *file_name);
    }
    return result;
}

bool write_export_file(const QString& file, const QByteArray& bytes)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    // A short write or a failed flush cancels the save, leaving any file already at that path as
    // it was.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
