#pragma once

#include "division_model.h"
#include "drill/drill_frame.h"
#include "ui/panels.h"
#include "ui/screen_window.h"
#include "ui/widgets.h"

#include <array>

class App;
class QLineEdit;
class QPushButton;

// The drill screen of division facts: one problem in large type, a row of ten progress marks, a
// one-row keypad with "なおす" and "た し か め", and at the end of the round the small box that asks
// for the number hidden in three of the marks.
class frmkeisan : public ui::Screen {
    Q_OBJECT
public:
    // Built inside `parent`, the program's window, as a plain widget; without one, a window of its own.
    explicit frmkeisan(App& app, QWidget* parent = nullptr);
    ~frmkeisan() override;

    // Typing into the number box stops at this many characters; the keypad is not held to it.
    static constexpr int pass_length = 3;

    ui::Label* lblmon1 = nullptr;
    ui::Label* lblkakeru = nullptr;
    ui::Label* lblmon2 = nullptr;
    ui::Label* lblha = nullptr;
    ui::Label* lblkotae = nullptr;
    ui::Label* lbltokuten = nullptr;
    std::array<ui::Label*, DrillRound::length> lblten{};
    std::array<ui::CommandButton*, 10> lbl1{};
    ui::CommandButton* lblnaosi = nullptr;
    ui::CommandButton* lbltasikame = nullptr;
    ui::Picture* picpassward = nullptr;
    ui::Label* Label1 = nullptr;
    QLineEdit* txtpass = nullptr;
    QPushButton* CMDPASS = nullptr;
    ui::PrintPanel* picok = nullptr;

    void lbl1_Click(int index);
    void lblnaosi_Click();
    void lbltasikame_Click();
    void txtpass_Change(const QString& text);
    void CMDPASS_Click();
    void mnuitido_Click();

    DrillFrame& frame() { return m_frame; }
    ui::Picture* central() const { return m_frame.central(); }
    const DivisionDrill& model() const { return m_model; }

    // Lays the elements out in an area whose height is the scale height of the table.
    void apply_layout(QSize area);

private:
    void Form_Activate();
    bool key_reaches_number_box(DrillFrame::Key key) const;
    QString spoken_verdict(CheckOutcome outcome) const;
    void show_round();
    void show_answer();
    void show_number_text();
    void show_number_question();

    DrillFrame m_frame;
    DivisionDrill m_model;
};
