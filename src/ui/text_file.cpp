#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <initializer_list>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

// Qt reaches code page 932 through ICU under this name. ICU's table differs from code page 932 in
// three control bytes only: it reads 0x1A as U+001C, 0x1C as U+007F and 0x7F as U+001A, and writes
// them back the same way round. Stateless: a lead byte at the very end is an error, not kept back
// for more input.
const char* const code_page = "CP932";

constexpr char end_of_file_byte = '\x1a';

// ICU's bytes for the three control characters, in the order U+001A, U+001C, U+007F, and the bytes
// code page 932 has for them. None of them can be the second byte of a pair, so they can be swapped
// in encoded text byte by byte.
constexpr std::array<char, 3> icu_control_bytes{'\x7f', '\x1a', '\x1c'};
constexpr std::array<char, 3> control_bytes{'\x1a', '\x1c', '\x7f'};

bool is_lead_byte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

// Code page 932 as one table, taken from ICU once, so that decoding is a single pass over the bytes:
// no converter is started per piece, whatever the bytes are.
class Cp932Table {
public:
    // A byte or pair that is no character.
    static constexpr std::int32_t invalid = -1;
    // A lead byte whose second byte cannot follow it: the lead alone is bad, the second byte is read anew.
    static constexpr std::int32_t lone_lead = -2;

    Cp932Table()
    {
        m_single.fill(invalid);
        m_pair.assign(std::size_t(256) * 256, lone_lead);
        QStringDecoder decoder(code_page, QStringDecoder::Flag::Stateless);
        // A line feed is never the second byte of a pair, so one put after the bytes keeps ICU from
        // dropping a dangling lead byte unreported.
        auto decode_alone = [&decoder](std::initializer_list<unsigned char> bytes) {
            QByteArray input;
            for (const unsigned char byte : bytes) {
                input.append(static_cast<char>(byte));
            }
            input.append('\n');
            QString text = decoder.decode(input);
            text.chop(1);
            return text;
        };
        for (int byte = 0; byte < 256; ++byte) {
            if (is_lead_byte(static_cast<unsigned char>(byte))) {
                continue;
            }
            // ICU marks a single byte it cannot read with U+001A.
            const QString text = decode_alone({static_cast<unsigned char>(byte)});
            if (text.size() == 1 && text[0] != QChar(0x1A)) {
                m_single[std::size_t(byte)] = text[0].unicode();
            }
        }
        for (std::size_t i = 0; i < control_bytes.size(); ++i) {
            m_single[static_cast<unsigned char>(control_bytes[i])] = std::array<char16_t, 3>{0x1A, 0x1C, 0x7F}[i];
        }
        for (int lead = 0; lead < 256; ++lead) {
            if (!is_lead_byte(static_cast<unsigned char>(lead))) {
                continue;
            }
            for (int second = 0; second < 256; ++second) {
                const QString text =
                    decode_alone({static_cast<unsigned char>(lead), static_cast<unsigned char>(second)});
                std::int32_t& entry = m_pair[std::size_t(lead) * 256 + std::size_t(second)];
                if (text.size() != 1 || text[0] == QChar(0x1A)) {
                    entry = lone_lead;
                } else if (text[0] == QChar::ReplacementCharacter) {
                    entry = invalid;
                } else {
                    entry = text[0].unicode();
                }
            }
        }
    }

    TextRead decode(QByteArrayView bytes) const
    {
        TextRead read;
        read.exists = true;
        // Never more characters than bytes.
        read.text.resize(bytes.size());
        char16_t* out = reinterpret_cast<char16_t*>(read.text.data());
        char16_t* const start = out;
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        const qsizetype size = bytes.size();
        for (qsizetype i = 0; i < size;) {
            const unsigned char byte = data[i];
            std::int32_t character = 0;
            if (is_lead_byte(byte)) {
                character = i + 1 < size ? m_pair[std::size_t(byte) * 256 + data[i + 1]] : lone_lead;
                i += character == lone_lead ? 1 : 2;
            } else {
                character = m_single[byte];
                ++i;
            }
            if (character < 0) {
                character = QChar::ReplacementCharacter;
                read.clean = false;
            }
            *out++ = char16_t(character);
        }
        read.text.truncate(out - start);
        return read;
    }

private:
    std::array<std::int32_t, 256> m_single{};
    std::vector<std::int32_t> m_pair;
};

const Cp932Table& table()
{
    static const Cp932Table cp932;
    return cp932;
}

FileTrouble trouble_of(int error)
{
    switch (error) {
    case ELOOP:
        return FileTrouble::link;
    case EACCES:
    case EPERM:
        return FileTrouble::no_permission;
    // A socket, or a device without a driver.
    case ENXIO:
    case ENODEV:
        return FileTrouble::not_a_file;
    default:
        return FileTrouble::failed;
    }
}

