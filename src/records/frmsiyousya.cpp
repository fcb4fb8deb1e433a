/*
 * Lets the user pick how to study: everyone together, a learner chosen from the roster, or a new
 * learner typed in. It also keeps the roster file and the learners' record files. The option
 * buttons set m_mode and personal_records and show the matching list or text box. decide_learner
 * acts on m_mode and accepts the dialog. Every roster change reads the file again under the
 * records lock and writes the roster before it creates or removes any record file, so a failed
 * roster save leaves those files alone. The list shows the names read at opening plus this
 * dialog's own changes.
 */
#include "frmsiyousya.h"

#include "file_messages.h"
#include "learner_name.h"
#include "records_lock.h"
#include "roster_file.h"
#include "shell/app.h"
#include "shell/settings.h"
#include "ui/look.h"
#include "ui/menu_shortcuts.h"
#include "ui/text_file.h"
#include "ui/window_placement.h"

#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>

const QString frmsiyousya::caption = QStringLiteral("学習者を決めよう");

namespace {

const QString failed_title = QStringLiteral("学習者");
const QString roster_file_kind = QStringLiteral("学習者のファイル");
const QString record_file_kind = QStringLiteral("成績のファイル");
const QString failed_save = QStringLiteral("学習者のファイルを保存できませんでした。\rもういちどためしてね。");
const QString failed_backup = QStringLiteral("学習者のファイルのひかえ（%1）が作れないので、保存しませんでした。\r"
                                             "元のファイルはそのままです。");
const QString refused_title = QStringLiteral("名前を変える。");
// A name in the roster file that the program would not take as typed: shown, but never a file name.
const QString unusable_name = QStringLiteral("この名前では、せいせきをのこせません。\r"
                                             "「新しい学習者」で、ちがう名前にしてね。");

// This gives all three option buttons the same colour, font and tooltip.
ui::OptionButton* option(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* button = new ui::OptionButton(parent, name, text);
    button->set_back_color(0x00FFFF00);
    button->setToolTip(tip);
    button->setFont(ui::make_font(ui::mincho, 12));
    return button;
}

} // namespace

