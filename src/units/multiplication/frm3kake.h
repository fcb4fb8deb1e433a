#pragma once

#include "drill/check_pause.h"
#include "drill/drill_menu.h"
#include "drill/notebook_pad.h"
#include "multiplication_model.h"
#include "ui/widgets.h"

#include <QMainWindow>

#include <array>
#include <memory>

class App;
namespace ui {
class Timer;
}

// The drill screen of multiplication facts: one problem in a row, ten digit keys, "なおす" and
// "た し か め", the running score, a short animation after each right answer, and the notebook.
class frm3kake : public QMainWindow {
    Q_OBJECT
public:
    explicit frm3kake(App& app);
    ~frm3kake() override;

    static const QString own_title;
    static const QString caption_word;
    static constexpr int frame_count = 5;

    ui::Picture* central = nullptr;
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
    DrillMenu mnuerabu;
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

    const MultiplicationDrill& model() const { return m_model; }
    ui::Timer& timer1() { return *m_timer1; }
    int animation_frame() const { return m_frame; }

    void apply_layout(QSize inner);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Activate();
    bool Form_KeyPress(QKeyEvent* event);
    void show_problem();
    void show_answer();
    void show_score_text();
    void after_pause();
    void stop_everything();
    void show_pad(bool shown);

    App& m_app;
    MultiplicationDrill m_model;
    CheckPause m_pause;
    std::unique_ptr<ui::Timer> m_timer1;
    int m_frame = 0;
    bool m_activated = false;
    // Whether the pupil has the notebook out; it is hidden for the length of a check regardless.
    bool m_pad_wanted = false;
};
