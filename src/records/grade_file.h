#pragma once

#include <QDate>
#include <QString>

#include <vector>

// A grade record file, shared ("s3seiseki.dat") or a learner's own, as text. The written form is the
// row count in decimal digits, then each row's five cells, each on a line of its own in double
// quotes, CR LF after every line: one row is six lines. A double quote inside a cell is written as it
// is and does not read back.

inline constexpr int max_grade_rows = 100;

struct GradeRecord {
    QString name;
    QString date;
    QString year;
    QString unit;
    QString score;

    bool operator==(const GradeRecord&) const = default;
};

struct GradeRead {
    // Never more than max_grade_rows.
    std::vector<GradeRecord> rows;
    // False whenever the text is not exactly the written form of the rows read; blanks around the
    // count are part of the written form, since a new learner's file is written that way.
    bool clean = true;
};

// The caller passes at most max_grade_rows rows.
QString write_grade_records(const std::vector<GradeRecord>& rows);

// Field by field: the count, then five cells a row. A cell in quotes is the text up to the next
// quote, or to the end of its line when the quote is missing; any other cell runs to a comma or the
// end of the line, blanks trimmed. Only complete rows are kept: a row whose cell the end of the text
// cuts off is dropped. A count that is not a number reads the rows present, up to max_grade_rows.
GradeRead read_grade_records(const QString& text);

QString shared_record_file();

// The date cell: two-digit year, month and day separated by "/", 8 characters.
QString grade_date(const QDate& date);
