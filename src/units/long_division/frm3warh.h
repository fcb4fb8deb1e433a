#pragma once

#include "drill/drill_frame.h"
#include "long_division_model.h"
#include "ui/panels.h"
#include "ui/screen_window.h"
#include "ui/widgets.h"

#include <array>

class App;

// The drill screen of long division: a choice panel of four kinds on two sides, then the division
// written out in cells over the problem panel, a keypad with "すすめる" and either "たしかめ" (the
// pupil computes) or one step button at a time (the computer writes the working).
class frm3warh : public ui::Screen {
    Q_OBJECT
public:
    // Built inside `parent`, the program's window, as a plain widget; without one, a window of its own.
    explicit frm3warh(App& app, QWidget* parent = nullptr);
    ~frm3warh() override;

    ui::Picture* picsetumei = nullptr;
    ui::PrintPanel* picten = nullptr;
    ui::Picture* pichissan = nullptr;
    ui::Picture* picsuji = nullptr;
    ui::Picture* pichajime = nullptr;
    ui::Label* Label2 = nullptr;

    ui::Label* lblkai = nullptr;
    std::array<ui::Label*, 6> lblmon{};
    std::array<ui::Label*, quotient_cell_count> lblkotae{};
    std::array<ui::Label*, work_cell_count> lbl{};
    // Line1 the bracket, Line2 the rule over the dividend, Line3..Line6 rules 1, 3, 5 and 7.
    ui::Rule* Line1 = nullptr;
    ui::Rule* Line2 = nullptr;
    ui::Rule* Line3 = nullptr;
    ui::Rule* Line4 = nullptr;
    ui::Rule* Line5 = nullptr;
    ui::Rule* Line6 = nullptr;

    ui::Label* lblsetumei = nullptr;
    ui::Picture* picjibun = nullptr;
    ui::Picture* piccon = nullptr;
    ui::Label* lbljibun = nullptr;
    ui::Label* lblcon = nullptr;
    std::array<ui::Label*, long_division_kind_count> lblj{};
    std::array<ui::Label*, long_division_kind_count> lblc{};

    std::array<ui::CommandButton*, 10> lbl1{};
    ui::CommandButton* lblsusumeru = nullptr;
    ui::CommandButton* lbltasikame = nullptr;
    std::array<ui::CommandButton*, 4> lblctasikame{};

    QMenu* mnuyarikata = nullptr;
    QAction* mnukotae = nullptr;

    void lblj_Click(int index);
    void lblc_Click(int index);
    void lbl1_Click(int index);
    void lblkotae_Click(int index);
    void lbl_Click(int index);
    void lblsusumeru_Click();
    void lbltasikame_Click();
    void lblctasikame_Click(int index);
    void Timer1_Timer();
    void mnuwarizan_Click();
    void mnukotae_Click();

    DrillFrame& frame() { return m_frame; }
    ui::Picture* central() const { return m_frame.central(); }
    const LongDivisionDrill& model() const { return m_model; }
    Ticker& timer1() { return m_timer1; }
    // The cell size of the problem panel and its quarter, as last laid out.
    int cell_size() const { return m_s; }
    int cell_quarter() const { return m_t; }

    // Lays the elements out in an area whose height is the scale height of the tables.
    void apply_layout(QSize area);

private:
    std::array<ui::Rule*, 4> product_lines() const { return {Line3, Line4, Line5, Line6}; }
    void choose(LongDivisionMode mode);
    void place_rules();
    // Shows the model's page: texts, open cells and their frames, places, rules and the buttons.
    void show_sheet();
    void show_cells();
    void show_verdict();
    bool after_pause();

    DrillFrame m_frame;
    LongDivisionDrill m_model;
    Ticker& m_timer1;
    ui::Picture* m_fruit = nullptr;
    int m_s = 0;
    int m_t = 0;
};
