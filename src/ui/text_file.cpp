#include "text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace ui {

namespace {

// Qt reaches code page 932 through ICU under this name: the same bytes as glibc's iconv "CP932" but for
// the control bytes 0x1A, 0x1C and 0x7F, which ICU's table swaps. Stateless: a lead byte at the very end
// is an error, not kept back for more input.
const char* const code_page = "CP932";

QByteArray encode_unchecked(const QString& text, bool& ok)
{
    QStringEncoder encoder(code_page, QStringEncoder::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    ok = encoder.isValid() && !encoder.hasError();
    return bytes;
}

// ICU marks a single byte it cannot decode with U+001A and an unknown pair with U+FFFD, and drops a
// lead byte at the very end even when it reports the error. A line feed is never the second byte of
// a pair, so one put after the piece turns a dangling lead byte into an ordinary error.
QString decode_piece(QByteArrayView piece, bool& clean)
{
    QByteArray bytes = piece.toByteArray();
    bytes.append('\n');
    QStringDecoder decoder(code_page, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (!decoder.isValid() || decoder.hasError()) {
        clean = false;
    }
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    } else {
        clean = false;
    }
    return text;
}

// The single byte that honestly decodes to U+001A (0x7F in ICU's table, where 0x1A stands for U+001C).
// It is never part of a pair, so pieces cut at it decode alone, and inside them U+001A can only be
// the converter's mark for a bad byte.
char byte_of_sub()
{
    bool ok = false;
    const QByteArray bytes = encode_unchecked(QString(QChar(0x1A)), ok);
    return ok && bytes.size() == 1 ? bytes.front() : '\x1a';
}

} // namespace

TextRead decode_cp932(const QByteArray& bytes)
{
    static const char sub_byte = byte_of_sub();
    TextRead read;
    read.exists = true;
    qsizetype start = 0;
    while (true) {
        const qsizetype cut = bytes.indexOf(sub_byte, start);
        const qsizetype end = cut < 0 ? bytes.size() : cut;
        QString piece = decode_piece(QByteArrayView(bytes).sliced(start, end - start), read.clean);
        piece.replace(QChar(0x1A), QChar::ReplacementCharacter);
        read.text += piece;
        if (cut < 0) {
            break;
        }
        read.text += QChar(0x1A);
        start = cut + 1;
    }
    return read;
}

TextRead read_text_file(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return {};
    }
    TextRead read;
    read.exists = true;
    read.clean = false;
    // A folder at the path does not open.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return read;
    }
    const QByteArray bytes = file.readAll();
    const bool whole = file.error() == QFileDevice::NoError;
    read = decode_cp932(bytes);
    read.clean = read.clean && whole;
    return read;
}

std::optional<QByteArray> encode_cp932(const QString& text)
{
    bool ok = false;
    QByteArray bytes = encode_unchecked(text, ok);
    if (!ok) {
        return std::nullopt;
    }
    // A character that only maps one way would come back as another one; such a text is refused too.
    const TextRead back = decode_cp932(bytes);
    if (!back.clean || back.text != text) {
        return std::nullopt;
    }
    return bytes;
}

QString cp932_forms(QString text)
{
    text.replace(QChar(0x301C), QChar(0xFF5E));
    text.replace(QChar(0x2212), QChar(0xFF0D));
    text.replace(QChar(0x2016), QChar(0x2225));
    return text;
}

QString mend_unreadable(QString text)
{
    text.replace(QChar::ReplacementCharacter, QChar(0xFF1F));
    return text;
}

namespace {

bool save_bytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Without a commit the temporary file is discarded and the old file stays as it was.
    if (file.write(bytes) != bytes.size()) {
        return false;
    }
    return file.commit();
}

} // namespace

bool save_text_file(const QString& path, const QString& text)
{
    const std::optional<QByteArray> bytes = encode_cp932(text);
    if (!bytes) {
        return false;
    }
    return save_bytes(path, *bytes);
}

bool keep_backup(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return false;
    }
    return save_bytes(path + QStringLiteral(".bak"), bytes);
}

} // namespace ui
