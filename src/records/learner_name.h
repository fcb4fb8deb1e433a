#pragma once

#include <QString>

#include <optional>

// Which names the program takes. A learner's name becomes a line of the roster and part of a file
// name, so it must read back from the roster as typed and make a file name of its own; a name in the
// grade book's name box only has to read back from the record file.

// What input methods type and code page 932 lacks, turned into the look-alikes it holds. The roster
// dialog applies this before checking, showing or storing a name.
QString normalize_learner_name(const QString& name);

// A short message for the pupil when the name must be refused; nothing when it is fine. A name read
// from the roster file passes the same checks before it is ever part of a file name.
std::optional<QString> learner_name_problem(const QString& name);

// The learner's own grade record file; nothing for a name that learner_name_problem refuses, so no
// name reaches outside the program folder or onto one of the program's own files.
std::optional<QString> learner_record_file(const QString& name);

// Whether two names share one record file where the program folder ignores letter case, as on a
// shared drive.
bool same_record_file(const QString& one, const QString& other);

// The same for the name box of the grade book, which refuses only what the record file cannot hold.
std::optional<QString> grade_name_problem(const QString& name);
