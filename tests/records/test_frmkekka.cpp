/*
 * Drives the grade book dialog frmkekka the way a pupil reaches it. finish_round sets the app
 * state that the drill screen leaves and shows the score screen, which saves the round into the
 * shared book s3seiseki.dat or into the learner's own s3NAME.dat. look then clicks the score
 * screen's button to get the book it loaded. Each test starts from a fresh TestRig made in init
 * and dropped in cleanup, and writes the record files it needs before it acts. It then checks the
 * bytes on disk, the grid's cells and the messages the rig collects. Files that read badly, cannot
 * be read or cannot be written whole must stay on disk as they were, or be kept beside themselves
 * in a .bak file.
 */
#include "records/frmkekka.h"
#include "records/frmsiyousya.h"
#include "records/frmtokuten.h"
#include "records_fixtures.h"
#include "shell/frmhyosi.h"
#include "test_services.h"
#include "units/multiplication/frm3kake.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

namespace {

} // namespace

class TestFrmkekka : public QObject {
    Q_OBJECT

private:
    // Made anew for each test function in init, so no folder, state or collected message carries
    // over from one test to the next.
    std::unique_ptr<TestRig> rig;

    QString folder() const { return rig->folder_path(); }

    // The end of a round of unit `unit` with `correct` right answers, as the drill screen leaves it.
    frmtokuten* finish_round(int correct, int unit = 0)
    {
        AppState& state = rig->state();
        // -1 is the value these tests use for on, both here and for personal_records. With both
        // flags on, show_score saves the round, and the first test reads the file before it ever
        // opens the book.
        state.seiseki_siyou = -1;
        state.from_drill = -1;
        state.unit_index = static_cast<std::int16_t>(unit);
        state.unit_name = unit_title(unit);
        // Each right answer counts ten points in the saved row: 7 becomes "70点", 10 becomes "100点"
        // and 0 becomes "0点".
        state.correct_count = static_cast<std::int16_t>(correct);
        // The round is already on disk when this returns. settle runs before the current screen is
        // taken, so the score screen is the one returned.
        rig->app().show_score();
        settle();
        return current<frmtokuten>(rig->app());
    }

    frmkekka* look(frmtokuten* score)
    {
        // Clicking cmdkekka shows the grade book, and grade_book returns it. After OK it still
        // returns the same hidden widget, as the first test compares, so a second look may reuse
        // one book.
        QTest::mouseClick(score->cmdkekka, Qt::LeftButton);
        return score->grade_book();
    }

    int rows_in_file(const QString& name)
    {
        const QByteArray bytes = read_bytes(folder(), name);
        // The first line holds the row count. Only the text before the first carriage return is
        // taken and trimmed, so " 0 \r\n" gives 0 and record_file_bytes(2) gives 2.
        return bytes.left(bytes.indexOf('\r')).trimmed().toInt();
    }

private slots:
    void init()
    {
        rig = std::make_unique<TestRig>();
        rig->install_screens();
    }
    void cleanup() { rig.reset(); }