frmsiyousya::frmsiyousya(App& app, QWidget* over) : QDialog(over), m_app(app)
{
    setObjectName(QStringLiteral("frmsiyousya"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    menu_bar = new QMenuBar(this);
    QMenu* menu = menu_bar->addMenu(QStringLiteral("えらぶ"));
    mnuzenbu = ui::add_item(menu, QStringLiteral("学習者をすべて消す"), QStringLiteral("mnuzenbu"));
    menu->addSeparator();
    mnugakusyu = ui::add_item(menu, QStringLiteral("学習をする"), QStringLiteral("mnugakusyu"));
    menu->addSeparator();
    mnuowari = ui::add_item(menu, QStringLiteral("おわり"), QStringLiteral("mnuowari"));

    body = new ui::Picture(this, QStringLiteral("body"));
    body->set_back_color(0x00FFFFC0);
    body->setFixedSize(456, 226);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu_bar);
    layout->addWidget(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Option1 = option(body, QStringLiteral("Option1"), QStringLiteral("みんなで学習する"),
                     QStringLiteral("いろいろな人が自由にするとき"));
    Option1->setGeometry(16, 8, 137, 33);
    Option2 = option(body, QStringLiteral("Option2"), QStringLiteral("学習者をえらぶ"),
                     QStringLiteral("自分だけの学習の記録をつけるとき"));
    Option2->setGeometry(160, 8, 137, 33);
    Option3 = option(body, QStringLiteral("Option3"), QStringLiteral("新しい学習者"),
                     QStringLiteral("学習者が新しくなるとき"));
    Option3->setGeometry(304, 8, 137, 33);

    cmddel = new ui::CommandButton(body, QStringLiteral("cmddel"), QStringLiteral("学習者を消す"));
    cmddel->set_back_color(0x00FF00FF);
    cmddel->setToolTip(QStringLiteral("学習者を消します。"));
    cmddel->setFont(ui::make_font(ui::mincho, 12));
    cmddel->setGeometry(304, 48, 137, 33);

    Text1 = new QLineEdit(body);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(ui::make_font(ui::mincho, 15.75));
    Text1->setGeometry(16, 48, 217, 33);
    ui::hold_cp932_forms(Text1);
    Text1->hide();

    List1 = new QListWidget(body);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(ui::make_font(ui::mincho, 15.75));
    List1->setGeometry(32, 88, 169, 130);
    List1->hide();

    Command2 = new ui::CommandButton(body, QStringLiteral("Command2"), QStringLiteral("決定"));
    Command2->set_back_color(0x0000FF00);
    Command2->setToolTip(QStringLiteral("学習を始めます。"));
    Command2->setFont(ui::make_font(ui::mincho, 20.25, true));
    Command2->setGeometry(264, 104, 153, 105);

    connect(Option1, &QPushButton::clicked, this, &frmsiyousya::Option1_Click);
    connect(Option2, &QPushButton::clicked, this, &frmsiyousya::Option2_Click);
    connect(Option3, &QPushButton::clicked, this, &frmsiyousya::Option3_Click);
    connect(Text1, &QLineEdit::textChanged, this, &frmsiyousya::Text1_Change);
    connect(List1, &QListWidget::currentRowChanged, this, &frmsiyousya::List1_Click);
    // A click on the name already selected selects it again.
    connect(List1, &QListWidget::itemClicked, this, &frmsiyousya::List1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmsiyousya::Command2_Click);
    connect(cmddel, &QPushButton::clicked, this, &frmsiyousya::cmddel_Click);
    connect(mnuzenbu, &QAction::triggered, this, &frmsiyousya::mnuzenbu_Click);
    connect(mnugakusyu, &QAction::triggered, this, &frmsiyousya::decide_learner);
    // Ending the program here does not go through decide_learner or accept.
    connect(mnuowari, &QAction::triggered, this, [this] { m_app.end_program(); });
    ui::let_menu_shortcuts_win(this);

    open_roster();
}

// The roster counts as unreadable for any file trouble. A backup is kept when an existing file
// read uncleanly or held names that read_roster could not take cleanly.
frmsiyousya::Roster frmsiyousya::read_roster_file() const
{
    Roster roster;
    roster.file = ui::read_text_file(m_app.records_file(roster_file_name), ui::Utf8::recognised);
    const RosterRead read = read_roster(ui::mend_unreadable(roster.file.text));
    roster.names = read.names;
    roster.unreadable = roster.file.trouble != ui::FileTrouble::none;
    roster.keep_backup = roster.file.exists && (!roster.file.clean || !read.clean);
    return roster;
}

void frmsiyousya::open_roster()
{
    adjustSize();
    ui::centre_on_display(this);
    m_app.enter_program_folder();

    const Roster roster = read_roster_file();
    // The names as read are shown even when the roster is unreadable, and they may be empty then.
    List1->addItems(roster.names);
    // An empty list over a roster that could not be read is no empty roster: the teacher hears so
    // before adding names that would be saved over it.
    if (roster.unreadable) {
        m_app.messages().ok(unreadable_file_message(roster_file_kind, roster_file_name, roster.file.trouble) +
                                QStringLiteral("\rこのままでは、学習者をふやしたり消したりできません。"),
                            failed_title);
    } else if (roster.file.utf8) {
        m_app.messages().ok(utf8_file_message(roster_file_kind, roster_file_name), failed_title);
    }

    // The dialog always starts as everyone together and switches to choosing when there are names.
    // With no names, there is nothing to choose or delete, so those controls are hidden.
    Option1->setChecked(true);
    Option1_Click();
    AppState& state = m_app.state();
    state.personal_records = vb_false;
    state.learner_name.clear();
    m_mode = RosterMode::everyone;
    if (List1->count() > 0) {
        state.personal_records = vb_true;
        Option2->setChecked(true);
        Option2_Click();
        m_mode = RosterMode::choose;
        List1->setCurrentRow(0);
    } else {
        Option2->hide();
        cmddel->hide();
        mnuzenbu->setEnabled(false);
        state.personal_records = vb_false;
    }
}

// These are the list's texts in order, which can lag behind the file when other machines change
// it.
QStringList frmsiyousya::names() const
{
    QStringList result;
    for (int i = 0; i < List1->count(); ++i) {
        result << List1->item(i)->text();
    }
    return result;
}

// Deleting needs a chosen name, and this mode shows no list.
void frmsiyousya::Option1_Click()
{
    AppState& state = m_app.state();
    state.personal_records = vb_false;
    state.learner_name.clear();
    m_mode = RosterMode::everyone;
    Command2->setEnabled(true);
    cmddel->setEnabled(false);
    Text1->hide();
    List1->hide();
}

// With an empty list nothing is shown and the state of Command2 is left as it was.
void frmsiyousya::Option2_Click()
{
    m_app.state().personal_records = vb_true;
    m_mode = RosterMode::choose;
    Text1->hide();
    if (List1->count() > 0) {
        List1->show();
        List1->setCurrentRow(0);
        Command2->setEnabled(true);
        // Selecting the row that was already current changes nothing in the list, but it is a selection.
        List1_Click();
    }
}

// Deciding stays disabled until the text box changes.
void frmsiyousya::Option3_Click()
{
    m_app.state().personal_records = vb_true;
    m_mode = RosterMode::new_learner;
    Command2->setEnabled(false);
    cmddel->setEnabled(false);
    Text1->show();
    Text1->setFocus();
}

void frmsiyousya::Text1_Change()
{
    // This runs on every change of the text, clearing included.
    Command2->setEnabled(true);
    mnugakusyu->setEnabled(true);
}

void frmsiyousya::List1_Click()
{
    // No current row, as after the list is cleared, leaves the buttons as they were.
    if (List1->currentRow() < 0) {
        return;
    }
    Command2->setEnabled(true);
    mnugakusyu->setEnabled(true);
    cmddel->setEnabled(true);
}

void frmsiyousya::Command2_Click()
{
    decide_learner();
}

void frmsiyousya::cmddel_Click()
{
    delete_learner();
}

void frmsiyousya::mnuzenbu_Click()
{
    delete_all_learners();
}

// The box is cleared before Command2 is disabled, because clearing fires Text1_Change, which would
// enable it again.
void frmsiyousya::refuse(const QString& message)
{
    m_app.messages().ok(message, refused_title);
    Text1->clear();
    Text1->setFocus();
    Command2->setEnabled(false);
    m_app.state().learner_name.clear();
}

QString frmsiyousya::write_roster_file(const Roster& roster, const QStringList& names)
{
    // An unreadable roster is never overwritten, since its real names are unknown.
    if (roster.unreadable) {
        return refused_save_message(roster_file_kind, roster_file_name);
    }
    return replace_records_file(m_app.records_folder(), roster_file_name, write_roster(names), roster.keep_backup,
                                {.backup_failed = failed_backup, .save_failed = failed_save});
}

void frmsiyousya::decide_learner()
{
    AppState& state = m_app.state();
    switch (m_mode) {
    // The name stays empty, so apply_close_rule switches personal_records off when the dialog
    // finishes.
    case RosterMode::everyone:
        state.learner_name.clear();
        break;
    case RosterMode::choose: {
        const QString name = List1->currentItem() != nullptr ? List1->currentItem()->text() : QString();
        if (name.isEmpty()) {
            return;
        }
        // A name in the file that gives no record file is refused and the state is left unchanged.
        if (!learner_record_file(name)) {
            m_app.messages().ok(unusable_name, refused_title);
            return;
        }
        state.learner_name = name;
        break;
    }
    case RosterMode::new_learner: {
        if (Text1->text().isEmpty()) {
            return;
        }
        // The name is normalized before every check and saved in that form.
        const QString name = normalize_learner_name(Text1->text());
        if (const auto problem = learner_name_problem(name)) {
            refuse(*problem);
            return;
        }
        // Names that differ only in letter case would share one record file on a shared drive.
        const QStringList roster = names();
        // This first check runs against the list shown here. The same check runs again against the
        // file under the lock.
        if (std::any_of(roster.begin(), roster.end(),
                        [&](const QString& other) { return same_record_file(name, other); })) {
            refuse(QStringLiteral("同じ名前はだめです。"));
            return;
        }
        m_app.enter_program_folder();
        // Nothing is written unless the roster can be saved: it goes first, and a record file that
        // already stands under the name is that learner's grades, which stay as they are. The roster
        // is read again under the records lock, so that a learner another machine added meanwhile
        // stays, and is not added twice.
        const QString file = personal_record_file(name);
        QString problem;
        bool taken = false;
        {
            const RecordsLock lock(m_app.records_folder(), lock_timing(m_app.clock()));
            const Roster now = read_roster_file();
            // Links are refused when the record file is probed, so a link standing at that place
            // counts as trouble.
            const ui::FileProbe record = ui::probe_file(m_app.records_file(file), ui::Links::refused);
            if (!lock.held()) {
                problem = lock_problem_message(lock.state(), m_app.records_folder());
            } else if (std::any_of(now.names.begin(), now.names.end(),
                                   [&](const QString& other) { return same_record_file(name, other); })) {
                taken = true;
            } else if (!now.unreadable && record.trouble != ui::FileTrouble::none) {
                problem = unreadable_file_message(record_file_kind, file, record.trouble) +
                          QStringLiteral("\rこの名前では、学習者をふやせません。");
            } else {
                // The name goes at the end of the roster as it stands now.
                problem = write_roster_file(now, now.names + QStringList{name});
                if (problem.isEmpty() && !record.exists) {
                    // Where this fails the learner still has a book: a missing record file reads as
                    // one with no rows and is made by its first save.
                    ui::create_text_file(m_app.records_file(file), empty_record_file_text());
                }
            }
        }
        if (taken) {
            refuse(QStringLiteral("同じ名前はだめです。"));
            return;
        }
        if (!problem.isEmpty()) {
            m_app.messages().ok(problem, failed_title);
            return;
        }
        // The list gains the name only after the roster has been saved.
        List1->addItem(name);
        state.learner_name = name;
        break;
    }
    }
    // Accepting leads through done, and with it through apply_close_rule.
    accept();
}

void frmsiyousya::delete_learner()
{
    m_app.enter_program_folder();
    const int row = List1->currentRow();
    if (row < 0) {
        return;
    }
    // With no current row there is nothing to delete, and the question is not asked.
    if (!m_app.messages().yes_no(QStringLiteral("消していいですか。"), QStringLiteral("学習者の削除"))) {
        return;
    }
    const QString name = List1->item(row)->text();
    QString problem;
    {
        // The name leaves the roster as it stands now: names that another machine added stay.
        const RecordsLock lock(m_app.records_folder(), lock_timing(m_app.clock()));
        const Roster now = read_roster_file();
        if (!lock.held()) {
            problem = lock_problem_message(lock.state(), m_app.records_folder());
        } else {
            QStringList remaining = now.names;
            // removeOne drops only the first copy of the name. A copy that remains keeps the
            // record file, as remove_record_file sees it in remaining. A name already gone from
            // the file leaves it unchanged, and it is still written.
            remaining.removeOne(name);
            // The roster is written first: if that fails, nothing is lost.
            problem = write_roster_file(now, remaining);
            if (problem.isEmpty()) {
                // The record file goes only after the roster save worked.
                remove_record_file(name, remaining);
            }
        }
    }
    if (!problem.isEmpty()) {
        m_app.messages().ok(problem, failed_title);
        return;
    }
    // The row leaves the list only after success, and the selection moves to the last row.
    delete List1->takeItem(row);
    if (List1->count() == 0) {
        List1->hide();
        Option1->setChecked(true);
        Option1_Click();
        Option2->hide();
    } else {
        List1->setCurrentRow(List1->count() - 1);
    }
}

void frmsiyousya::delete_all_learners()
{
    m_app.enter_program_folder();
    if (!m_app.messages().yes_no(QStringLiteral("消していいですか。"), QStringLiteral("学習者をすべて削除"))) {
        return;
    }
    QString problem;
    {
        const RecordsLock lock(m_app.records_folder(), lock_timing(m_app.clock()));
        const Roster now = read_roster_file();
        if (!lock.held()) {
            problem = lock_problem_message(lock.state(), m_app.records_folder());
        } else {
            problem = write_roster_file(now, {});
            if (problem.isEmpty()) {
                // Names from both the file and this list lose their record files, which covers
                // learners added elsewhere and ones known only here. The remaining set is empty,
                // so no file is kept.
                for (const QString& name : now.names + names()) {
                    remove_record_file(name, {});
                }
            }
        }
    }
    if (!problem.isEmpty()) {
        m_app.messages().ok(problem, failed_title);
        return;
    }
    List1->clear();
    List1->hide();
    Option1->setChecked(true);
    Option1_Click();
    Option2->hide();
    mnuzenbu->setEnabled(false);
}

void frmsiyousya::remove_record_file(const QString& name, const QStringList& remaining)
{
    // A name that makes no record file has nothing to remove.
    const std::optional<QString> file = learner_record_file(name);
    if (!file) {
        return;
    }
    // A name kept twice in the file (or in two letter cases) still owns the file it shares.
    if (std::any_of(remaining.begin(), remaining.end(),
                    [&](const QString& other) { return same_record_file(name, other); })) {
        return;
    }
    QFile::remove(m_app.records_file(*file));
}

// Without a learner name, records go to the shared file.
void frmsiyousya::apply_close_rule()
{
    AppState& state = m_app.state();
    if (state.learner_name.isEmpty()) {
        state.personal_records = vb_false;
    }
}

void frmsiyousya::closeEvent(QCloseEvent* event)
{
    apply_close_rule();
    QDialog::closeEvent(event);
}

// accept and reject reach done without a close event, so the rule is applied here as well as in
// closeEvent.
void frmsiyousya::done(int result)
{
    apply_close_rule();
    QDialog::done(result);
}
