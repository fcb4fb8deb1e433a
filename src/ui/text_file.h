#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The one way the program's text files are read and written: code page 932 on disk, QString in
// memory. Line ends are the formats' business; this layer passes them through unchanged.
namespace ui {

// Far beyond any file the program writes (a full grade book is some 15 KB, a roster of 100,000 names
// under 2 MB); a larger file reads as unreadable rather than filling the memory.
inline constexpr qint64 max_text_file_bytes = 8 * 1024 * 1024;

// Why a file that stands at a path was not read.
enum class FileTrouble {
    none,
    // A symbolic link, even one that leads nowhere: it is never followed, since whoever can write
    // into the program folder could point it at any file of the user's.
    link,
    // A folder, a pipe, a socket or a device.
    not_a_file,
    // Larger than max_text_file_bytes.
    too_large,
    no_permission,
    // Any other error while opening or reading it.
    failed,
};

// Whether a file whose bytes are not code page 932 but UTF-8 (with or without a byte-order mark) is
// taken as UTF-8. Only files the program writes itself recognise it: they are written back in code
// page 932.
enum class Utf8 { refused, recognised };

struct TextRead {
    // False only when nothing is at the path; a link, a folder, a device or an unreadable file exists.
    bool exists = false;
    // What could be decoded; a byte or pair that code page 932 does not define reads as U+FFFD.
    QString text;
    // False when the file could not be read whole or held bytes that are not code page 932.
    bool clean = true;
    // Why an existing file was not read at all; `none` when its bytes were read.
    FileTrouble trouble = FileTrouble::none;
    // The bytes were UTF-8 and `text` is what they say, with every character that code page 932
    // cannot hold as U+FFFD. `clean` is false, so that the bytes are kept before the file is replaced.
    bool utf8 = false;
};

// Reads only a regular file standing in the folder itself (a link is not followed) of at most
// max_text_file_bytes; anything else at the path reads as an existing file that is not clean, holds
// no text and names its trouble. The end-of-file byte 0x1A that older programs put at the end of a
// file (once, or as padding) is not part of the text.
TextRead read_text_file(const QString& path, Utf8 utf8 = Utf8::refused);

// The decoding step of read_text_file, for bytes that came from an existing file. Every byte stands
// for itself: the control bytes 0x1A, 0x1C and 0x7F read as U+001A, U+001C and U+007F.
TextRead decode_cp932(const QByteArray& bytes);

// Empty when a character has no code page 932 form: no character is ever replaced by "?".
std::optional<QByteArray> encode_cp932(const QString& text);

// What input methods type as "〜" (U+301C), "−" (U+2212) and "‖" (U+2016) becomes "～", "－" and "∥",
// the look-alikes that code page 932 holds. Every other character stays.
QString cp932_forms(QString text);

// A byte that was not code page 932 reads as U+FFFD, which cannot be written back. The program shows
// and keeps such a character as "？" (after keep_backup has kept the original bytes), so one bad byte
// never stops a file from being saved again.
QString mend_unreadable(QString text);

// Replaces the file whole or not at all: the text goes to a temporary file beside it that is then
// renamed over the old one, and only once every byte of it is on the disk; the new file keeps the old
// one's permissions. Only a regular file in the folder itself is replaced, or made where nothing
// stands: a link (even one that leads nowhere), a folder, a pipe or a device at the path stays as it
// is. Temporary files that an interrupted save of the same file left beside it are removed first.
// False, with the old file untouched, when the text cannot be encoded or any step fails (a full disk
// included).
bool save_text_file(const QString& path, const QString& text);

// As save_text_file, only where nothing stands at the path yet: an existing file is never replaced,
// whatever it holds.
bool create_text_file(const QString& path, const QString& text);

// Copies the file byte for byte to path + ".bak", replacing an older backup the same way as
// save_text_file. Meant for a file that did not read cleanly, before the program first replaces it;
// false when the file is not one read_text_file would read, or the copy cannot be saved whole.
bool keep_backup(const QString& path);

// Whether a file of this name can be saved again and again: the name itself, the temporary name a
// save uses beside it, and its backup with the backup's own temporary name all stay within the
// 255 bytes a file system allows a name.
bool file_name_fits(const QString& file_name);

// Whether a link at the path is followed. Only files of the user's own (the settings file) are
// reached through one; the program folder is writable by every pupil.
enum class Links { refused, followed };

struct FileProbe {
    // False only when nothing is at the path (with links followed, nothing at the link's end).
    bool exists = false;
    FileTrouble trouble = FileTrouble::none;
};

// What opening the path to read it finds, without reading it or waiting on it: `none` only for a
// regular file of at most max_text_file_bytes that may be read, or for nothing at all.
FileProbe probe_file(const QString& path, Links links);

// Whether a file can be made in the folder: one is made there and taken away again.
bool folder_writable(const QString& folder);

// Writes all of `bytes` to the open file `fd`, going on after interrupted writes; false where the
// system writes no more.
bool write_all(int fd, const QByteArray& bytes);

} // namespace ui
