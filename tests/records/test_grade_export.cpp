#include "records/grade_export.h"
#include "records/roster_file.h"
#include "records_fixtures.h"

#include <QProcess>
#include <QTest>

class TestGradeExport : public QObject {
    Q_OBJECT

private slots:
    // The shared book and three learners' books, one of them empty and one missing, with a comma and
    // a doubled name in the roster: one table, the Japanese in UTF-8 behind a byte-order mark.
    void a_class_becomes_one_table()
    {
        QTemporaryDir dir;
        const QString folder = dir.path();
        write_bytes(folder, roster_file_name,
                    cp932(QStringLiteral(" 5 \r\nはなこ\r\nたろう\r\nじろう\r\nハナコ\r\nはなこ\r\n")));
        write_bytes(
            folder, QStringLiteral("s3seiseki.dat"),
            cp932(QStringLiteral("1\r\n\"はな,こ\"\r\n\"01/12/24\"\r\n\"３年\"\r\n\"わり算\"\r\n\"100点\"\r\n")));
        write_bytes(
            folder, QStringLiteral("s3はなこ.dat"),
            cp932(QStringLiteral("2\r\n\"はなこ\"\r\n\"01/12/25\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"70点\"\r\n"
                                 "\"はなこ\"\r\n\"01/12/26\"\r\n\"３年\"\r\n\"小数のたし算ひき算\"\r\n\"0点\"\r\n")));
        write_bytes(folder, QStringLiteral("s3たろう.dat"), cp932(QStringLiteral(" 0 \r\n")));
        write_bytes(
            folder, QStringLiteral("s3ハナコ.dat"),
            cp932(QStringLiteral("1\r\n\"ハナコ\"\r\n\"02/01/08\"\r\n\"３年\"\r\n\"大きな数\"\r\n\"30点\"\r\n")));

        const GradeExport books = read_class_books(folder);
        QVERIFY(books.unreadable.isEmpty());
        const QByteArray expected =
            QByteArray("\xEF\xBB\xBF") +
            QStringLiteral("\"成績表\",\"名前\",\"学習した日\",\"学年\",\"学習した内容\",\"得点\"\r\n"
                           "\"みんな\",\"はな,こ\",\"01/12/24\",\"３年\",\"わり算\",\"100点\"\r\n"
                           "\"はなこ\",\"はなこ\",\"01/12/25\",\"３年\",\"かけ算\",\"70点\"\r\n"
                           "\"はなこ\",\"はなこ\",\"01/12/26\",\"３年\",\"小数のたし算ひき算\",\"0点\"\r\n"
                           "\"ハナコ\",\"ハナコ\",\"02/01/08\",\"３年\",\"大きな数\",\"30点\"\r\n")
                .toUtf8();
        QCOMPARE(grade_csv(books.books), expected);

        // The same through the program's command, which a teacher types.
        const QString out = dir.filePath(QStringLiteral("klasse.csv"));
        QProcess program;
        program.start(QStringLiteral(HAROKAZU_PROGRAM),
                      {QStringLiteral("--records-folder"), folder, QStringLiteral("--export-csv"), out});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(read_bytes(dir.path(), QStringLiteral("klasse.csv")), expected);
    }

    void a_quote_in_a_cell_is_doubled()
    {
        const QByteArray csv = grade_csv({{QStringLiteral("はなこ"),
                                           {{QStringLiteral("a\"b"), QStringLiteral("01/12/25"), QStringLiteral("３年"),
                                             QStringLiteral("かけ算"), QStringLiteral("10点")}}}});
        QVERIFY(csv.endsWith(
            QStringLiteral("\"はなこ\",\"a\"\"b\",\"01/12/25\",\"３年\",\"かけ算\",\"10点\"\r\n").toUtf8()));
    }

    // A file that cannot be read is named, and the command says so in its exit status; nothing
    // stands in the folder's place at all: a table of headers only.
    void what_cannot_be_read_is_named()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("s3seiseki.dat"));
        write_bytes(dir.path(), roster_file_name, cp932(QStringLiteral(" 1 \r\nはなこ\r\n")));
        const GradeExport books = read_class_books(dir.path());
        QCOMPARE(books.unreadable, QStringList{QStringLiteral("s3seiseki.dat")});
        QVERIFY(books.books.empty());
        QCOMPARE(grade_csv(books.books).count('\n'), 1);
    }
};

QTEST_GUILESS_MAIN(TestGradeExport)
#include "test_grade_export.moc"