// Opens the path to read it, refusing anything but a regular file of at most max_text_file_bytes.
// A pipe or a device is opened without waiting for a writer and refused, so nothing at the path can
// hang the program. `fd` is the open file when the probe finds no trouble and something exists.
FileProbe open_to_read(const QString& path, Links links, int& fd)
{
    fd = -1;
    const QByteArray native = QFile::encodeName(path);
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::refused ? O_NOFOLLOW : 0);
    const int opened = ::open(native.constData(), flags);
    if (opened < 0) {
        if (errno == ENOENT) {
            return {};
        }
        return {.exists = true, .trouble = trouble_of(errno)};
    }
    struct stat info {};
    FileProbe probe{.exists = true, .trouble = FileTrouble::none};
    if (::fstat(opened, &info) != 0) {
        probe.trouble = FileTrouble::failed;
    } else if (!S_ISREG(info.st_mode)) {
        probe.trouble = FileTrouble::not_a_file;
    } else if (info.st_size > max_text_file_bytes) {
        probe.trouble = FileTrouble::too_large;
    }
    if (probe.trouble != FileTrouble::none) {
        ::close(opened);
        return probe;
    }
    fd = opened;
    return probe;
}

// The bytes of a regular file standing at the path itself, of at most max_text_file_bytes; no more
// than the limit is ever read, so nothing at the path can fill the memory.
FileProbe read_regular_file(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    int fd = -1;
    FileProbe probe = open_to_read(path, Links::refused, fd);
    if (fd < 0) {
        return probe;
    }
    struct stat info {};
    ::fstat(fd, &info);
    // One byte more than the size tells a file that grew since.
    bytes.resize(static_cast<qsizetype>(info.st_size) + 1);
    qsizetype total = 0;
    while (true) {
        if (total == bytes.size()) {
            if (total > max_text_file_bytes) {
                probe.trouble = FileTrouble::too_large;
                break;
            }
            bytes.resize(std::min<qsizetype>(total * 2 + 1, max_text_file_bytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            probe.trouble = trouble_of(errno);
            break;
        }
        if (got == 0) {
            break;
        }
        total += got;
    }
    bytes.resize(probe.trouble == FileTrouble::none ? total : 0);
    ::close(fd);
    return probe;
}

QByteArray encode_unchecked(const QString& text, bool& ok)
{
    QStringEncoder encoder(code_page, QStringEncoder::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    ok = encoder.isValid() && !encoder.hasError();
    for (char& byte : bytes) {
        for (std::size_t i = 0; i < icu_control_bytes.size(); ++i) {
            if (byte == icu_control_bytes[i]) {
                byte = control_bytes[i];
                break;
            }
        }
    }
    return bytes;
}

// A temporary file of a save is the file's name, a point and six letters or digits.
constexpr qsizetype temporary_suffix = 6;

bool is_temporary_of(const QString& name, const QString& file_name)
{
    if (name.size() != file_name.size() + 1 + temporary_suffix || !name.startsWith(file_name) ||
        name[file_name.size()] != QLatin1Char('.')) {
        return false;
    }
    return std::all_of(name.end() - temporary_suffix, name.end(), [](QChar c) {
        return c.unicode() < 0x80 && std::isalnum(static_cast<unsigned char>(c.unicode()));
    });
}

// A save that was stopped between writing and renaming leaves its temporary file behind; the next
// save of the same file takes it away. Only regular files go, never what a link leads to.
void remove_leftovers(const QString& path)
{
    const QFileInfo info(path);
    const QString file_name = info.fileName();
    const QDir folder = info.dir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!is_temporary_of(name, file_name)) {
            continue;
        }
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        struct stat leftover {};
        if (::lstat(native.constData(), &leftover) == 0 && S_ISREG(leftover.st_mode)) {
            ::unlink(native.constData());
        }
    }
}

// A new temporary file beside the path, made for writing only by this save.
int make_temporary(const QByteArray& native, QByteArray& temporary)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = native + '.';
        for (qsizetype i = 0; i < temporary_suffix; ++i) {
            temporary += letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))];
        }
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

enum class Existing { replaced, kept };

