#include "frmkeisan.h"

#include "shell/app.h"
#include "ui/accessibility.h"
#include "ui/look.h"
#include "units/unit_context.h"

#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// The text colour of each progress mark: navy, then the palette colours 6 to 14.
constexpr std::array<std::uint32_t, DrillRound::length> mark_colors{
    0x00800000, 0x00008080, 0x00C0C0C0, 0x00808080, 0x00FF0000,
    0x0000FF00, 0x00FFFF00, 0x000000FF, 0x00FF00FF, 0x0000FFFF,
};
constexpr std::uint32_t mark_outline = 0x00404040;

constexpr std::uint32_t black = 0x00000000;
constexpr std::uint32_t red = 0x000000FF;
constexpr std::uint32_t blue = 0x00FF0000;

ui::Label* problem_label(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* label = new ui::Label(parent, name);
    label->setText(text);
    label->set_text_color(black);
    label->set_shrink_to_fit(true);
    return label;
}

} // namespace

frmkeisan::frmkeisan(App& app, QWidget* parent)
    : ui::Screen(parent), m_frame(this, drill_context(app), division_rules()),
      m_model(m_frame.context().random, m_frame.round(), app.state().divisor_min, app.state().divisor_max)
{
    ui::Picture* area = m_frame.central();
    area->set_back_color(0x00FFFFFF);
    area->set_background(QStringLiteral(":/art/division_background.svg"));

    lblmon1 = problem_label(area, QStringLiteral("lblmon1"));
    lblkakeru = problem_label(area, QStringLiteral("lblkakeru"), QStringLiteral("÷"));
    lblmon2 = problem_label(area, QStringLiteral("lblmon2"));
    lblha = problem_label(area, QStringLiteral("lblha"), QStringLiteral("="));
    lblkotae = problem_label(area, QStringLiteral("lblkotae"));
    lbltokuten = problem_label(area, QStringLiteral("lbltokuten"));
    lbltokuten->set_text_color(red);

    for (int j = 0; j < DrillRound::length; ++j) {
        auto* mark = new ui::Label(area, QStringLiteral("lblten_%1").arg(j));
        mark->set_text_color(mark_colors[static_cast<std::size_t>(j)]);
        // Silver, yellow and the other light colours would fade into the pale background: every
        // mark has a dark outline, so a won digit stands out in its own colour.
        mark->set_outline(mark_outline);
        mark->set_shrink_to_fit(true);
        lblten[static_cast<std::size_t>(j)] = mark;
    }

    lbl1 = ui::make_digit_keys(area, 0x0000FFFF, [this](int digit) { lbl1_Click(digit); });
    lblnaosi = new ui::CommandButton(area, QStringLiteral("lblnaosi"), QStringLiteral("なおす"));
    lblnaosi->set_back_color(0x00FF00FF);
    lbltasikame = new ui::CommandButton(area, QStringLiteral("lbltasikame"), QStringLiteral("た し か め"));
    lbltasikame->set_back_color(0x0000FF00);
    connect(lblnaosi, &QPushButton::clicked, this, &frmkeisan::lblnaosi_Click);
    connect(lbltasikame, &QPushButton::clicked, this, &frmkeisan::lbltasikame_Click);

    // The number box keeps its own small size in pixels on every display; made after the problem,
    // it lies over it.
    picpassward = new ui::Picture(area, QStringLiteral("picpassward"));
    picpassward->set_back_color(0x00FFFF00);
    picpassward->hide();
    Label1 = new ui::Label(picpassward, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("出てきた数字は。？"));
    Label1->set_text_color(red);
    Label1->setFont(ui::make_font(QString(), 13.5, true));
    Label1->set_shrink_to_fit(true);
    Label1->setGeometry(8, 16, 177, 25);
    txtpass = new QLineEdit(picpassward);
    txtpass->setObjectName(QStringLiteral("txtpass"));
    txtpass->setFont(ui::make_font(ui::gothic, 15.75));
    txtpass->setGeometry(56, 56, 73, 27);
    connect(txtpass, &QLineEdit::textEdited, this, &frmkeisan::txtpass_Change);
    CMDPASS = new QPushButton(QStringLiteral("OK"), picpassward);
    CMDPASS->setObjectName(QStringLiteral("CMDPASS"));
    CMDPASS->setFont(ui::make_font(ui::gothic, 9));
    CMDPASS->setGeometry(48, 88, 97, 33);
    CMDPASS->setDefault(true);
    connect(CMDPASS, &QPushButton::clicked, this, &frmkeisan::CMDPASS_Click);
    connect(txtpass, &QLineEdit::returnPressed, CMDPASS, &QPushButton::click);

    // Made last, the success picture covers everything.
    picok = new ui::PrintPanel(area, QStringLiteral("picok"));
    picok->set_background(QStringLiteral(":/art/division_ok.svg"));
    picok->hide();

    m_frame.set_restart([this] { mnuitido_Click(); });
    m_frame.set_keys({
        .digit = [this](int digit) { m_model.type_digit(digit); },
        .clear = [this] { m_model.type_backspace(); },
        .check = [this] { lbltasikame_Click(); },
        .show_answer = [this] { show_answer(); },
        .passes_on = [this](DrillFrame::Key key) { return key_reaches_number_box(key); },
    });
    txtpass->setAccessibleName(Label1->text());
    m_frame.set_speech({
        .problem =
            [this] {
                return ui::spoken(QString::fromStdString(m_model.dividend_text())) + QStringLiteral(" わる ") +
                       ui::spoken(QString::fromStdString(m_model.divisor_text())) + QStringLiteral(" は");
            },
        .answer = [this] { return ui::spoken(QString::fromStdString(m_model.answer_text())); },
        .verdict = [this](CheckOutcome outcome) { return spoken_verdict(outcome); },
    });
    m_frame.on_first_show([this] { Form_Activate(); });
    m_frame.checks().set_steps({
        .show_verdict = [this](CheckOutcome) { show_round(); },
        .after_guard = [this] { show_answer(); },
        .after_pause =
            [this] {
                const bool more = m_model.after_pause();
                show_round();
                if (more) {
                    m_frame.announce_problem();
                }
                return more;
            },
        .closing_step = [this] { show_number_question(); },
    });

    m_model.prepare_round();
    show_round();
    m_frame.set_layout([this](QSize size) { apply_layout(size); });
}

