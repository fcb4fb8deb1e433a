#pragma once

#include "ui/screen_window.h"
#include "ui/widgets.h"

class App;
class QAction;
class QListWidget;
namespace ui {
class KeyPreview;
}

// The title screen: the unit list, the sound choice, the grade-book switch, and the way into the
// learner roster and the grade record book. Created anew each time it is shown.
class frmhyosi : public ui::Screen {
    Q_OBJECT
public:
    // Built inside `parent`, the program's window, as a plain widget; without one, a window of its own.
    explicit frmhyosi(App& app, QWidget* parent = nullptr);

    static const QString caption;
    static const QString credit_text;

    // Screen elements, named as the screen names them.
    ui::Picture* central = nullptr;
    ui::Label* lbl1 = nullptr;
    QListWidget* List1 = nullptr;
    ui::Picture* imghyosi = nullptr;
    ui::Picture* picerabu = nullptr;
    ui::OptionButton* op1 = nullptr;
    ui::OptionButton* op2 = nullptr;
    ui::CommandButton* cmdgakusyusya = nullptr;
    ui::CommandButton* cmdok = nullptr;
    ui::CommandButton* cmdseiseki = nullptr;
    ui::Picture* Image1 = nullptr;
    QAction* mnuowaru = nullptr;
    QAction* mnusiyou = nullptr;
    QAction* mnusiyousinai = nullptr;

    void List1_Click();
    void List1_DblClick();
    void cmdok_Click();
    void op1_Click();
    void op2_Click();
    void cmdgakusyusya_Click();
    void cmdseiseki_Click();
    void mnusiyou_Click();
    void mnusiyousinai_Click();
    void mnuowaru_Click();

    void start_unit();
    void enable_grade_book();
    void disable_grade_book();
    // Feeds the hidden credit word with one key; returns true when the credit box was shown.
    bool credit_key(int key);
    const QString& credit_buffer() const { return m_credit; }

    // Places every element from the inner height: u = SH / 569, halves rounded to even.
    void apply_layout(QSize inner);

private:
    void build_menus();
    void show_grade_book_state();
    // Saves the grade-book choice; says so when the store cannot keep it.
    void keep_grade_book_choice();
    bool Form_KeyDown(QKeyEvent* event);

    App& m_app;
    QString m_credit;
    ui::KeyPreview* m_keys = nullptr;
};
