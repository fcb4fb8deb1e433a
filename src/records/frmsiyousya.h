#pragma once

#include "ui/text_file.h"

#include "ui/widgets.h"

#include <QDialog>
#include <QStringList>

class App;
class QAction;
class QLineEdit;
class QListWidget;
class QMenuBar;

// The learner roster: everybody shares one grade record file, or a learner from the roster keeps
// their own, or a new learner is added. A small modal dialog over the title screen.
class frmsiyousya : public QDialog {
    Q_OBJECT
public:
    enum class RosterMode { everyone = 0, choose = 1, new_learner = 2 };

    frmsiyousya(App& app, QWidget* over);

    static const QString caption;

    QMenuBar* menu_bar = nullptr;
    ui::Picture* body = nullptr;
    ui::OptionButton* Option1 = nullptr;
    ui::OptionButton* Option2 = nullptr;
    ui::OptionButton* Option3 = nullptr;
    ui::CommandButton* cmddel = nullptr;
    QLineEdit* Text1 = nullptr;
    QListWidget* List1 = nullptr;
    ui::CommandButton* Command2 = nullptr;
    QAction* mnuzenbu = nullptr;
    QAction* mnugakusyu = nullptr;
    QAction* mnuowari = nullptr;

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Text1_Change();
    void List1_Click();
    void Command2_Click();
    void cmddel_Click();
    void mnuzenbu_Click();

    void decide_learner();
    void delete_learner();
    void delete_all_learners();

    RosterMode roster_mode() const { return m_mode; }
    QStringList names() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    // The roster file as it stands now.
    struct Roster {
        QStringList names;
        ui::TextRead file;
        bool unreadable = false;
        bool keep_backup = false;
    };

    void open_roster();
    Roster read_roster_file() const;
    // Replaces the roster file with `names`; the message for the teacher when it could not, else
    // empty. The caller holds the records lock.
    QString write_roster_file(const Roster& roster, const QStringList& names);
    void refuse(const QString& message);
    // Deletes a learner's record file, unless the name makes no file of its own or another name of
    // `remaining` shares the file.
    void remove_record_file(const QString& name, const QStringList& remaining);
    void apply_close_rule();

    App& m_app;
    RosterMode m_mode = RosterMode::everyone;
};