// The one place where the program replaces a file: nothing but a regular file (or nothing) at the
// path is ever replaced, and the rename replaces the name itself, so a link put there meanwhile is
// replaced as a name, never followed.
bool save_bytes(const QString& path, const QByteArray& bytes, Existing existing)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat old {};
    const bool had_old = ::lstat(native.constData(), &old) == 0;
    if (had_old ? existing == Existing::kept || !S_ISREG(old.st_mode) : errno != ENOENT) {
        return false;
    }
    remove_leftovers(path);
    QByteArray temporary;
    const int fd = make_temporary(native, temporary);
    if (fd < 0) {
        return false;
    }
    // Every byte is on the disk before the rename: a full disk or a size limit fails here, with
    // the old file as it was.
    bool written = write_all(fd, bytes) && (!had_old || ::fchmod(fd, old.st_mode & 0777) == 0) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written) {
        if (existing == Existing::replaced) {
            written = ::rename(temporary.constData(), native.constData()) == 0;
        } else {
            written = ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, native.constData(), RENAME_NOREPLACE) == 0;
            // A file system without the no-replace rename: the check above stands for it.
            if (!written && errno == EINVAL) {
                written = ::rename(temporary.constData(), native.constData()) == 0;
            }
        }
    }
    if (!written) {
        ::unlink(temporary.constData());
    }
    return written;
}

// UTF-8 rather than code page 932: a byte-order mark, or bytes beyond ASCII that are all well-formed
// UTF-8. Code page 932 text is almost never that: most of its pairs begin with a byte that UTF-8 only
// uses to continue a character.
std::optional<QString> decode_utf8(QByteArrayView bytes)
{
    const QByteArrayView mark("\xEF\xBB\xBF");
    const bool marked = bytes.startsWith(mark);
    if (!marked && std::all_of(bytes.begin(), bytes.end(), [](char byte) { return (byte & 0x80) == 0; })) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(marked ? bytes.sliced(mark.size()) : bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// Every character that code page 932 cannot hold becomes U+FFFD, as a bad byte reads. Line by line,
// so that only a line holding such a character is looked at character by character.
QString held_in_cp932(const QString& text)
{
    if (encode_cp932(text)) {
        return text;
    }
    QString held;
    held.reserve(text.size());
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype newline = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        const QString line = text.mid(start, end - start);
        if (encode_cp932(line)) {
            held += line;
        } else {
            for (qsizetype i = 0; i < line.size();) {
                const qsizetype length = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
                const QString character = line.mid(i, length);
                held += encode_cp932(character) ? character : QString(QChar::ReplacementCharacter);
                i += length;
            }
        }
        start = end;
    }
    return held;
}

} // namespace

bool write_all(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += wrote;
    }
    return true;
}

TextRead decode_cp932(const QByteArray& bytes)
{
    return table().decode(bytes);
}

TextRead read_text_file(const QString& path, Utf8 utf8)
{
    QByteArray bytes;
    const FileProbe probe = read_regular_file(path, bytes);
    if (!probe.exists) {
        return {};
    }
    if (probe.trouble != FileTrouble::none) {
        return {.exists = true, .text = {}, .clean = false, .trouble = probe.trouble};
    }
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == end_of_file_byte) {
        --end;
    }
    bytes.truncate(end);
    if (utf8 == Utf8::recognised) {
        if (std::optional<QString> text = decode_utf8(bytes)) {
            return {.exists = true, .text = held_in_cp932(cp932_forms(*text)), .clean = false, .utf8 = true};
        }
    }
    return decode_cp932(bytes);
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

bool save_text_file(const QString& path, const QString& text)
{
    const std::optional<QByteArray> bytes = encode_cp932(text);
    return bytes && save_bytes(path, *bytes, Existing::replaced);
}

bool create_text_file(const QString& path, const QString& text)
{
    const std::optional<QByteArray> bytes = encode_cp932(text);
    return bytes && save_bytes(path, *bytes, Existing::kept);
}

bool keep_backup(const QString& path)
{
    QByteArray bytes;
    const FileProbe probe = read_regular_file(path, bytes);
    if (!probe.exists || probe.trouble != FileTrouble::none) {
        return false;
    }
    return save_bytes(path + QStringLiteral(".bak"), bytes, Existing::replaced);
}

bool file_name_fits(const QString& file_name)
{
    constexpr qsizetype max_name_bytes = 255;
    // A save names its temporary file after the target with a point and six characters added; the
    // longest name the program ever makes from a file's name is its backup's temporary file.
    constexpr qsizetype longest_addition = qsizetype(sizeof(".bak") - 1 + sizeof(".XXXXXX") - 1);
    return QFile::encodeName(QFileInfo(file_name).fileName()).size() + longest_addition <= max_name_bytes;
}

FileProbe probe_file(const QString& path, Links links)
{
    int fd = -1;
    const FileProbe probe = open_to_read(path, links, fd);
    if (fd >= 0) {
        ::close(fd);
    }
    return probe;
}

bool folder_writable(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return false;
    }
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".harokazu3-probe-XXXXXX")));
    return probe.open();
}

} // namespace ui
