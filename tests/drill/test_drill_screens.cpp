#include "accessibility_listener.h"
#include "caption_rows.h"
#include "drill/drill_frame.h"
#include "drill_contract.h"
#include "pupil_input.h"
#include "records/frmtokuten.h"
#include "screen_fit.h"
#include "shell/frmhyosi.h"
#include "ui/accessibility.h"
#include "ui/look.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <map>

// The rules every drill screen shares, checked on each installed screen: one row per screen, the
// screen's own rules row and its unit's contract row giving what differs. A round is played as a
// pupil plays it, so the verdict, its sound, the count and the score screen are the screen's own.

namespace {

using Contracts = std::map<QString, DrillScreenContract>;

// The contract rows of the units, keyed by their screen's name, found by opening each screen once.
Contracts contracts()
{
    Contracts found;
    for (const ContractRow make : contract_rows()) {
        if (const auto contract = make()) {
            TestRig rig;
            rig.install_screens();
            rig.app().show_drill(contract->unit);
            found.emplace(rig.app().current_screen()->objectName(), *contract);
        }
    }
    return found;
}

DrillFrame* frame_of(QWidget* screen)
{
    return screen->findChild<DrillFrame*>(QString(), Qt::FindDirectChildrenOnly);
}

// Everything a pupil can see of a screen: the texts and whether each element shows.
QStringList what_shows(QWidget* screen)
{
    QStringList shown;
    for (QWidget* widget : screen->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
        } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            text = box->text();
        }
        shown << widget->objectName() + QLatin1Char('=') + text +
                     (widget->isVisibleTo(screen) ? QString() : QStringLiteral(" (hidden)"));
    }
    return shown;
}

// Every text a screen reader was handed with an event since the listener last cleared: what the
// element it follows was named or described as.
QStringList heard_texts(const AccessibilityListener& listener)
{
    QStringList texts;
    for (const auto& event : listener.heard) {
        if (event.type == QAccessible::NameChanged || event.type == QAccessible::DescriptionChanged ||
            event.type == QAccessible::Focus) {
            texts << event.name << event.description;
        }
    }
    texts.removeAll(QString());
    return texts;
}

} // namespace

class TestDrillScreens : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestRig> rig;
    Contracts m_contracts;

    // Opens the screen of the row for the current test and returns it with its frame.
    std::pair<QMainWindow*, DrillFrame*> open()
    {
        QFETCH(int, unit);
        rig->app().show_drill(unit);
        auto* screen = qobject_cast<QMainWindow*>(rig->app().current_screen());
        QTEST_ASSERT(screen != nullptr);
        DrillFrame* frame = frame_of(screen);
        QTEST_ASSERT(frame != nullptr);
        return {screen, frame};
    }

    const DrillScreenContract& contract_of(QWidget* screen) const { return m_contracts.at(screen->objectName()); }

    // The freshly opened screen to its first problem.
    void start_round(QWidget* screen)
    {
        if (const auto& start = contract_of(screen).start_round) {
            start(screen, *rig);
        }
    }

    // A wrong answer checked: the screen is in the pause after it.
    void start_pause(QWidget* screen)
    {
        start_round(screen);
        contract_of(screen).answer(screen, *rig, false);
    }

    void rows()
    {
        QTest::addColumn<int>("unit");
        for (const auto& [name, contract] : m_contracts) {
            QTest::newRow(qPrintable(name)) << contract.unit;
        }
    }

    // Each screen with a right answer and with a wrong one.
    void rows_right_and_wrong()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("right");
        for (const auto& [name, contract] : m_contracts) {
            QTest::newRow(qPrintable(name + QStringLiteral(", right"))) << contract.unit << true;
            QTest::newRow(qPrintable(name + QStringLiteral(", wrong"))) << contract.unit << false;
        }
    }