frmkeisan::~frmkeisan() = default;

void frmkeisan::apply_layout(QSize area)
{
    const int sh = area.height();
    const double h = std::floor(sh / 5.0);
    const double s = std::floor(h / 5.0);
    auto font = [sh](double factor, bool bold = false) {
        return ui::make_font(ui::gothic, ui::scaled_points(factor, sh), bold);
    };

    ui::place(lblmon1, 0.2 * s, 0.5 * h, 2 * h, 1.5 * h);
    lblmon1->setFont(font(120));
    ui::place(lblkakeru, 0.2 * s + 2 * h, 0.7 * h, 0.5 * h, 1.3 * h);
    lblkakeru->setFont(font(80));
    ui::place(lblmon2, 0.2 * s + 2.5 * h, 0.5 * h, 2 * h, 1.5 * h);
    lblmon2->setFont(font(120));
    ui::place(lblha, 0.2 * s + 4.5 * h, 0.7 * h, 0.5 * h, 1.3 * h);
    lblha->setFont(font(100));
    ui::place(lblkotae, 0.2 * s + 5 * h, 0.5 * h, 2 * h, 1.5 * h);
    lblkotae->setFont(font(120));
    ui::place(lbltokuten, 4 * h, 2.7 * h, 3 * h, h);
    QFont score_font = font(60, true);
    score_font.setItalic(true);
    lbltokuten->setFont(score_font);
    for (int j = 0; j < DrillRound::length; ++j) {
        ui::place(lblten[static_cast<std::size_t>(j)], 3 * s * (j + 1), 2.1 * h, 3 * s, 3 * s);
        lblten[static_cast<std::size_t>(j)]->setFont(font(54));
    }
    for (int i = 0; i < 10; ++i) {
        ui::place(lbl1[static_cast<std::size_t>(i)], 3 * s * (i + 1), 3.6 * h, 3 * s, 3 * s);
        lbl1[static_cast<std::size_t>(i)]->setFont(font(42));
    }
    ui::place(lblnaosi, 3 * s, 3.6 * h + 3 * s, 9 * s, 3 * s);
    lblnaosi->setFont(font(40));
    ui::place(lbltasikame, 12 * s, 3.6 * h + 3 * s, 21 * s, 3 * s);
    lbltasikame->setFont(font(42));
    picpassward->setGeometry(int(s), int(s), 193, 137);
    ui::cover_parent(picok);
    picok->setFont(font(160, true));
}

void frmkeisan::Form_Activate()
{
    lblkakeru->setText(QStringLiteral("÷"));
    m_model.make_division_problem();
    show_round();
    m_frame.announce_problem();
}

