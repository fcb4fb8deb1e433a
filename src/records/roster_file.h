#pragma once

#include <QString>
#include <QStringList>

// The learner roster "s3siyou.dat" as text. The written form is the count printed with one blank
// before and one after (" 3 "), then one name per line, CR LF after every line.

inline const QString roster_file_name = QStringLiteral("s3siyou.dat");

struct RosterRead {
    QStringList names;
    // False whenever the text is not exactly the written form of the names read.
    bool clean = true;
};

QString write_roster(const QStringList& names);

// Field by field: the count (blanks around it ignored), then that many names, each beginning after
// any blanks and ending at a comma or at the end of the line. A text that ends early yields the names
// it holds; a count that is not a number reads every name present. Never reads past the text, so a
// count of any size costs no more than the text itself.
RosterRead read_roster(const QString& text);

// Each learner's own grade record file.
QString personal_record_file(const QString& name);

// What a new learner's record file holds: the count 0 printed as the roster prints counts. It reads
// as a grade record file with no rows.
QString empty_record_file_text();