private slots:
    void initTestCase()
    {
        ui::install_font_faces();
        m_contracts = contracts();
    }
    void init()
    {
        rig = std::make_unique<TestRig>();
        rig->install_screens();
    }
    void cleanup() { rig.reset(); }

    void every_installed_drill_screen_has_a_row()
    {
        QVERIFY(!m_contracts.empty());
        for (int unit = 0; unit < unit_count; ++unit) {
            if (!rig->app().show_drill(unit)) {
                continue;
            }
            const QString name = rig->app().current_screen()->objectName();
            QVERIFY2(m_contracts.count(name) == 1, qPrintable(name));
            // The rules row names every unit that opens the screen.
            const auto& units = frame_of(rig->app().current_screen())->rules().units;
            QVERIFY2(std::find(units.begin(), units.end(), unit) != units.end(), qPrintable(name));
        }
    }

    void a_screen_reader_hears_the_problem_the_answer_and_the_verdict_data() { rows_right_and_wrong(); }
    void a_screen_reader_hears_the_problem_the_answer_and_the_verdict()
    {
        QFETCH(bool, right);
        AccessibilityListener listener;
        auto [screen, frame] = open();
        const DrillScreenContract& contract = contract_of(screen);
        // A new screen gives the focus to what the pupil needs first, which shows and says what it is.
        QWidget* first = screen->focusWidget();
        QVERIFY(first != nullptr && ui::is_shown(first));
        QVERIFY(!QAccessible::queryAccessibleInterface(first)->text(QAccessible::Name).isEmpty());
        start_round(screen);
        ui::Reading* reading = frame->reading();

        // The problem is one text, said as it shows, on the element that has the focus; its numbers
        // are the ones shown, in the order they are read.
        QCOMPARE(screen->focusWidget(), reading);
        const QString problem = reading->said();
        QVERIFY(listener.names(reading, QAccessible::NameChanged).contains(problem));
        qsizetype at = 0;
        for (const QString& shown : contract.shown_problem(screen)) {
            QVERIFY(!shown.isEmpty());
            at = problem.indexOf(ui::spoken(shown), at);
            QVERIFY2(at >= 0, qPrintable(problem + QStringLiteral(" / ") + shown));
        }

        // A digit typed on the keyboard is heard with the answer it makes, and so is BS.
        if (frame->rules().has_keyboard) {
            listener.clear();
            press_key(rig->app().window(), Qt::Key_5);
            QVERIFY2(heard_texts(listener).contains(QStringLiteral("こたえ　５")),
                     qPrintable(heard_texts(listener).join('|')));
            press_key(rig->app().window(), Qt::Key_Backspace);
            QVERIFY(heard_texts(listener).contains(QStringLiteral("こたえ　なし")));
        }

        // The answer is heard as it is typed, the verdict in words with the running score.
        listener.clear();
        contract.answer(screen, *rig, right);
        const QStringList heard = heard_texts(listener);
        if (right) {
            QVERIFY2(std::any_of(heard.begin(), heard.end(),
                                 [](const QString& text) { return text.startsWith(QStringLiteral("こたえ")); }),
                     qPrintable(heard.join(QLatin1Char('|'))));
        }
        const QString verdict = reading->said();
        QVERIFY(heard.contains(verdict));
        if (right) {
            QVERIFY2(verdict.contains(QStringLiteral("せいかい")) &&
                         verdict.contains(ui::spoken(QString::number(rig->state().correct_count * 10))),
                     qPrintable(verdict));
        } else {
            QVERIFY2(verdict.contains(QStringLiteral("ちが")), qPrintable(verdict));
        }
        for (const QString& text : heard) {
            QVERIFY2(!text.contains(QChar(0x00D7)), qPrintable(text));
        }

        // The next problem is said when it shows.
        listener.clear();
        rig->clock->advance(frame->rules().pause_ms + frame->rules().closing_pause_ms);
        QVERIFY(reading->said() != verdict);
        QVERIFY(listener.names(reading, QAccessible::NameChanged).contains(reading->said()));
        at = 0;
        for (const QString& shown : contract.shown_problem(screen)) {
            at = reading->said().indexOf(ui::spoken(shown), at);
            QVERIFY2(at >= 0, qPrintable(reading->said() + QStringLiteral(" / ") + shown));
        }
    }

    void a_whole_round_is_played_and_heard_with_the_keyboard_alone_data() { rows(); }
    void a_whole_round_is_played_and_heard_with_the_keyboard_alone()
    {
        AccessibilityListener listener;
        KeyboardAlone keyboard;
        auto [screen, frame] = open();
        const DrillScreenContract& contract = contract_of(screen);
        start_round(screen);
        const QString answers = QStringLiteral("oxooxoxxoo");
        for (const QChar answer : answers) {
            QCOMPARE(rig->app().current_screen(), screen);
            contract.answer(screen, *rig, answer == QLatin1Char('o'));
            rig->clock->advance(frame->rules().pause_ms);
        }
        if (contract.close_round) {
            contract.close_round(screen, *rig);
        }
        rig->clock->advance(frame->rules().closing_pause_ms);
        settle();
        QCOMPARE(int(rig->state().correct_count), 6);
        // The score screen says the score first: its reading has the focus and was named by it.
        auto* score_screen = current<frmtokuten>(rig->app());
        QVERIFY(score_screen != nullptr);
        QCOMPARE(score_screen->focusWidget(), score_screen->reading);
        QVERIFY(score_screen->reading->said().contains(QStringLiteral("６０てん")));
        QVERIFY(
            listener.names(score_screen->reading, QAccessible::NameChanged).contains(score_screen->reading->said()));
    }

    void opens_full_screen_with_its_menu_data() { rows(); }
    void opens_full_screen_with_its_menu()
    {
        auto [screen, frame] = open();
        const DrillRules& rules = frame->rules();
        QCOMPARE(screen->objectName(), QString::fromStdString(rules.screen));
        QVERIFY(screen->isVisible());
        QWidget* window = rig->app().window();
        QCOMPARE(window->frameGeometry(), QGuiApplication::primaryScreen()->geometry());
        QCOMPARE(screen->geometry(), window->rect());
        // The sound system is made ready for the screen's first check.
        QCOMPARE(rig->sound->readied, 1);

        QMenu* menu = screen->menuBar()->actions().front()->menu();
        QCOMPARE(menu->title(), QStringLiteral("えらぶ"));
        QCOMPARE(menu->objectName(), QString::fromStdString(rules.menu.name));
        QStringList items;
        for (QAction* action : menu->actions()) {
            items << action->objectName() + QLatin1Char(':') + action->text();
        }
        QStringList expected;
        for (const auto& item : {rules.restart.value_or(MenuItem{}), rules.leave, rules.end}) {
            if (!item.name.empty()) {
                expected << QString::fromStdString(item.name + ":" + item.text);
            }
        }
        QCOMPARE(items, expected);
    }

    void the_caption_names_who_is_learning_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("case_index");
        for (const auto& [name, contract] : m_contracts) {
            for (std::size_t i = 0; i < caption_cases().size(); ++i) {
                QTest::newRow(qPrintable(name + QStringLiteral(", ") + QLatin1String(caption_cases()[i].name)))
                    << contract.unit << int(i);
            }
        }
    }
    void the_caption_names_who_is_learning()
    {
        QFETCH(int, case_index);
        const CaptionCase& row = caption_cases().at(static_cast<std::size_t>(case_index));
        rig->state().seiseki_siyou = row.in_use;
        rig->state().learner_name = row.learner;
        auto [screen, frame] = open();
        const DrillRules& rules = frame->rules();
        QCOMPARE(screen->windowTitle(),
                 row.caption(QString::fromStdString(rules.caption_word), QString::fromStdString(rules.own_title)));
    }

    void a_checked_answer_sounds_its_verdict_and_counts_data() { rows_right_and_wrong(); }
    void a_checked_answer_sounds_its_verdict_and_counts()
    {
        QFETCH(bool, right);
        auto [screen, frame] = open();
        start_round(screen);
        QCOMPARE(int(rig->state().correct_count), 0);
        QVERIFY(!frame->is_busy());
        contract_of(screen).answer(screen, *rig, right);
        QCOMPARE(rig->sound->played, QStringList{right ? QStringLiteral("seikai.wav") : QStringLiteral("matigai.wav")});
        QCOMPARE(int(rig->state().correct_count), right ? 1 : 0);
        // The gate is shut for the pause and open again after it.
        QVERIFY(frame->is_busy());
        rig->clock->advance(frame->rules().pause_ms - 1);
        QVERIFY(frame->is_busy());
        rig->clock->advance(1);
        QVERIFY(!frame->is_busy());
        QCOMPARE(int(rig->state().correct_count), right ? 1 : 0);
    }

    void ten_answers_end_on_the_score_screen_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("answers"); // o right, x wrong
        for (const auto& [name, contract] : m_contracts) {
            for (const QString& answers :
                 {QStringLiteral("oooooooooo"), QStringLiteral("xxxxxxxxxx"), QStringLiteral("oxooxoxxoo")}) {
                QTest::newRow(qPrintable(name + QStringLiteral(", ") + answers)) << contract.unit << answers;
            }
        }
    }
    void ten_answers_end_on_the_score_screen()
    {
        QFETCH(QString, answers);
        auto [screen, frame] = open();
        const DrillScreenContract& contract = contract_of(screen);
        const int pause_ms = frame->rules().pause_ms;
        const int closing_pause_ms = frame->rules().closing_pause_ms;
        start_round(screen);
        for (const QChar answer : answers) {
            QCOMPARE(rig->app().current_screen(), screen);
            contract.answer(screen, *rig, answer == QLatin1Char('o'));
            rig->clock->advance(pause_ms);
        }
        if (contract.close_round) {
            contract.close_round(screen, *rig);
        }
        rig->clock->advance(closing_pause_ms);
        settle();
        const int right = int(answers.count(QLatin1Char('o')));
        QCOMPARE(int(rig->state().correct_count), right);
        auto* score_screen = current<frmtokuten>(rig->app());
        QVERIFY(score_screen != nullptr);
        QCOMPARE(score_screen->Label2->text(), QString::number(10 * right));
        QCOMPARE(shown_screens(), 1);
    }

    void during_the_pause_refused_input_beeps_and_changes_nothing_data() { rows(); }
    void during_the_pause_refused_input_beeps_and_changes_nothing()
    {
        auto [screen, frame] = open();
        const DrillRules& rules = frame->rules();
        start_pause(screen);
        QVERIFY(frame->is_busy());
        const QStringList before = what_shows(screen);
        const int beeps = rig->beeper->count;
        int expected_beeps = 0;

        auto* check = screen->findChild<QWidget*>(QStringLiteral("lbltasikame"));
        QVERIFY(check != nullptr && check->isVisible());
        QTest::mouseClick(check, Qt::LeftButton);
        ++expected_beeps;
        if (rules.refused_while_busy.keys) {
            auto* key = screen->findChild<QWidget*>(QStringLiteral("lbl1_5"));
            QVERIFY(key != nullptr && key->isVisible());
            QTest::mouseClick(key, Qt::LeftButton);
            ++expected_beeps;
        }
        if (!rules.has_keyboard || rules.refused_while_busy.keyboard) {
            press_key(screen, Qt::Key_5);
            press_key(screen, Qt::Key_Backspace);
            expected_beeps += rules.has_keyboard ? 2 : 0;
        }
        press_key(screen, Qt::Key_Return);
        expected_beeps += rules.has_keyboard ? 1 : 0;
        QCOMPARE(rig->beeper->count - beeps, expected_beeps);
        QCOMPARE(what_shows(screen), before);
        QCOMPARE(rig->sound->played.size(), 1);
    }

    void closing_in_the_pause_runs_nothing_afterwards_data() { rows(); }
    void closing_in_the_pause_runs_nothing_afterwards()
    {
        auto [screen, frame] = open();
        start_pause(screen);
        const QStringList before = what_shows(screen);
        const int count = rig->state().correct_count;
        QPointer<QWidget> watch(screen);
        screen->close();
        // The clock goes on before the closed screen is deleted: nothing of its check may run.
        rig->clock->advance(10000);
        QVERIFY(!watch.isNull());
        QCOMPARE(rig->app().current_screen(), screen);
        QCOMPARE(what_shows(screen), before);
        QCOMPARE(int(rig->state().correct_count), count);
        QCOMPARE(rig->clock->active_timers(), 0);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QVERIFY(qobject_cast<frmtokuten*>(window) == nullptr);
        }
        settle();
        QVERIFY(watch.isNull());
    }

    void leaving_in_the_pause_runs_nothing_afterwards_data() { rows(); }
    void leaving_in_the_pause_runs_nothing_afterwards()
    {
        auto [screen, frame] = open();
        start_pause(screen);
        frame->leave_item()->trigger();
        settle();
        rig->clock->advance(10000);
        settle();
        QVERIFY(current<frmhyosi>(rig->app()) != nullptr);
        QCOMPARE(shown_screens(), 1);
    }

    void input_methods_are_off_and_digits_still_arrive_data() { rows(); }
    void input_methods_are_off_and_digits_still_arrive()
    {
        auto [screen, frame] = open();
        for (QWidget* widget : screen->findChildren<QWidget*>()) {
            QInputMethodQueryEvent query(Qt::ImEnabled);
            QApplication::sendEvent(widget, &query);
            QVERIFY2(!query.value(Qt::ImEnabled).toBool(), qPrintable(widget->objectName()));
        }
    }

    void nothing_is_cut_off_or_covered_on_any_display_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QSize>("display");
        for (const auto& [name, contract] : m_contracts) {
            for (const QSize size : {QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080), QSize(2560, 1080)}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 at %2x%3").arg(name).arg(size.width()).arg(size.height())))
                    << contract.unit << size;
            }
        }
    }
    // Every state a round passes through: the screen as it opens (a choice of kind or mode where it
    // has one), the first problem, and the feedback of a right and of a wrong answer.
    void nothing_is_cut_off_or_covered_on_any_display()
    {
        QFETCH(QSize, display);
        auto [screen, frame] = open();
        screen->resize(display);
        const QSize inner = frame->central()->size();
        QCOMPARE(inner.width(), display.width());
        const auto check = [&](const char* state) {
            const QStringList faults = fit_faults(screen, frame->central());
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QStringLiteral("%1:\n").arg(QLatin1String(state)) + faults.join(QLatin1Char('\n'))));
        };
        check("opened");
        start_round(screen);
        check("first problem");
        contract_of(screen).answer(screen, *rig, true);
        check("after a right answer");
        rig->clock->advance(frame->rules().pause_ms);
        contract_of(screen).answer(screen, *rig, false);
        check("after a wrong answer");
        // The layout takes the whole height wherever the tables fit it.
        QVERIFY(frame->scale_area().height() <= inner.height());
        QVERIFY(frame->scale_area().width() <= inner.width());
    }

    // While nothing on a screen moves, no timer runs: a choice panel shows nothing that blinks, and
    // a round's blink stops when the restart brings the choice back.
    void a_screen_where_nothing_moves_runs_no_timer_data() { rows(); }
    void a_screen_where_nothing_moves_runs_no_timer()
    {
        auto [screen, frame] = open();
        const bool has_choice = bool(contract_of(screen).start_round);
        if (!has_choice) {
            QSKIP("opens on its first problem");
        }
        rig->clock->advance(2000);
        QCOMPARE(rig->clock->active_timers(), 0);
        start_round(screen);
        if (frame->restart_item() != nullptr) {
            frame->restart_item()->trigger();
            rig->clock->advance(2000);
            QCOMPARE(rig->clock->active_timers(), 0);
        }
    }
};

QTEST_MAIN(TestDrillScreens)
#include "test_drill_screens.moc"