    void everybodys_first_round_becomes_six_lines()
    {
        auto* score = finish_round(7);
        QVERIFY(score->cmdkekka->isVisible());
        // No name has been typed yet, so the first round is saved with an empty name field. Every
        // test expects the same date, so it does not depend on the day the test runs.
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")),
                 cp932(QStringLiteral("1\r\n\"\"\r\n\"01/12/25\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"70点\"\r\n")));
        QCOMPARE(int(rig->state().record_count), 1);
        auto* book = look(score);
        QVERIFY(book->isVisible());
        QCOMPARE(book->windowTitle(), QStringLiteral("みんなのせいせきだよ。"));
        QCOMPARE(book->txtnamae->text(), QString());
        QCOMPARE(book->cell(1, 5), QStringLiteral("70点"));
        // Pressing OK rewrites the newest row with the typed name and only hides the book, which
        // the score screen keeps loaded.
        book->txtnamae->setText(QStringLiteral("はなこ"));
        QTest::mouseClick(book->cmdok, Qt::LeftButton);
        QVERIFY(!book->isVisible());
        QCOMPARE(score->grade_book(), book); // still loaded, hidden
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")),
                 cp932(QStringLiteral("1\r\n\"はなこ\"\r\n\"01/12/25\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"70点\"\r\n")));
    }

    void later_rounds_offer_the_name_before()
    {
        // Two earlier rows carry the name じろう, so the new round becomes row 3. The box offers the
        // last name used, but the saved row stays blank until OK writes it.
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), record_file_bytes(2, QStringLiteral("じろう")));
        auto* book = look(finish_round(3, 5));
        QCOMPARE(book->txtnamae->text(), QStringLiteral("じろう"));
        // The content column takes unit 5's title, from the unit index set in finish_round.
        QCOMPARE(book->cell(3, 4), QStringLiteral("大きな数のわり算"));
        QCOMPARE(book->cell(3, 1), QString());
        QTest::mouseClick(book->cmdok, Qt::LeftButton);
        QCOMPARE(book->cell(3, 1), QStringLiteral("じろう"));
        QCOMPARE(rows_in_file(QStringLiteral("s3seiseki.dat")), 3);
    }

    void a_learners_rounds_go_to_their_own_file()
    {
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), record_file_bytes(1));
        // An empty personal book, its count padded with blanks the way the roster dialog writes a
        // new learner's book, so the round becomes its first row.
        write_bytes(folder(), QStringLiteral("s3はなこ.dat"), " 0 \r\n");
        rig->state().learner_name = QStringLiteral("はなこ");
        rig->state().personal_records = -1;
        auto* book = look(finish_round(10));
        QCOMPARE(book->txtnamae->text(), QStringLiteral("はなこ"));
        QCOMPARE(book->windowTitle(), QStringLiteral("はなこさんのせいせきだよ。"));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3はなこ.dat")),
                 cp932(QStringLiteral("1\r\n\"はなこ\"\r\n\"01/12/25\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"100点\"\r\n")));
        // The shared book is left byte for byte: a learner's rounds go only to that learner's
        // file, and the book's title names the learner.
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")), record_file_bytes(1));
    }

    void a_full_book()
    {
        // 99 rows plus this round make 100, the most the book keeps, so no message is shown when
        // it is saved or when the book is first looked at.
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), record_file_bytes(99));
        auto* score = finish_round(5);
        QCOMPARE(rows_in_file(QStringLiteral("s3seiseki.dat")), 100);
        QVERIFY(rig->messages->shown.empty());
        look(score);
        QVERIFY(rig->messages->shown.empty());
        QTest::mouseClick(score->Command1, Qt::LeftButton); // the same unit again
        settle();
        QVERIFY(current<frm3kake>(rig->app()) != nullptr);

        // The 101st round is counted in record_count and shown as row 101 of the grid, but the
        // file stays at 100 rows. The full-book message comes once, when the book is looked at.
        score = finish_round(9);
        QCOMPARE(int(rig->state().record_count), 101);
        QCOMPARE(rows_in_file(QStringLiteral("s3seiseki.dat")), 100);
        auto* book = look(score);
        QCOMPARE(book->cell(101, 5), QStringLiteral("90点"));
        QCOMPARE(book->cell(101, 0), QStringLiteral("101回目"));
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("いっぱいだよ"));
        QCOMPARE(rig->messages->shown[0].prompt,
                 QStringLiteral("これ以上成績を保存できません。\r今までの成績を消してね。"));
        // Hiding the book with the end item and looking again shows the message a second time, and
        // OK afterwards still writes no 101st row.
        book->mnuowaru->trigger();
        look(score);
        QCOMPARE(rig->messages->shown.size(), std::size_t(2));
        QTest::mouseClick(book->cmdok, Qt::LeftButton);
        QCOMPARE(rows_in_file(QStringLiteral("s3seiseki.dat")), 100);
    }

    void looking_twice_shows_the_round_once_data()
    {
        QTest::addColumn<bool>("close_control");
        QTest::newRow("hidden by OK") << false;
        QTest::newRow("closed with the window's close control") << true;
    }

    void looking_twice_shows_the_round_once()
    {
        QFETCH(bool, close_control);
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), record_file_bytes(4));
        auto* score = finish_round(6);
        auto* book = look(score);
        QCOMPARE(book->cell(5, 5), QStringLiteral("60点"));
        // The window's close control destroys the book, which the QPointer shows as null after
        // settle, while OK only hides it. Either way the next look must not add the round a second
        // time.
        QPointer<frmkekka> first(book);
        if (close_control) {
            book->close();
            settle();
            QVERIFY(first.isNull());
        } else {
            QTest::mouseClick(book->cmdok, Qt::LeftButton);
        }
        book = look(score);
        // 4 written rows plus this one round give 5, in the count, in the grid and in the file,
        // and row 6 stays empty.
        QCOMPARE(int(rig->state().record_count), 5);
        QCOMPARE(book->cell(5, 5), QStringLiteral("60点"));
        QCOMPARE(book->cell(6, 5), QString());
        QCOMPARE(rows_in_file(QStringLiteral("s3seiseki.dat")), 5);
    }

    void erasing()
    {
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), record_file_bytes(3));
        write_bytes(folder(), QStringLiteral("s3たろう.dat"), record_file_bytes(2));
        auto* score = finish_round(2);
        auto* book = look(score);
        // With the question answered no, the 消す button leaves the book alone, so 3 rows plus this
        // round stay 4.
        rig->messages->answer_yes = false;
        QTest::mouseClick(book->cmdkesu, Qt::LeftButton);
        QCOMPARE(rows_in_file(QStringLiteral("s3seiseki.dat")), 4);
        rig->messages->answer_yes = true;
        // Answered yes through the menu item, only the shared book is emptied to "0\r\n", and
        // たろう's book keeps its bytes.
        book->mnukesu->trigger();
        QCOMPARE(rig->messages->shown.back().title, QStringLiteral("ハロカズ３ねん"));
        QCOMPARE(rig->messages->shown.back().prompt, QStringLiteral("せいせきをけしていいですか。"));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")), QByteArray("0\r\n"));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3たろう.dat")), record_file_bytes(2));
        // Erasing also clears from_drill and the count, so the book loaded afterwards does not
        // save the round again, as the last check of this test shows.
        QCOMPARE(int(rig->state().from_drill), 0);
        QCOMPARE(int(rig->state().record_count), 0);
        // The erased book is gone once events settle, so the next look makes the score screen load
        // a new one.
        settle();
        QVERIFY(score->grade_book() == nullptr);
        book = look(score); // loaded anew: the empty grid with its row labels
        QCOMPARE(book->cell(1, 1), QString());
        QCOMPARE(book->cell(1, 0), QStringLiteral("1回目"));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")), QByteArray("0\r\n"));
    }

    void the_grid()
    {
        auto* book = look(finish_round(1));
        // Grid1 holds 103 rows and 5 columns, while cell() also reaches row 0 and column 0, which
        // hold the headers and the round labels. Rows 1 to 101 are labelled, one past the 100 rows
        // a book keeps, and rows 102 and 103 are blank.
        QCOMPARE(book->Grid1->rowCount() + 1, 104);
        QCOMPARE(book->Grid1->columnCount() + 1, 6);
        const QStringList headers = {
            QStringLiteral("回　数　"), QStringLiteral("　　名　　　　前　　　"),        QStringLiteral("学習した日 "),
            QStringLiteral("学  年  "), QStringLiteral("    学 習 し た 内 容 　　   "), QStringLiteral("得　点   ")};
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(book->cell(0, c), headers[c]);
        }
        QCOMPARE(book->cell(1, 0), QStringLiteral("1回目"));
        QCOMPARE(book->cell(101, 0), QStringLiteral("101回目"));
        QCOMPARE(book->cell(102, 0), QString());
        QCOMPARE(book->cell(103, 0), QString());
        QVERIFY(book->Grid1->item(0, 4)->textAlignment() & Qt::AlignRight);
        QVERIFY(book->Grid1->item(0, 0)->textAlignment() & Qt::AlignHCenter);
        QVERIFY(book->Grid1->columnWidth(3) > book->Grid1->columnWidth(2)); // widths follow the headers
        QCOMPARE(book->Grid1->geometry(), QRect(30, 60, 580, 280));
        QCOMPARE(book->cmdok->geometry(), QRect(400, 360, 100, 40));
        // cmdok is the default button, which is how Return presses it from the name box and the
        // grid in the Enter test below.
        QVERIFY(book->cmdok->isDefault());
        QCOMPARE(book->mnukesu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    }

    void the_help_item_acts_on_its_own_click()
    {
        auto* book = look(finish_round(1));
        QVERIFY(book->menuBar()->actions().contains(book->mnuhelp));
        // mnuhelp sits on the menu bar itself with no menu under it, so triggering it must show
        // the help message at once.
        QVERIFY(book->mnuhelp->menu() == nullptr);
        book->mnuhelp->trigger();
        QCOMPARE(rig->messages->shown.back().title, QStringLiteral("成績について"));
        QCOMPARE(rig->messages->shown.back().prompt,
                 QStringLiteral("成績は１００回まで記録できます\r成績を部分的に消すことはできません。"));
    }

    void the_end_item_hides_without_saving()
    {
        auto* score = finish_round(4);
        auto* book = look(score);
        const QByteArray saved = read_bytes(folder(), QStringLiteral("s3seiseki.dat"));
        book->txtnamae->setText(QStringLiteral("だれか"));
        // The end item hides the book without writing the typed name. Unlike the roster's end
        // item, it leaves rig->ended at 0.
        book->mnuowaru->trigger();
        QVERIFY(!book->isVisible());
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")), saved);
        QCOMPARE(rig->ended, 0);
    }

    void the_name_box_keeps_what_code_page_932_holds()
    {
        auto* book = look(finish_round(4));
        // The box turns the wave dash into the full-width tilde as the text is set, so what is
        // saved is the form that code page 932 can hold.
        book->txtnamae->setText(QStringLiteral("ゆう〜"));
        QCOMPARE(book->txtnamae->text(), QStringLiteral("ゆう～"));
        QTest::mouseClick(book->cmdok, Qt::LeftButton);
        QVERIFY(read_bytes(folder(), QStringLiteral("s3seiseki.dat")).contains(cp932(QStringLiteral("\"ゆう～\""))));
    }

    void a_double_quote_in_the_name_box_is_refused()
    {
        auto* book = look(finish_round(4));
        const QByteArray saved = read_bytes(folder(), QStringLiteral("s3seiseki.dat"));
        // Record fields are written between double quotes, as record_file_bytes shows, so a quote
        // in the name is refused with one message. The book stays open and the file is not
        // written.
        book->txtnamae->setText(QStringLiteral("は\"なこ"));
        QTest::mouseClick(book->cmdok, Qt::LeftButton);
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QVERIFY(book->isVisible());
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")), saved);
    }

    void looking_from_the_title_screen_closes_on_ok()
    {
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), record_file_bytes(2));
        // With this setting the title screen shows its grade button. The book opens as a child of
        // the title and counts the 2 rows it reads from the file.
        rig->app().settings().write(QStringLiteral("password"), QStringLiteral("seiseki_siyou"),
                                    QStringLiteral("True"));
        rig->app().start_up();
        auto* title = current<frmhyosi>(rig->app());
        QTest::mouseClick(title->cmdseiseki, Qt::LeftButton);
        auto* book = title->findChild<frmkekka*>();
        QVERIFY(book != nullptr && book->isVisible());
        QCOMPARE(int(rig->state().record_count), 2);
        QPointer<frmkekka> watch(book);
        // Opened from the title there is no round to add. OK destroys the book, as the QPointer
        // shows, and the file keeps its 2 rows.
        QTest::mouseClick(book->cmdok, Qt::LeftButton);
        settle();
        QVERIFY(watch.isNull());
        QCOMPARE(rows_in_file(QStringLiteral("s3seiseki.dat")), 2);
    }

    void a_book_that_reads_badly_is_kept_before_it_is_replaced_data()
    {
        QTest::addColumn<QByteArray>("odd");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first_name");
        // A count of 3, one full row of five fields, then a sixth field cut before its closing
        // quote. One row reads, and with the new round the rewritten book holds 2.
        QTest::newRow("a row cut short") << cp932(
                                                QStringLiteral("3\r\n\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n\"f"))
                                         << 2 << QStringLiteral("a");
        // One row whose name bytes are not code page 932. The name reads as beginning with a
        // full-width question mark, and with the round the book holds 2 rows.
        QTest::newRow("a byte that is not code page 932")
            << QByteArray("1\r\n\"\x82\xff\"\r\n\"01/12/25\"\r\n\"x\"\r\n\"y\"\r\n\"z\"\r\n") << 2
            << QStringLiteral("？");
    }

    void a_book_that_reads_badly_is_kept_before_it_is_replaced()
    {
        QFETCH(QByteArray, odd);
        QFETCH(int, rows);
        QFETCH(QString, first_name);
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), odd);
        auto* book = look(finish_round(1));
        // Reading badly is not said to the pupil. The old bytes go to s3seiseki.dat.bak, and the
        // book is rewritten from the rows that did read.
        QVERIFY(rig->messages->shown.empty());
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat.bak")), odd);
        QCOMPARE(rows_in_file(QStringLiteral("s3seiseki.dat")), rows);
        QVERIFY(book->cell(1, 1).startsWith(first_name));
    }

    void a_full_disk_keeps_the_book_whole_data()
    {
        QTest::addColumn<int>("room");
        QTest::newRow("no room at all") << 0;
        QTest::newRow("room for half the book") << 3000;
        // record_file_bytes(100) has the same length as 99 rows plus this round. Names are empty,
        // dates have fixed width, and its 100th row scores 10 against the round's 50, both two
        // digits. So this leaves room for all but the last byte of the new book.
        QTest::newRow("room for all but the last byte") << int(record_file_bytes(100).size()) - 1;
    }

    void a_full_disk_keeps_the_book_whole()
    {
        QFETCH(int, room);
        const QByteArray before = record_file_bytes(99);
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), before);
        {
            // The braces end the limit before the files are read back and compared.
            const FileSizeLimit full(static_cast<rlim_t>(room));
            finish_round(5);
        }
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(rig->messages->shown[0].prompt, QStringLiteral("成績を保存できませんでした。"));
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")), before);
        // The failed save leaves nothing beside the book, neither a temporary nor a backup file.
        QCOMPARE(QDir(folder()).entryList({QStringLiteral("s3*")}, QDir::Files),
                 QStringList{QStringLiteral("s3seiseki.dat")});
    }

    void a_book_that_cannot_be_backed_up_is_not_replaced_data()
    {
        QTest::addColumn<bool>("folder_in_the_way");
        QTest::newRow("a folder where the backup goes") << true;
        QTest::newRow("no room for the backup") << false;
    }

    void a_book_that_cannot_be_backed_up_is_not_replaced()
    {
        QFETCH(bool, folder_in_the_way);
        // A row cut short: the book did not read cleanly.
        const QByteArray odd = record_file_bytes(3).chopped(3);
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), odd);
        if (folder_in_the_way) {
            // A folder by the backup's name stops the copy even with no size limit.
            QVERIFY(QDir(folder()).mkdir(QStringLiteral("s3seiseki.dat.bak")));
        }
        {
            // In the other row the limit is one byte under the odd book's size, so its copy cannot
            // be written whole.
            const FileSizeLimit full(folder_in_the_way ? RLIM_INFINITY : rlim_t(odd.size() - 1));
            finish_round(5);
        }
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QVERIFY(rig->messages->shown[0].prompt.contains(QStringLiteral("s3seiseki.dat.bak")));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("成績表"));
        // The save is refused with one message naming the backup, and the odd book keeps its
        // bytes, including the row that did not read.
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")), odd);
    }

    void a_book_that_cannot_be_read_is_said_and_never_saved_over_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("personal");
        QTest::addColumn<QString>("cause");
        const QString not_a_file = QStringLiteral("ふつうのファイルではありません");
        const std::vector<std::pair<QString, QString>> kinds{
            {QStringLiteral("link"), QStringLiteral("リンク")},
            {QStringLiteral("dangling link"), QStringLiteral("リンク")},
            {QStringLiteral("pipe"), not_a_file},
            {QStringLiteral("folder"), not_a_file},
            {QStringLiteral("socket"), not_a_file},
            {QStringLiteral("device"), not_a_file},
            {QStringLiteral("too large"), QStringLiteral("大きすぎます")},
            {QStringLiteral("no permission"), QStringLiteral("許可がありません")},
        };
        // Each kind is tried twice, once against the shared book and once against a learner's
        // book, with the other file written normally.
        for (const auto& [kind, cause] : kinds) {
            QTest::newRow(qPrintable(QStringLiteral("the shared book: ") + kind)) << kind << false << cause;
            QTest::newRow(qPrintable(QStringLiteral("a learner's book: ") + kind)) << kind << true << cause;
        }
    }

    // Neither a round nor "OK" nor erasing writes through what stands at the book's place.
    void a_book_that_cannot_be_read_is_said_and_never_saved_over()
    {
        QFETCH(QString, kind);
        QFETCH(bool, personal);
        QFETCH(QString, cause);
        const QString file = personal ? QStringLiteral("s3はなこ.dat") : QStringLiteral("s3seiseki.dat");
        const QString other = personal ? QStringLiteral("s3seiseki.dat") : QStringLiteral("s3はなこ.dat");
        write_bytes(folder(), file, record_file_bytes(3));
        // The file is left in place for the size and permission kinds and removed for the others,
        // before Planted puts its kind at the book's place.
        if (kind != QStringLiteral("too large") && kind != QStringLiteral("no permission")) {
            QVERIFY(QFile::remove(QDir(folder()).filePath(file)));
        }
        write_bytes(folder(), other, record_file_bytes(2));
        if (personal) {
            rig->state().learner_name = QStringLiteral("はなこ");
            rig->state().personal_records = -1;
        }
        const Planted planted(folder(), file, kind);
        // Some kinds cannot be made on every system, and the row is skipped then.
        if (!planted.made()) {
            QSKIP("this kind of file cannot be made here");
        }
        // folder_state and planted.outside() are taken before anything runs and compared at the
        // end, so any write through the planted entry shows.
        const auto before = folder_state(folder());
        const auto outside_before = planted.outside();

        auto* score = finish_round(6);
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        const QString said = rig->messages->shown[0].prompt;
        // The message names the file and carries the cause that matches the kind.
        QVERIFY2(said.startsWith(QStringLiteral("成績のファイル（%1）を読めません。").arg(file)), qPrintable(said));
        QVERIFY2(said.contains(cause), qPrintable(said));
        QCOMPARE(rig->messages->shown[0].title, QStringLiteral("成績表"));

        // The round stands on the screen only.
        auto* book = look(score);
        // Nothing could be read, so six right answers show as 60点 in row 1.
        QCOMPARE(book->cell(1, 5), QStringLiteral("60点"));
        // OK refuses to save with a second message saying the original file was kept.
        QTest::mouseClick(book->cmdok, Qt::LeftButton);
        QCOMPARE(rig->messages->shown.size(), std::size_t(2));
        QCOMPARE(rig->messages->shown[1].prompt,
                 QStringLiteral("成績のファイル（%1）を読めないので、保存しませんでした。\r"
                                "元のファイルはそのままです。")
                     .arg(file));
        rig->messages->answer_yes = true;
        book = look(score);
        // Erasing, though answered yes, gives that same refusal.
        QTest::mouseClick(book->cmdkesu, Qt::LeftButton);
        QCOMPARE(rig->messages->shown.back().prompt, rig->messages->shown[1].prompt);
        QCOMPARE(folder_state(folder()), before);
        QCOMPARE(planted.outside(), outside_before);
    }

    void a_book_in_utf8_is_read_said_and_kept()
    {
        const QByteArray utf8 =
            QByteArray("\xEF\xBB\xBF") +
            QStringLiteral("1\r\n\"はなこ\"\r\n\"01/12/24\"\r\n\"３年\"\r\n\"わり算\"\r\n\"90点\"\r\n").toUtf8();
        write_bytes(folder(), QStringLiteral("s3seiseki.dat"), utf8);
        auto* book = look(finish_round(4));
        // The UTF-8 book is read, and its encoding is said once when the round is saved.
        QCOMPARE(rig->messages->shown.size(), std::size_t(1));
        QCOMPARE(
            rig->messages->shown[0].prompt,
            QStringLiteral("成績のファイル（s3seiseki.dat）はUTF-8で書かれています。\r"
                           "次に保存するときシフトJISで書きなおし、元のファイルはs3seiseki.dat.bakにのこします。"));
        QCOMPARE(book->cell(1, 1), QStringLiteral("はなこ"));
        // The UTF-8 bytes, byte-order mark included, go to the backup, and the book is rewritten
        // in code page 932 with the old row and the new one, which scores 40点.
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat.bak")), utf8);
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")),
                 cp932(QStringLiteral("2\r\n\"はなこ\"\r\n\"01/12/24\"\r\n\"３年\"\r\n\"わり算\"\r\n\"90点\"\r\n"
                                      "\"\"\r\n\"01/12/25\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"40点\"\r\n")));
    }

    void the_longest_name_saves_round_after_round_data()
    {
        QTest::addColumn<bool>("read_badly");
        QTest::newRow("a clean file") << false;
        QTest::newRow("a file that read badly, kept beside itself first") << true;
    }

    void the_longest_name_saves_round_after_round()
    {
        QFETCH(bool, read_badly);
        // 238 letters is the longest name the roster takes: the roster tests refuse 239 as one
        // byte too long for a backup's temporary file.
        const QString name(238, QLatin1Char('a'));
        const QString file = QStringLiteral("s3") + name + QStringLiteral(".dat");
        rig->app().settings().write(QStringLiteral("password"), QStringLiteral("seiseki_siyou"),
                                    QStringLiteral("True"));
        rig->app().start_up();
        auto* title = current<frmhyosi>(rig->app());
        QTest::mouseClick(title->cmdgakusyusya, Qt::LeftButton);
        auto* roster = title->findChild<frmsiyousya*>();
        QTest::mouseClick(roster->Option3, Qt::LeftButton);
        roster->Text1->setText(name);
        QTest::mouseClick(roster->Command2, Qt::LeftButton);
        QVERIFY(rig->messages->shown.empty());
        QCOMPARE(rig->state().learner_name, name);
        if (read_badly) {
            // Dropping the last byte makes the file read badly while its two rows still read. An
            // older backup already stands there, and the first save must replace it with these
            // bytes.
            write_bytes(folder(), file, record_file_bytes(2).chopped(1));
            write_bytes(folder(), file + QStringLiteral(".bak"), "older backup");
        }
        for (int round = 1; round <= 3; ++round) {
            finish_round(round);
            settle();
        }
        QVERIFY(rig->messages->shown.empty());
        // Three rounds follow. A clean file counts 3, and the badly read one counts 2 plus 3, so
        // 5.
        QVERIFY(read_bytes(folder(), file).startsWith(read_badly ? "5\r\n" : "3\r\n"));
        if (read_badly) {
            // Later saves read cleanly, so they leave the backup made by the first save as it was.
            QCOMPARE(read_bytes(folder(), file + QStringLiteral(".bak")), record_file_bytes(2).chopped(1));
        }
    }

    void menu_shortcuts_win_over_the_name_box_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+X hides the book") << int(Qt::Key_X);
        QTest::newRow("Ctrl+K asks to erase") << int(Qt::Key_K);
    }

    void menu_shortcuts_win_over_the_name_box()
    {
        QFETCH(int, key);
        auto* book = look(finish_round(4));
        const QByteArray saved = read_bytes(folder(), QStringLiteral("s3seiseki.dat"));
        // Menu shortcuts reach the book only while it is the active window.
        QApplication::setActiveWindow(book);
        book->txtnamae->setFocus();
        book->txtnamae->setText(QStringLiteral("はなこ"));
        book->txtnamae->selectAll();
        // In a line edit, Ctrl+X would cut the selected name and Ctrl+K would delete to the end of
        // the line. The name staying whole shows that the menu took the key.
        QTest::keyClick(book->txtnamae, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(book->txtnamae->text(), QStringLiteral("はなこ"));
        if (key == Qt::Key_X) {
            QVERIFY(!book->isVisible());
            QVERIFY(rig->messages->shown.empty());
        } else {
            QCOMPARE(rig->messages->shown.size(), std::size_t(1));
            QCOMPARE(rig->messages->shown[0].prompt, QStringLiteral("せいせきをけしていいですか。"));
        }
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")), saved);
        // Other keys with Ctrl keep their ordinary effect in the box.
        if (book->isVisible()) {
            QTest::keyClick(book->txtnamae, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(book->txtnamae->selectedText(), QStringLiteral("はなこ"));
        }
    }

    void enter_presses_ok_from_anywhere_in_the_book_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("ok");
        QTest::newRow("in the name box") << QStringLiteral("txtnamae") << true;
        QTest::newRow("in the grid") << QStringLiteral("Grid1") << true;
        QTest::newRow("nowhere in particular") << QString() << true;
        QTest::newRow("on OK") << QStringLiteral("cmdok") << true;
        // On 消す, Return presses that button instead. Its question is the one message, the book
        // stays open and the name is not saved.
        QTest::newRow("on 消す, which it presses instead") << QStringLiteral("cmdkesu") << false;
    }

    void enter_presses_ok_from_anywhere_in_the_book()
    {
        QFETCH(QString, focus);
        QFETCH(bool, ok);
        auto* book = look(finish_round(4));
        book->txtnamae->setText(QStringLiteral("はなこ"));
        QWidget* target = focus.isEmpty() ? book : book->findChild<QWidget*>(focus);
        QVERIFY(target != nullptr);
        // With no focus wanted, the widget that holds focus gives it up, so the key goes to the
        // book itself.
        if (focus.isEmpty()) {
            if (QWidget* focused = book->focusWidget()) {
                focused->clearFocus();
            }
        } else {
            target->setFocus();
        }
        QTest::keyClick(target, Qt::Key_Return);
        // Return presses cmdok, the default button, which saves the name and hides the book.
        QCOMPARE(book->isVisible(), !ok);
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")).contains(cp932(QStringLiteral("はなこ"))), ok);
        QCOMPARE(rig->messages->shown.size(), std::size_t(ok ? 0 : 1));
    }

    void tab_leaves_the_grid()
    {
        auto* book = look(finish_round(4));
        book->Grid1->setFocus();
        book->Grid1->setCurrentCell(0, 0);
        // Tab moves focus out of the grid instead of to the next cell, so the current column stays
        // 0.
        QTest::keyClick(book->Grid1, Qt::Key_Tab);
        QVERIFY(book->focusWidget() != book->Grid1);
        QCOMPARE(book->Grid1->currentColumn(), 0);
    }

    void the_whole_loop_records_a_round()
    {
        rig->app().settings().write(QStringLiteral("password"), QStringLiteral("seiseki_siyou"),
                                    QStringLiteral("True"));
        rig->app().start_up();
        auto* title = current<frmhyosi>(rig->app());
        // The title's OK starts a multiplication drill.
        QTest::mouseClick(title->cmdok, Qt::LeftButton);
        settle();
        auto* drill = current<frm3kake>(rig->app());
        for (int i = 0; i < 10; ++i) {
            // Each answer is typed by clicking the digit labels, indexed by digit, and checked
            // with lbltasikame. The clock moves on 2000 after each answer.
            const QString answer = QString::number(multiplication_answer(drill->model().problem()));
            for (const QChar c : answer) {
                QTest::mouseClick(drill->lbl1[static_cast<std::size_t>(c.digitValue())], Qt::LeftButton);
            }
            QTest::mouseClick(drill->lbltasikame, Qt::LeftButton);
            rig->clock->advance(2000);
        }
        settle();
        QVERIFY(current<frmtokuten>(rig->app()) != nullptr);
        // Ten right answers are saved as one row of 100点 with an empty name.
        QCOMPARE(read_bytes(folder(), QStringLiteral("s3seiseki.dat")),
                 cp932(QStringLiteral("1\r\n\"\"\r\n\"01/12/25\"\r\n\"３年\"\r\n\"かけ算\"\r\n\"100点\"\r\n")));
        // Another round from the score screen is recorded too; the book of the first closes with it.
        QTest::mouseClick(current<frmtokuten>(rig->app())->Command1, Qt::LeftButton);
        settle();
        // After the second round only one screen is left shown.
        QCOMPARE(shown_screens(), 1);
    }
};

QTEST_MAIN(TestFrmkekka)
#include "test_frmkekka.moc"
