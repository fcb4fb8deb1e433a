/*
 * Drives the score screen through a fresh rig for each test: each test sets the shared learner
 * state, opens the screen with score_screen, then checks its texts, layout, fonts, window border
 * and button hand-offs. Each data-driven test pairs a _data method that adds columns and rows with
 * a body that fetches them by the same names. init must have run before any body, since
 * score_screen and every state write go through rig.
 */
#include "records/frmtokuten.h"
#include "shell/frmhyosi.h"
#include "test_services.h"
#include "ui/look.h"
#include "units/multiplication/frm3kake.h"

#include <QFontMetricsF>
#include <QTest>
#include <memory>

class TestFrmtokuten : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init and destroyed in cleanup, so no state, screens or files carry over from one
    // test to the next.
    std::unique_ptr<TestRig> rig;
    // Shows the score screen from whatever screen is current and returns it; tests set the state
    // they check before calling it.
    frmtokuten* score_screen()
    {
        rig->app().show_score();
        return current<frmtokuten>(rig->app());
    }

private slots:
    void init()
    {
        rig = std::make_unique<TestRig>();
        rig->install_screens();
    }
    void cleanup() { rig.reset(); }

    // Each row gives a correct count, a learner name, a seiseki_siyou value, the expected heading
    // and the expected score; the scores are ten points per correct answer, e.g. 7 gives "70".
    void the_score_and_heading_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("learner");
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("score");
        QTest::newRow("ten right") << 10 << QString() << 0 << QStringLiteral("あなたのとくてんは")
                                   << QStringLiteral("100");
        QTest::newRow("none right") << 0 << QString() << 0 << QStringLiteral("あなたのとくてんは")
                                    << QStringLiteral("0");
        QTest::newRow("a learner, book since switched off")
            << 7 << QStringLiteral("はなこ") << 0 << QStringLiteral("はなこさんのとくてんは") << QStringLiteral("70");
    }

    void the_score_and_heading()
    {
        QFETCH(int, correct);
        QFETCH(QString, learner);
        QFETCH(int, book);
        QFETCH(QString, heading);
        QFETCH(QString, score);
        rig->state().correct_count = static_cast<std::int16_t>(correct);
        rig->state().learner_name = learner;
        rig->state().seiseki_siyou = static_cast<std::int16_t>(book);
        auto* screen = score_screen();
        QCOMPARE(screen->heading(), heading);
        // The display may be too narrow for one line: the label breaks it, and only breaks it.
        QCOMPARE(screen->Label1->text().remove(QLatin1Char('\n')), heading);
        QCOMPARE(screen->Label2->text(), score);
        QCOMPARE(screen->Label3->text(), QStringLiteral("てん"));
        QCOMPARE(screen->windowTitle(), QStringLiteral("ハロカズ　３年　得点"));
        // With seiseki_siyou at 0, cmdkekka stays hidden and no .dat file appears in the rig's
        // folder, even when a learner is named.
        QVERIFY(!screen->cmdkekka->isVisible());
        QVERIFY(QDir(rig->folder_path()).entryList({QStringLiteral("*.dat")}).isEmpty());
    }

    // Expected geometry follows from h: Label1 spans the width and 2h, Label2 starts at 2h = 226,
    // and Label3 at 4h = 452 across and 3h = 339 down; the four buttons are 2h wide, right-aligned
    // at 1000 − 226 = 774, and stacked 28 pixels apart from 424.
    void layout_at_an_inner_height_of_569()
    {
        auto* screen = score_screen();
        screen->apply_layout(QSize(1000, 569));
        // h = 113, a = 22; labels divide by 579, the lower buttons by 569.
        QCOMPARE(screen->Label1->geometry(), QRect(0, 0, 1000, 226));
        QCOMPARE(screen->Label2->geometry(), QRect(226, 226, 226, 226));
        QCOMPARE(screen->Label3->geometry(), QRect(452, 339, 113, 66));
        QCOMPARE(screen->cmdkekka->geometry(), QRect(774, 424, 226, 28));
        QCOMPARE(screen->Command1->geometry(), QRect(774, 452, 226, 28));
        QCOMPARE(screen->Command2->geometry(), QRect(774, 480, 226, 28));
        QCOMPARE(screen->Command3->geometry(), QRect(774, 508, 226, 28));
        QCOMPARE(screen->Label1->font().pointSize(), 58);
        QCOMPARE(screen->Label2->font().pointSize(), 117);
        QCOMPARE(screen->Label3->font().pointSize(), 39);
        QCOMPARE(screen->cmdkekka->font().pointSizeF(), 13.5);
        QCOMPARE(screen->Command1->font().pointSize(), 14);
        QCOMPARE(screen->Command3->font().pointSize(), 14);
    }

    // full_size says whether the heading keeps its unshrunk point size; the short names expect to
    // keep it, while the longest names and the sound-mark row expect a smaller font.
    void the_heading_shows_whole_data()
    {
        QTest::addColumn<QSize>("display");
        QTest::addColumn<QString>("learner");
        QTest::addColumn<bool>("full_size");
        const QSize four_three(1024, 768);
        const QSize five_four(1280, 1024);
        QTest::newRow("everybody, 4:3") << four_three << QString() << true;
        QTest::newRow("ｼﾞﾛｰ, 4:3") << four_three << QStringLiteral("ｼﾞﾛｰ") << true;
        QTest::newRow("はなこ, 5:4") << five_four << QStringLiteral("はなこ") << true;
        QTest::newRow("sound marks never start a line, 4:3")
            << four_three << QStringLiteral("ｶﾞｷﾞｸﾞｹﾞｺﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ") << false;
        QTest::newRow("the longest latin name, W after W, 4:3")
            << four_three << QString(238, QLatin1Char('W')) << false;
        QTest::newRow("the longest latin name, 5:4") << five_four << QString(238, QLatin1Char('m')) << false;
        QTest::newRow("the longest full-width name, 4:3") << four_three << QString(79, QChar(u'Ｗ')) << false;
        QTest::newRow("the longest kana name, 5:4") << five_four << QString(79, QChar(u'あ')) << false;
    }

    void the_heading_shows_whole()
    {
        QFETCH(QSize, display);
        QFETCH(QString, learner);
        QFETCH(bool, full_size);
        rig->state().learner_name = learner;
        auto* screen = score_screen();
        screen->apply_layout(display);

        const QString heading =
            learner.isEmpty() ? QStringLiteral("あなたのとくてんは") : learner + QStringLiteral("さんのとくてんは");
        const QString shown = screen->Label1->text();
        QCOMPARE(QString(shown).remove(QLatin1Char('\n')), heading);
        const QFont font = screen->Label1->font();
        // The unshrunk size is 60 points scaled by the display height over 579; the label may
        // shrink below it but never grow past it.
        const int laid_down = ui::scaled_points(60, display.height(), 579);
        QCOMPARE(font.pointSize() == laid_down, full_size);
        QVERIFY(font.pointSize() <= laid_down);
        const QFontMetricsF metrics(font);
        const QRect area = screen->Label1->contentsRect();
        const QStringList lines = shown.split(QLatin1Char('\n'));
        // Every line must fit the label's content width, and none may begin with the halfwidth
        // voiced or semi-voiced sound mark (U+FF9E, U+FF9F), which would separate the mark from
        // its kana.
        for (const QString& line : lines) {
            QVERIFY2(metrics.horizontalAdvance(line) <= area.width(), qPrintable(line));
            QVERIFY(!line.startsWith(QChar(0xFF9E)) && !line.startsWith(QChar(0xFF9F)));
        }
        // The lines, stacked at the font's line spacing, must also fit inside the contents rect's
        // height.
        QVERIFY(lines.size() * metrics.lineSpacing() <= area.height());
        if (lines.size() == 2 && !learner.isEmpty() && full_size) {
            QCOMPARE(lines[1], QStringLiteral("とくてんは")); // the break comes after the name's phrase
        }
    }

    void the_border_is_fixed()
    {
        // Shown after a drill screen, as a pupil gets it.
        rig->app().show_drill(0);
        score_screen();
        QWidget* window = rig->app().window();
        // A fixed border here means no maximize or minimize hint and equal minimum, maximum and
        // current sizes, so neither resize nor showMaximized may change the size.
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        const QSize size = window->size();
        QCOMPARE(window->minimumSize(), size);
        QCOMPARE(window->maximumSize(), size);
        window->resize(size / 2);
        QCOMPARE(window->size(), size);
        window->showMaximized();
        QCOMPARE(window->size(), size);
        // The score screen must still fill the window after those attempts.
        QCOMPARE(current<frmtokuten>(rig->app())->size(), window->size());
        // The title's border is not fixed.
        rig->app().show_title();
        // Going back to the title must lift all of that, and the window must stay resizable after
        // a resize.
        QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(window->minimumSize() != window->maximumSize());
        window->resize(window->size() / 2);
        QVERIFY(window->minimumSize() != window->maximumSize());
    }

    void the_buttons_hand_over()
    {
        // unit_choice starts at 4 so the test can see Command1 reset it to 0 while opening
        // frm3kake for unit 0; each hand-off must leave exactly one screen shown.
        rig->state().unit_index = 0;
        rig->state().unit_choice = 4;
        QTest::mouseClick(score_screen()->Command1, Qt::LeftButton);
        settle();
        QVERIFY(current<frm3kake>(rig->app()) != nullptr);
        QCOMPARE(int(rig->state().unit_choice), 0);
        QCOMPARE(shown_screens(), 1);

        // score_screen is called again before each click to return from the screen the previous
        // button opened.
        QTest::mouseClick(score_screen()->Command2, Qt::LeftButton);
        settle();
        QVERIFY(current<frmhyosi>(rig->app()) != nullptr);
        QCOMPARE(shown_screens(), 1);

        QTest::mouseClick(score_screen()->Command3, Qt::LeftButton);
        // The rig's ended counter must read 1 straight after the click, with no settle call before
        // the check.
        QCOMPARE(rig->ended, 1);
    }
};

// QTEST_MAIN supplies main for this class, and the moc include is needed because a Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestFrmtokuten)
#include "test_frmtokuten.moc"
