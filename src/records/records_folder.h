#pragma once

#include <QString>
#include <QStringList>

// Where the roster and the grade files live. The program folder keeps them wherever the pupil's
// account may write there (a copy on a USB stick, a build folder), so that files kept there go on
// being used. An installed program's folder belongs to the package system: the records then go to
// the user's own data folder, or to the one folder a school sets for all its machines (typically a
// shared folder on its server), in the system-wide settings file or, for trying it, on the command
// line.

enum class RecordsPlace { command_line, school, program_folder, user_data };

struct RecordsFolder {
    QString path;
    RecordsPlace place = RecordsPlace::program_folder;
};

struct RecordsFolderFacts {
    QString program_folder;
    bool program_folder_writable = false;
    // Empty where nothing was given.
    QString command_line;
    QString school;
    QString user_data;
};

// A folder named on the command line, then the school's, then the program folder where it may be
// written, and the user's data folder last.
RecordsFolder choose_records_folder(const RecordsFolderFacts& facts);

// The section and key of the settings file ("hanotera/hanotera.ini", the user's settings file's format)
// in which a school names its records folder: `[records]`, `folder=/srv/klasse/harokazu3`.
inline const QString records_setting_section = QStringLiteral("records");
inline const QString records_setting_key = QStringLiteral("folder");

// The folder that the first system-wide configuration folder holding the settings file names, in
// the order of `config_dirs` (XDG_CONFIG_DIRS, /etc/xdg by default); empty when none does.
QString school_records_folder(const QStringList& config_dirs);

// Whether the program folder may hold the records: a folder this account may write into, and not
// one under /usr, which the package system owns (even where root may write there).
bool program_folder_takes_records(const QString& program_folder);

// The facts of this machine and this account, with the folder given after --records-folder.
RecordsFolderFacts production_records_facts(const QString& program_folder, const QString& command_line);

// The command-line option that names a records folder.
inline const QString records_folder_option = QStringLiteral("records-folder");
