/*
 * Builds WAV files byte by byte in memory and checks that ui::parse_wav reads 8-bit, 16-bit and
 * float samples, skips unknown chunks and refuses malformed or compressed input. It also checks
 * that the program's own sound files parse and that the audio library is mapped only once the
 * first sound plays. The last test makes a player face broken, missing and directory files, a
 * destroyed player and a missing library, and passes if none of these crashes or hangs.
 */
#include "test_services.h"
#include "ui/sound_player.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// Writes the value least significant byte first, as RIFF requires; for example, 1000 (0x3E8)
// becomes E8 03 00 00.
QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray u16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The size field counts only the body, and an odd body gets one pad byte after it; for example,
// "LIST" with "abc" makes 12 bytes whose size field says 3.
QByteArray chunk(const QByteArray& id, const QByteArray& body)
{
    QByteArray bytes = id + u32(static_cast<quint32>(body.size())) + body;
    if (body.size() % 2 != 0) {
        bytes += '\0';
    }
    return bytes;
}

// Block align is channels × bits / 8, and byte rate is rate × align; for example, 16-bit mono at
// 22050 gives an align of 2 and a byte rate of 44100, in a 16-byte body.
QByteArray format_chunk(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    const quint16 align = static_cast<quint16>(channels * bits / 8);
    return chunk("fmt ", u16(tag) + u16(channels) + u32(rate) + u32(rate * align) + u16(align) + u16(bits));
}

QByteArray riff(const QByteArray& chunks)
{
    // The size field covers everything after itself: the four bytes of "WAVE" plus every chunk.
    return "RIFF" + u32(static_cast<quint32>(4 + chunks.size())) + "WAVE" + chunks;
}

} // namespace

class TestSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    void reading_wav_files_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("sample_bytes");
        const QByteArray fmt16 = format_chunk(1, 1, 22050, 16);
        // The expected sample_bytes is the byte count of the data chunk body, not a count of
        // frames.
        QTest::newRow("16-bit mono, as ours")
            << riff(fmt16 + chunk("data", QByteArray(8, '\1'))) << true << 22050 << 1 << 8;
        QTest::newRow("a chunk before the format is skipped")
            << riff(chunk("LIST", "abc") + fmt16 + chunk("data", QByteArray(4, '\1'))) << true << 22050 << 1 << 4;
        QTest::newRow("8-bit stereo") << riff(format_chunk(1, 2, 8000, 8) + chunk("data", QByteArray(6, '\1'))) << true
                                      << 8000 << 2 << 6;
        QTest::newRow("32-bit float") << riff(format_chunk(3, 1, 44100, 32) + chunk("data", QByteArray(8, '\1')))
                                      << true << 44100 << 1 << 8;
        // The data header declares 1000 bytes but only 5 follow; a 16-bit mono frame is 2 bytes,
        // so the expectation is 4.
        QTest::newRow("data cut short keeps the whole frames")
            << riff(fmt16 + "data" + u32(1000) + QByteArray(5, '\1')) << true << 22050 << 1 << 4;
        QTest::newRow("no RIFF at all") << QByteArray("not a sound") << false << 0 << 0 << 0;
        QTest::newRow("empty file") << QByteArray() << false << 0 << 0 << 0;
        QTest::newRow("no format chunk") << riff(chunk("data", QByteArray(8, '\1'))) << false << 0 << 0 << 0;
        QTest::newRow("no samples") << riff(fmt16 + chunk("data", QByteArray())) << false << 0 << 0 << 0;
        // Tag 2 is neither of the two tags accepted in the rows above (1 and 3), so this sound is
        // expected to be refused.
        QTest::newRow("compressed samples")
            << riff(format_chunk(2, 1, 22050, 4) + chunk("data", QByteArray(8, '\1'))) << false << 0 << 0 << 0;
        QTest::newRow("no channels") << riff(format_chunk(1, 0, 22050, 16) + chunk("data", QByteArray(8, '\1')))
                                     << false << 0 << 0 << 0;
        // riff(fmt16) is 12 + 8 + 16 = 36 bytes, so keeping 30 leaves the format body with 10 of
        // its 16 bytes.
        QTest::newRow("a header cut in the middle") << riff(fmt16).left(30) << false << 0 << 0 << 0;
        QTest::newRow("a chunk claiming 4 GB") << riff("junk" + u32(0xFFFFFFF0u)) << false << 0 << 0 << 0;
    }

    void reading_wav_files()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, plays);
        const auto sound = ui::parse_wav(bytes);
        // The numeric columns are fetched only for rows expected to play.
        QCOMPARE(sound.has_value(), plays);
        if (plays) {
            QFETCH(int, rate);
            QFETCH(int, channels);
            QFETCH(int, sample_bytes);
            QCOMPARE(sound->sample_rate, rate);
            QCOMPARE(sound->channels, channels);
            QCOMPARE(int(sound->samples.size()), sample_bytes);
        }
    }

    void our_own_sounds_read()
    {
        for (const char* name : {"seikai.wav", "matigai.wav"}) {
            QFile file(QDir(QStringLiteral(HAROKAZU_DATA_DIR)).filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(ui::parse_wav(file.readAll()).has_value(), name);
        }
    }

    // The sound system is not part of the program's start: it arrives with the audio library, at
    // the latest with the first sound.
    void sound_system_loads_with_the_first_sound()
    {
        // Reads the process's own memory map, which is Linux-specific; a map that cannot be opened
        // counts as not loaded.
        const auto sound_system_loaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libpulse");
        };
        // The earlier slots only parse bytes, so nothing in this process can have loaded the
        // library before this point.
        QVERIFY(!sound_system_loaded());
        auto player = ui::make_sound_player(QStringLiteral(HAROKAZU_DATA_DIR));
        QVERIFY(!sound_system_loaded());
        player->play(QStringLiteral("seikai.wav"));
        QVERIFY(sound_system_loaded());
    }

    // The player never stops the program: not with a missing file, not with a broken one, not with
    // one replacing another, and not when the program ends right after (the test process ending is
    // the last step; CTest's time limit catches a hang there).
    void sound_never_stops_the_program()
    {
        QTemporaryDir folder;
        QFile::copy(QDir(QStringLiteral(HAROKAZU_DATA_DIR)).filePath(QStringLiteral("seikai.wav")),
                    QDir(folder.path()).filePath(QStringLiteral("seikai.wav")));
        QFile bad(QDir(folder.path()).filePath(QStringLiteral("broken.wav")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // A RIFF header whose format chunk claims 0xFFFFFFFF bytes, far more than the file holds.
        bad.write("RIFF\x10\0\0\0WAVEfmt \xff\xff\xff\xff");
        bad.close();
        // A directory that carries a .wav name, so opening it as a file fails.
        QDir(folder.path()).mkdir(QStringLiteral("folder.wav"));
        auto player = ui::make_sound_player(folder.path());
        for (const char* name :
             {"broken.wav", "seikai.wav", "no-such-sound.wav", "folder.wav", "seikai.wav", "broken.wav"}) {
            player->play(QString::fromLatin1(name));
        }
        // Lets any queued work from the plays run before the player is destroyed while sounds may
        // still be playing.
        QCoreApplication::processEvents();
        player.reset();
        auto last = ui::make_sound_player(folder.path());
        // This player is left alive on purpose, so it is torn down at process exit with a sound
        // just started.
        last->play(QStringLiteral("broken.wav"));
        // Without its audio library the player plays nothing, and says nothing.
        auto without = ui::make_sound_player(folder.path(), folder.filePath(QStringLiteral("no-such-library.so")));
        // Two plays check that a failed library load stays silent on every later call as well.
        without->play(QStringLiteral("seikai.wav"));
        without->play(QStringLiteral("seikai.wav"));
    }
};

QTEST_MAIN(TestSoundPlayer)
#include "test_sound_player.moc"
