#pragma once

#include "drill/drill_frame.h"
#include "drill/notebook_pad.h"
#include "multiplication_model.h"
#include "ui/screen_window.h"
#include "ui/widgets.h"

#include <array>

class App;

// The drill screen of multiplication facts: one problem in a row, ten digit keys, "なおす" and
// "た し か め", the running score, a short animation after each right answer, and the notebook.
class frm3kake : public ui::Screen {
    Q_OBJECT
public:
    // Built inside `parent`, the program's window, as a plain widget; without one, a window of its own.
    explicit frm3kake(App& app, QWidget* parent = nullptr);
    ~frm3kake() override;

    static constexpr int frame_count = 5;

    ui::Label* lblkai = nullptr;
    ui::Label* lblmon1 = nullptr;
    ui::Label* lblkakeru = nullptr;
    ui::Label* lblmon2 = nullptr;
    ui::Label* lblha = nullptr;
    ui::Label* lblkotae = nullptr;
    ui::Label* lbltokuten = nullptr;
    ui::Picture* imgmain = nullptr;
    std::array<ui::Picture*, frame_count> imgmovie{};
    NotebookPad* picsitagaki = nullptr;
    std::array<ui::CommandButton*, 10> lbl1{};
    ui::CommandButton* lblnaosi = nullptr;
    ui::CommandButton* lbltasikame = nullptr;
    NotebookMenu mnunote;
    QAction* mnudasu = nullptr;
    QAction* mnukakusu = nullptr;

    void lbl1_Click(int index);
    void lblnaosi_Click();
    void lbltasikame_Click();
    void Timer1_Timer();
    void mnuitido_Click();
    void mnudasu_Click();
    void mnukakusu_Click();

    DrillFrame& frame() { return m_frame; }
    ui::Picture* central() const { return m_frame.central(); }
    const MultiplicationDrill& model() const { return m_model; }
    Ticker& timer1() { return m_timer1; }
    int animation_frame() const { return m_frame_counter; }

    // Lays the elements out in an area whose height is the scale height of the table.
    void apply_layout(QSize area);

private:
    void Form_Activate();
    void show_problem();
    void show_answer();
    void show_score_text();
    void show_verdict(CheckOutcome outcome);
    bool after_pause();
    void show_pad_if_wanted();

    DrillFrame m_frame;
    MultiplicationDrill m_model;
    Ticker& m_timer1;
    int m_frame_counter = 0;
    // Whether the pupil has the notebook out; it is hidden for the length of a check regardless.
    bool m_pad_wanted = false;
};
