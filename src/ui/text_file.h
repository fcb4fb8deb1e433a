#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The one way the program's text files are read and written: code page 932 on disk, QString in
// memory. Line ends are the formats' business; this layer passes them through unchanged.
namespace ui {

struct TextRead {
    // False only when nothing is at the path; a folder or an unreadable file at the path exists.
    bool exists = false;
    // What could be decoded; a byte or pair that code page 932 does not define reads as U+FFFD.
    QString text;
    // False when the file could not be read whole or held bytes that are not code page 932.
    bool clean = true;
};

TextRead read_text_file(const QString& path);

// The decoding step of read_text_file, for bytes that came from an existing file.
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

// Replaces the file whole or not at all: the text goes to a temporary file that is then renamed over
// the old one. False, with the old file untouched, when the text cannot be encoded or any step fails.
bool save_text_file(const QString& path, const QString& text);

// Copies the file byte for byte to path + ".bak", replacing an older backup the same way as
// save_text_file. Meant for a file that did not read cleanly, before the program first replaces it.
bool keep_backup(const QString& path);

} // namespace ui
