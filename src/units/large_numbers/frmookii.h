#pragma once

#include "drill/drill_frame.h"
#include "large_numbers_model.h"
#include "ui/screen_window.h"
#include "ui/widgets.h"

#include <array>

class App;

// The drill screen of large numbers: a mode choice over the whole screen, then the question, the
// answer being built, the keypad of the chosen mode (full-width digits, or the kanji of a reading)
// and, after each check, a blinking picture of the verdict.
class frmookii : public ui::Screen {
    Q_OBJECT
public:
    // Built inside `parent`, the program's window, as a plain widget; without one, a window of its own.
    explicit frmookii(App& app, QWidget* parent = nullptr);
    ~frmookii() override;

    static constexpr int kanji_key_count = 15;
    // The kanji keypad's 億 and 兆, which no reading of this unit uses: always hidden.
    static constexpr int oku_key = 9;
    static constexpr int cho_key = 14;

    ui::Label* lblkai = nullptr;
    ui::Label* lblmondai = nullptr;
    ui::Label* lblkotae = nullptr;
    ui::Picture* picsuji = nullptr;
    ui::Picture* pickanji = nullptr;
    ui::Picture* imgkekka = nullptr;
    ui::Picture* imgdekita = nullptr;
    ui::Picture* imgganba = nullptr;
    ui::Picture* pichajime = nullptr;
    ui::Label* lblsetumei = nullptr;
    ui::Label* lblyomi = nullptr;
    ui::Label* lblkaki = nullptr;
    std::array<ui::CommandButton*, 10> lbl1{};
    ui::CommandButton* lblnaosi = nullptr;
    ui::CommandButton* lblnaosi12 = nullptr;
    ui::CommandButton* lbltasikame = nullptr;
    std::array<ui::CommandButton*, kanji_key_count> lbl2{};
    ui::CommandButton* lblnaosi2 = nullptr;
    ui::CommandButton* lblnaosi22 = nullptr;
    ui::CommandButton* lbltasikame2 = nullptr;

    void lblyomi_Click();
    void lblkaki_Click();
    void lbl1_Click(int index);
    void lbl2_Click(int index);
    void lblnaosi_Click();
    void lblnaosi12_Click();
    void lbltasikame_Click();
    void lblnaosi2_Click();
    void lblnaosi22_Click();
    void lbltasikame2_Click();
    void Timer1_Timer();

    DrillFrame& frame() { return m_frame; }
    ui::Picture* central() const { return m_frame.central(); }
    const LargeNumbersDrill& model() const { return m_model; }
    Ticker& timer1() { return m_timer1; }
    // The side of one keypad cell in the current layout.
    int key_cell() const { return m_key_cell; }

    // Lays the elements out in an area whose height is the scale height of the table.
    void apply_layout(QSize area);

private:
    void choose_mode(NumberMode mode);
    void press_key(const QString& text);
    void clear_answer();
    void undo_key();
    void check();
    void show_texts();
    void show_verdict();
    bool after_pause();

    App& m_app;
    DrillFrame m_frame;
    LargeNumbersDrill m_model;
    Ticker& m_timer1;
    // The font factor of the question and answer fields: larger over the mode choice.
    double m_field_factor = 40;
    int m_key_cell = 0;
};
