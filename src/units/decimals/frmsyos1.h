#pragma once

#include "decimals_model.h"
#include "drill/drill_frame.h"
#include "drill/notebook_pad.h"
#include "ui/panels.h"
#include "ui/screen_window.h"
#include "ui/widgets.h"

#include <array>

class App;

// The drill screen of decimal sums and differences. The row form shows the problem in a row with
// the answer written left to right under it; "ひっ算の形にする" lays the column form over the whole
// screen, where the answer is written from the right and the pupil can draw. Each check shows a
// short animation that ends on ○ or ×, with the running score above it.
class frmsyos1 : public ui::Screen {
    Q_OBJECT
public:
    // Built inside `parent`, the program's window, as a plain widget; without one, a window of its own.
    explicit frmsyos1(App& app, QWidget* parent = nullptr);
    ~frmsyos1() override;

    // 0 . 1 2 3 4 5 6 7 8 9: the point is the key of index 1.
    static constexpr int key_count = 11;
    static const std::array<char, key_count> key_characters;

    // The row form, on the screen's inner area.
    ui::Picture* picmain = nullptr;
    ui::Label* lblkai = nullptr;
    ui::Label* lblmon1 = nullptr;
    ui::Label* lblkeisan = nullptr;
    ui::Label* lblmon2 = nullptr;
    ui::Label* lblkotae = nullptr;
    ui::Label* lblhissan = nullptr;
    std::array<ui::Label*, key_count> lbl1{};
    ui::Label* lblnaosi = nullptr;
    ui::Label* lbltasikame = nullptr;
    ui::Label* lblten = nullptr;
    ui::Picture* imgmain = nullptr;
    // Never shown: the two frames of the feedback, the two marks, and the mark of the check running.
    ui::Picture* imgmaru = nullptr;
    ui::Picture* imgbatu = nullptr;
    std::array<ui::Picture*, 3> img{};

    // The column form, which covers the row form while it is open.
    NotebookPad* pichissan = nullptr;
    ui::Label* lblmon11 = nullptr;
    ui::Label* lblha2 = nullptr;
    ui::Label* lblmon21 = nullptr;
    ui::Rule* Line1 = nullptr;
    ui::Label* lblkotae2 = nullptr;
    std::array<ui::CommandButton*, key_count> lbl2{};
    ui::CommandButton* lblnaosi2 = nullptr;
    ui::CommandButton* lblkakidasu = nullptr;

    QAction* mnukakikata = nullptr;
    NotebookMenu mnunote;
    QAction* mnutukau = nullptr;
    QAction* mnutukawanai = nullptr;

    void lbl1_Click(int index);
    void lblnaosi_Click();
    void lbltasikame_Click();
    void lblhissan_Click();
    void lbl2_Click(int index);
    void lblnaosi2_Click();
    void lblkakidasu_Click();
    void Timer1_Timer();
    void mnukakikata_Click();
    void mnutukau_Click();
    void mnutukawanai_Click();

    DrillFrame& frame() { return m_frame; }
    const DecimalsDrill& model() const { return m_model; }
    Ticker& timer1() { return m_timer1; }

    // Lays the elements out in an area whose height is the scale height of the tables.
    void apply_layout(QSize area);

protected:
    // The number boxes of the column form take the mouse: no stroke starts on them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_problem_when_ready();
    void Form_Activate();
    void press_key(char key);
    void clear_answer();
    void open_column_form();
    void check();
    void show_verdict(CheckOutcome outcome);
    bool after_pause();
    void end_feedback();
    void show_problem();
    void show_answers();
    void show_column_form();
    void set_number_boxes(bool on);

    App& m_app;
    DrillFrame m_frame;
    DecimalsDrill m_model;
    Ticker& m_timer1;
    // The mark stays a second after the last frame.
    CheckPause& m_feedback_hold;
    // A next problem waits for the mark's hold to end before it shows.
    bool m_problem_due = false;
};