QString frmkeisan::spoken_verdict(CheckOutcome outcome) const
{
    const int score = m_model.correct_count() * 10;
    QString said = outcome == CheckOutcome::correct ? QStringLiteral("せいかい") : QStringLiteral("ちがうよ");
    said += QStringLiteral("　") + ui::spoken(QString::number(score)) + QStringLiteral("てん");
    // A right answer wins the mark, which may hold one of the hidden digits.
    const auto& marks = m_model.progress_marks();
    const int won = m_model.answered_count();
    if (outcome == CheckOutcome::correct && won >= 0 && won < int(marks.size())) {
        const QString mark = QString::fromStdString(marks[std::size_t(won)].text);
        if (mark.size() == 1 && mark.at(0).isDigit()) {
            said += QStringLiteral("　でてきた すうじは ") + ui::spoken(mark);
        }
    }
    return said;
}

void frmkeisan::show_round()
{
    lblmon1->setText(QString::fromStdString(m_model.dividend_text()));
    lblmon2->setText(QString::fromStdString(m_model.divisor_text()));
    show_answer();
    lblkotae->setVisible(m_model.answer_shown());
    lbltokuten->setText(QString::fromStdString(m_model.score_text()));
    const auto& marks = m_model.progress_marks();
    for (std::size_t j = 0; j < marks.size(); ++j) {
        lblten[j]->setText(QString::fromStdString(marks[j].text));
        lblten[j]->setVisible(marks[j].shown);
    }
    picpassward->setVisible(m_model.number_question_shown());
    show_number_text();
}

void frmkeisan::show_answer()
{
    lblkotae->setText(QString::fromStdString(m_model.answer_text()));
}

void frmkeisan::show_number_text()
{
    const QString text = QString::fromStdString(m_model.number_text());
    if (txtpass->text() != text) {
        txtpass->setText(text);
    }
}

void frmkeisan::show_number_question()
{
    show_round();
    txtpass->setFocus();
}

void frmkeisan::lbl1_Click(int index)
{
    // While the number question is shown the digit goes into its box even where the gate then
    // refuses it.
    m_model.add_to_number_text(index);
    show_number_text();
    m_frame.press([this, index] { m_model.type_digit(index); });
}

void frmkeisan::lblnaosi_Click()
{
    m_frame.press([this] {
        m_model.clear_answer();
        show_number_text();
    });
}

void frmkeisan::lbltasikame_Click()
{
    m_frame.check([this] { return m_model.check_division_answer(); });
}

void frmkeisan::txtpass_Change(const QString& text)
{
    // Typing stops at three characters. A longer text comes only from the keypad, and deleting from
    // it still works.
    const QString before = QString::fromStdString(m_model.number_text());
    if (text.size() > pass_length && text.size() > before.size()) {
        txtpass->setText(before);
        return;
    }
    m_model.set_number_text(text.toStdString());
}

void frmkeisan::CMDPASS_Click()
{
    switch (m_model.check_hidden_number()) {
    case CheckOutcome::correct:
        picok->wipe();
        picok->print_line(QString(), blue);
        picok->print_line(QStringLiteral("OK"), blue);
        picok->show();
        // Replaces the pause of a check still pending from a round restarted with the box on screen.
        m_frame.checks().end_round_after_closing_pause();
        break;
    case CheckOutcome::wrong:
        // The round has started again: nothing of a check still pending may run.
        m_frame.checks().cancel();
        m_frame.context().messages.ok(QStringLiteral("もういちど"), QStringLiteral("ちがうよ"));
        show_round();
        m_frame.announce_problem();
        break;
    default:
        break;
    }
}

void frmkeisan::mnuitido_Click()
{
    // The pending check, or the closing pause after the number was found, is dropped whole.
    m_frame.checks().cancel();
    m_model.restart_division_round();
    picok->hide();
    picok->wipe();
    show_round();
    m_frame.announce_problem();
}

bool frmkeisan::key_reaches_number_box(DrillFrame::Key key) const
{
    // Digits and BS also reach the number box while it has the focus. ENTER reaches it only once
    // all ten problems are answered (the check then does nothing) and so presses its OK: a box that
    // a restart left on screen never turns an answer into a guess at the number.
    const bool in_box = m_model.number_question_shown() && focusWidget() == txtpass;
    return in_box && (key != DrillFrame::Key::check || m_model.answered_count() >= DrillRound::length);
}
