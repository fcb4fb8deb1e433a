/*
 * Builds the texts a teacher reads about records files: files that cannot be read, files written
 * in UTF-8, saves refused, and records locks that could not be had. Each message joins its parts
 * with carriage returns. replace_records_file does the replacement those messages report on. It
 * keeps the backup before it writes, and it turns a failed write into the most specific text it
 * can.
 */
#include "file_messages.h"

#include "shell/settings.h"

#include <QDir>

namespace {

// Each specific trouble gives a sentence that starts with its own carriage return, so it can be
// appended straight after the main message. None and failed add nothing.
QString cause(ui::FileTrouble trouble)
{
    switch (trouble) {
    case ui::FileTrouble::link:
        return QStringLiteral("\rほかの場所へのリンクになっています。");
    case ui::FileTrouble::not_a_file:
        return QStringLiteral("\rふつうのファイルではありません（フォルダなど）。");
    case ui::FileTrouble::too_large:
        return QStringLiteral("\rファイルが大きすぎます。");
    case ui::FileTrouble::no_permission:
        return QStringLiteral("\r読む許可がありません。");
    case ui::FileTrouble::none:
    case ui::FileTrouble::failed:
        break;
    }
    return QString();
}

} // namespace

// The cause, when there is one, comes after the main sentence and starts on a new line.
QString unreadable_file_message(const QString& what, const QString& file_name, ui::FileTrouble trouble)
{
    return QStringLiteral("%1（%2）を読めません。").arg(what, file_name) + cause(trouble);
}

QString utf8_file_message(const QString& what, const QString& file_name)
{
    return QStringLiteral("%1（%2）はUTF-8で書かれています。\r"
                          "次に保存するときシフトJISで書きなおし、元のファイルは%2.bakにのこします。")
        .arg(what, file_name);
}

QString refused_save_message(const QString& what, const QString& file_name)
{
    return QStringLiteral("%1（%2）を読めないので、保存しませんでした。\r元のファイルはそのままです。")
        .arg(what, file_name);
}

// Any state other than not_writable is told as another machine holding the lock.
QString lock_problem_message(RecordsLock::State state, const QString& folder)
{
    if (state == RecordsLock::State::not_writable) {
        return records_folder_unwritable_text(folder);
    }
    return QStringLiteral("ほかのコンピューターが、いま同じフォルダーに保存しています。\r"
                          "保存しませんでした。しばらくしてから、もういちどためしてね。");
}

// The backup is kept before the write, and a failed backup returns before the file is touched.
// After a failed write, the folder is checked so that an unwritable folder gets its own text
// rather than the general save_failed.
QString replace_records_file(const QString& folder, const QString& file_name, const QString& text, bool keep_backup,
                             const SaveFailureTexts& texts)
{
    const QString path = QDir(folder).filePath(file_name);
    // A file that did not read cleanly is replaced only once its bytes are kept.
    if (keep_backup && !ui::keep_backup(path)) {
        return texts.backup_failed.arg(file_name + QStringLiteral(".bak"));
    }
    if (!ui::save_text_file(path, text)) {
        if (!ui::folder_writable(folder)) {
            return records_folder_unwritable_text(folder);
        }
        return texts.save_failed;
    }
    return {};
}
