#pragma once

#include "records_lock.h"
#include "ui/text_file.h"

#include <QString>

// What the roster and the grade book say about their files, in words for a teacher: which file, what
// is wrong with it, and what the program does about it. `what` names the kind of file
// ("学習者のファイル"); line breaks are carriage returns.

// The file stands there but could not be read at all (`trouble` is not none).
QString unreadable_file_message(const QString& what, const QString& file_name, ui::FileTrouble trouble);

// The file was written in UTF-8: its names are shown as they are, the next save writes code page 932,
// and the old bytes are kept in the backup.
QString utf8_file_message(const QString& what, const QString& file_name);

// A save refused because the file could not be read when it was opened.
QString refused_save_message(const QString& what, const QString& file_name);

// The records lock of `folder` could not be had: another machine kept it for the whole wait, or the
// folder cannot be written. Nothing was saved; what was there stays.
QString lock_problem_message(RecordsLock::State state, const QString& folder);

// What a save of the roster or of a grade file says when it could not replace the file.
struct SaveFailureTexts {
    QString backup_failed; // %1: the backup's file name
    QString save_failed;
};

// Replaces the records file `file_name` in `folder` with `text`, keeping the old bytes first where
// `keep_backup` says so. Empty when saved; otherwise what to tell the teacher: the backup that could
// not be kept, a records folder that cannot be written, or the save that failed.
QString replace_records_file(const QString& folder, const QString& file_name, const QString& text, bool keep_backup,
                             const SaveFailureTexts& texts);
