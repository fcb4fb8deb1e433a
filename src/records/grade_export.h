#pragma once

#include "grade_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The whole class's grade books as one table for a spreadsheet: UTF-8 with a byte-order mark (without
// it the common spreadsheet programs read the bytes in the local code page), CR LF line ends, every
// cell in double quotes with a quote inside doubled.

struct GradeBook {
    // The roster's name of the book's learner; empty for the shared book.
    QString learner;
    std::vector<GradeRecord> rows;
};

QByteArray grade_csv(const std::vector<GradeBook>& books);

struct GradeExport {
    std::vector<GradeBook> books;
    // Files that stand in the folder but could not be read, by name; their rows are missing.
    QStringList unreadable;
};

// The shared book, then each learner's of the roster in the roster's order, from the records
// folder. Files are only read: each is replaced whole by a save, so no lock is needed to read one.
GradeExport read_class_books(const QString& records_folder);

// Writes `bytes` to `file` whole, or not at all.
bool write_export_file(const QString& file, const QByteArray& bytes);
