#pragma once

#include "column_multiplication_model.h"
#include "drill/drill_frame.h"
#include "drill/notebook_pad.h"
#include "ui/panels.h"
#include "ui/screen_window.h"
#include "ui/widgets.h"

#include <array>

class App;
class QMenu;

// The drill screen of column multiplication. A choice panel of four kinds first; then the problem
// panel, on which the problem stands in columns over its answer cells and which is at the same time
// a notebook the pupil draws on round the numbers; beside it the keypad, a picture and the big
// ○/× mark. The writing cell blinks and moves on at the tick after its digit; only the last row of
// the working is judged. This screen takes no keys from the keyboard at all.
class frm3kakeh : public ui::Screen {
    Q_OBJECT
public:
    // Built inside `parent`, the program's window, as a plain widget; without one, a window of its own.
    explicit frm3kakeh(App& app, QWidget* parent = nullptr);
    ~frm3kakeh() override;

    static constexpr int place_count = digit_place::count;
    static constexpr int cell_count = answer_cell_count;

    // The problem panel, a drawing surface under everything placed on it.
    NotebookPad* pickakeh = nullptr;
    ui::Label* lblkai = nullptr;
    ui::Label* lbltokuten = nullptr;
    std::array<ui::Label*, place_count> lblmon{};
    ui::Label* lblkakeru = nullptr;
    ui::Rule* Line1 = nullptr;
    std::array<ui::Label*, cell_count> lblkotae{};
    ui::Rule* Line2 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::Label* Label4 = nullptr;

    // Beside the problem panel.
    ui::Picture* picsuji = nullptr;
    std::array<ui::CommandButton*, 10> lbl1{};
    ui::CommandButton* lbltasikame = nullptr;
    ui::Picture* Image1 = nullptr;
    ui::Label* lblseikai = nullptr;

    // The choice panel, over everything else while it shows.
    ui::Picture* pichajime = nullptr;
    ui::Label* lblsetumei = nullptr;
    ui::Picture* pic3nen = nullptr;
    ui::Picture* pic4nen = nullptr;
    ui::Label* lbl3nen = nullptr;
    std::array<ui::Label*, 4> lbl3{};

    QMenu* mnutukaikata = nullptr;
    QAction* mnukotae = nullptr;
    NotebookMenu mnunoto;
    QAction* mnusetumei = nullptr;

    void lbl3_Click(int index);
    void lbl1_Click(int index);
    void lblkotae_Click(int index);
    void lbltasikame_Click();
    void Timer1_Timer();
    void mnukakezan_Click();
    void mnukotae_Click();
    void mnusetumei_Click();

    DrillFrame& frame() { return m_frame; }
    ui::Picture* central() const { return m_frame.central(); }
    const ColumnMultiplicationDrill& model() const { return m_model; }
    Ticker& timer1() { return m_timer1; }

    // Lays the elements out in an area whose height is the scale height of the tables.
    void apply_layout(QSize area);

private:
    QString spoken_cells() const;
    void show_kind();
    void show_problem();
    void show_cell(int index);
    void show_cells();
    void show_verdict(CheckOutcome outcome);
    bool after_pause();
    void place_line2();
    void run_timer1();

    DrillFrame m_frame;
    ColumnMultiplicationDrill m_model;
    Ticker& m_timer1;
    // The layout unit u of the last layout, for the rule whose length depends on the kind.
    double m_unit = 0;
};
