#pragma once

#include "ui/accessibility.h"
#include "ui/screen_window.h"
#include "ui/widgets.h"

#include <QPointer>

class App;
class frmkekka;

// The score screen that closes every round: the score, and four ways on.
class frmtokuten : public ui::Screen {
    Q_OBJECT
public:
    // Built inside `parent`, the program's window, as a plain widget; without one, a window of its own.
    explicit frmtokuten(App& app, QWidget* parent = nullptr);

    static const QString caption;

    ui::Picture* central = nullptr;
    // Takes the focus when the screen opens, so that a screen reader says the score at once.
    ui::Reading* reading = nullptr;
    ui::Label* Label1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::CommandButton* cmdkekka = nullptr;
    ui::CommandButton* Command1 = nullptr;
    ui::CommandButton* Command2 = nullptr;
    ui::CommandButton* Command3 = nullptr;

    void cmdkekka_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    void apply_layout(QSize inner);
    // The heading as written, without the line breaks that make it fit.
    QString heading() const;

    // The grade record book loaded for this round, while it is loaded.
    frmkekka* grade_book() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows the heading whole: on one line or two, and in a smaller font where a name needs it.
    void fit_heading(int points);

    App& m_app;
    // The heading's first phrase: the learner's name and "さんの", or "あなたの".
    QString m_heading_name;
    QPointer<frmkekka> m_book;
};
