#include "text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <initializer_list>
#include <vector>

#include <fcntl.h>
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

// The bytes of a regular file of at most max_text_file_bytes. A pipe or a device at the path is
// opened without waiting for a writer and refused, and no more than the limit is ever read, so
// nothing at the path can hang the program or fill its memory.
enum class ReadOutcome { missing, read, unreadable };

ReadOutcome read_regular_file(const QString& path, QByteArray& bytes)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? ReadOutcome::missing : ReadOutcome::unreadable;
    }
    struct stat info {};
    ReadOutcome outcome = ReadOutcome::unreadable;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= max_text_file_bytes) {
        // One byte more than the limit tells a file that grew beyond it since.
        bytes.resize(static_cast<qsizetype>(info.st_size) + 1);
        qsizetype total = 0;
        outcome = ReadOutcome::read;
        while (true) {
            if (total == bytes.size()) {
                if (total > max_text_file_bytes) {
                    outcome = ReadOutcome::unreadable;
                    break;
                }
                bytes.resize(std::min<qsizetype>(total * 2 + 1, max_text_file_bytes + 1));
            }
            const ssize_t got = ::read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                outcome = ReadOutcome::unreadable;
                break;
            }
            if (got == 0) {
                break;
            }
            total += got;
        }
        bytes.resize(outcome == ReadOutcome::read ? total : 0);
    }
    ::close(fd);
    return outcome;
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

bool save_bytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // commit() renames the temporary file over the old one even when its buffered bytes never reached
    // the disk (a full disk, a size limit): the write, the flush and the sync are checked first.
    // Without a commit the temporary file is discarded and the old file stays as it was.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError ||
        ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

TextRead decode_cp932(const QByteArray& bytes)
{
    return table().decode(bytes);
}

TextRead read_text_file(const QString& path)
{
    QByteArray bytes;
    switch (read_regular_file(path, bytes)) {
    case ReadOutcome::missing:
        return {};
    case ReadOutcome::unreadable:
        return {.exists = true, .text = {}, .clean = false};
    case ReadOutcome::read:
        break;
    }
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == end_of_file_byte) {
        --end;
    }
    bytes.truncate(end);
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
    if (!bytes) {
        return false;
    }
    return save_bytes(path, *bytes);
}

bool keep_backup(const QString& path)
{
    QByteArray bytes;
    if (read_regular_file(path, bytes) != ReadOutcome::read) {
        return false;
    }
    return save_bytes(path + QStringLiteral(".bak"), bytes);
}

bool file_name_fits(const QString& file_name)
{
    constexpr qsizetype max_name_bytes = 255;
    // QSaveFile names its temporary file after the target with ".XXXXXX" added; the longest name the
    // program ever makes from a file's name is its backup's temporary file.
    constexpr qsizetype longest_addition = qsizetype(sizeof(".bak") - 1 + sizeof(".XXXXXX") - 1);
    return QFile::encodeName(QFileInfo(file_name).fileName()).size() + longest_addition <= max_name_bytes;
}

FileKind file_kind(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return errno == ENOENT ? FileKind::missing : FileKind::other;
    }
    return S_ISREG(info.st_mode) && info.st_size <= max_text_file_bytes ? FileKind::regular : FileKind::other;
}

} // namespace ui
