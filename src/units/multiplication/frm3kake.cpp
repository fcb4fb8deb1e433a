/*
 * Runs the multiplication drill screen. It builds the problem labels, a digit keypad, the "なおす"
 * and "た し か め" buttons, a frame animation and a notebook pad with its menu on the frame's central
 * picture, and lays them out from the area's size. Presses and checks go through the frame's press
 * and check gates to the model, and the labels mirror the model's texts. After a check,
 * show_verdict updates the score and starts the animation on a correct answer, and after_pause
 * draws the next problem. The notebook's visibility follows m_pad_wanted but is hidden during a
 * check.
 */
#include "frm3kake.h"

#include "shell/app.h"
#include "ui/accessibility.h"
#include "ui/look.h"
#include "ui/panels.h"
#include "units/unit_context.h"

#include <QMenu>

#include <cmath>

namespace {

QString frame_picture(int index)
{
    // Indices 0 to frame_count - 1 name the animation frames; the timer loads them in order into
    // imgmain.
    return QStringLiteral(":/art/multiplication_frame_%1.svg").arg(index);
}

ui::Label* problem_label(QWidget* parent, const QString& name, const QString& text, std::uint32_t color)
{
    auto* label = new ui::Label(parent, name);
    label->setText(text);
    label->set_text_color(color);
    return label;
}

const NotebookMenuNames notebook_names{
    .menu = QStringLiteral("mnunote"),
    .wipe = QStringLiteral("mnukesu"),
    .colors = QStringLiteral("mnuiro"),
    .black = QStringLiteral("mnukuro"),
    .blue = QStringLiteral("mnuao"),
    .red = QStringLiteral("mnuaka"),
    .widths = QStringLiteral("mnufutosa"),
    .thin = QStringLiteral("mnuhosoi"),
    .thick = QStringLiteral("mnufutoi"),
};

} // namespace

frm3kake::frm3kake(App& app, QWidget* parent)
    : ui::Screen(parent), m_frame(this, drill_context(app), multiplication_rules()),
      m_model(m_frame.context().random, m_frame.round()), m_timer1(m_frame.make_ticker(200, [this] { Timer1_Timer(); }))
{
    ui::Picture* area = m_frame.central();
    area->set_back_color(0x00FFFFFF);
    area->set_background(QStringLiteral(":/art/multiplication_background.svg"));

    lblkai = problem_label(area, QStringLiteral("lblkai"), QString(), 0x00FF0000);
    lblmon1 = problem_label(area, QStringLiteral("lblmon1"), QStringLiteral("888"), 0x00FF0000);
    lblkakeru = problem_label(area, QStringLiteral("lblkakeru"), QStringLiteral("×"), 0x00FF0000);
    // The sign, not a wrong mark.
    lblkakeru->setAccessibleName(QStringLiteral("かける"));
    lblmon2 = problem_label(area, QStringLiteral("lblmon2"), QStringLiteral("88"), 0x00FF0000);
    lblha = problem_label(area, QStringLiteral("lblha"), QStringLiteral("="), 0x00FF0000);
    lblkotae = problem_label(area, QStringLiteral("lblkotae"), QStringLiteral("8888"), 0x000000FF);
    lblkotae->set_shrink_to_fit(true);
    lbltokuten = problem_label(area, QStringLiteral("lbltokuten"), QString(), 0x000000FF);

    // The frame pictures stay hidden; only imgmain is ever shown, taking each frame's picture in
    // turn.
    for (int i = 0; i < frame_count; ++i) {
        auto* frame = new ui::Picture(area, QStringLiteral("imgmovie_%1").arg(i));
        frame->set_picture(frame_picture(i));
        frame->hide();
        imgmovie[static_cast<std::size_t>(i)] = frame;
    }
    imgmain = new ui::Picture(area, QStringLiteral("imgmain"));
    imgmain->hide();

    // Each key passes its own digit, 0..9, to lbl1_Click.
    lbl1 = ui::make_digit_keys(area, 0x00FFFF00, [this](int digit) { lbl1_Click(digit); });
    lblnaosi = new ui::CommandButton(area, QStringLiteral("lblnaosi"), QStringLiteral("なおす"));
    lblnaosi->set_back_color(0x00FF00FF);
    lbltasikame = new ui::CommandButton(area, QStringLiteral("lbltasikame"), QStringLiteral("た し か め"));
    lbltasikame->set_back_color(0x0000FF00);
    connect(lblnaosi, &QPushButton::clicked, this, &frm3kake::lblnaosi_Click);
    connect(lbltasikame, &QPushButton::clicked, this, &frm3kake::lbltasikame_Click);

    // Made after every other element, the notebook lies over whatever it overlaps while it is out.
    picsitagaki = new NotebookPad(area, QStringLiteral("picsitagaki"));
    picsitagaki->set_edge(true);
    picsitagaki->hide();
    mnunote = add_notebook_menu(
        this, picsitagaki, notebook_names, QStringLiteral("細い"), QStringLiteral("太い"), [this](QMenu* menu) {
            mnudasu = ui::add_item(menu, QStringLiteral("けいさんノートを出す"), QStringLiteral("mnudasu"));
            mnukakusu = ui::add_item(menu, QStringLiteral("けいさんノートをかくす"), QStringLiteral("mnukakusu"));
        });
    // The pad starts hidden, so only "出す" is enabled at first; the two items are always switched
    // together.
    mnukakusu->setEnabled(false);
    connect(mnudasu, &QAction::triggered, this, &frm3kake::mnudasu_Click);
    connect(mnukakusu, &QAction::triggered, this, &frm3kake::mnukakusu_Click);

    m_frame.set_restart([this] { mnuitido_Click(); });
    // The check key calls lbltasikame_Click, so it hides the pad and passes the same gate as the
    // button.
    m_frame.set_keys({
        .digit = [this](int digit) { m_model.type_digit(digit); },
        .clear = [this] { m_model.clear_answer(); },
        .check = [this] { lbltasikame_Click(); },
        .show_answer = [this] { show_answer(); },
    });
    m_frame.set_speech({
        .problem =
            [this] {
                // Spoken as the left number, "かける", the right number, then "は".
                return ui::spoken(QString::fromStdString(m_model.left_text())) + QStringLiteral(" かける ") +
                       ui::spoken(QString::fromStdString(m_model.right_text())) + QStringLiteral(" は");
            },
        .answer = [this] { return ui::spoken(QString::fromStdString(m_model.answer())); },
    });
    m_frame.on_first_show([this] { Form_Activate(); });
    m_frame.checks().set_steps({
        .show_verdict = [this](CheckOutcome outcome) { show_verdict(outcome); },
        .after_guard =
            [this] {
                // After a refused check the answer is shown again and the pad comes back if
                // wanted.
                show_answer();
                show_pad_if_wanted();
            },
        .after_pause = [this] { return after_pause(); },
    });

    // The animation timer runs from the start: its first run goes by with the picture hidden.
    m_timer1.start();
    // Prepared here; Form_Activate starts the round on first show.
    m_model.prepare_round();
    m_frame.set_layout([this](QSize size) { apply_layout(size); });
}

frm3kake::~frm3kake() = default;

void frm3kake::apply_layout(QSize area)
{
    const int sw = area.width();
    const int sh = area.height();
    // h is a fifth of the height and k a fifth of h: a height of 600 gives h = 120 and k = 24.
    const double h = std::floor(sh / 5.0);
    const double k = std::floor(h / 5.0);
    // Font points scale with the area's height, so the text grows with the window.
    auto font = [sh](double factor) { return ui::make_font(ui::gothic, ui::scaled_points(factor, sh)); };

    ui::place(lblkai, k, 0, 0.5 * h, 0.5 * h);
    lblkai->setFont(font(40));
    ui::place(lblmon1, 0, 0.5 * h, 2 * h, h);
    lblmon1->setFont(font(80));
    ui::place(lblkakeru, 2 * h, 0.7 * h, 0.8 * h, 0.8 * h);
    lblkakeru->setFont(font(60));
    ui::place(lblmon2, 2.8 * h, 0.5 * h, 1.4 * h, h);
    lblmon2->setFont(font(80));
    ui::place(lblha, 4.2 * h, 0.7 * h, 0.8 * h, 0.8 * h);
    lblha->setFont(font(70));
    ui::place(lblkotae, 5 * h, 0.5 * h, 2 * h, h);
    lblkotae->setFont(font(80));
    ui::place(lbltokuten, 4 * h, 2.5 * h, 3 * h, h);
    lbltokuten->setFont(font(60));
    ui::place(imgmain, 2 * h, 2 * h, 1.5 * h, 1.25 * h);
    for (auto* frame : imgmovie) {
        ui::place(frame, h, 1.5 * h, 1.5 * h, 1.25 * h);
    }
    // The notebook covers the left half of the middle third: 800×600 gives (0, 200, 400, 200).
    ui::place(picsitagaki, 0, sh / 3.0, sw / 2.0, sh / 3.0);
    for (int i = 0; i < 10; ++i) {
        // Keys step by 3k from x = 3k: with k = 24, key 0 sits at x 72 and key 9 at 720, each 72
        // square at y = 3.6h = 432.
        ui::place(lbl1[static_cast<std::size_t>(i)], (i + 1) * 3 * k, 3.6 * h, 3 * k, 3 * k);
        lbl1[static_cast<std::size_t>(i)]->setFont(font(42));
    }
    // Both buttons share the row under the keys: "なおす" spans 3k..12k and "た し か め" 12k..33k.
    ui::place(lblnaosi, 3 * k, 3.6 * h + 3 * k, 9 * k, 3 * k);
    lblnaosi->setFont(font(40));
    ui::place(lbltasikame, 12 * k, 3.6 * h + 3 * k, 21 * k, 3 * k);
    lbltasikame->setFont(font(42));
}

void frm3kake::Form_Activate()
{
    // Reseeding before start_round gives each opening of the screen a fresh sequence of problems.
    m_frame.context().random.reseed();
    m_model.start_round();
    show_problem();
    show_score_text();
}

void frm3kake::show_problem()
{
    lblkai->setText(QString::number(m_model.problem_number()));
    lblmon1->setText(QString::fromStdString(m_model.left_text()));
    lblmon2->setText(QString::fromStdString(m_model.right_text()));
    show_answer();
    // The pad is wiped for every new problem, including a restart.
    picsitagaki->wipe_pad();
    m_frame.announce_problem();
}

void frm3kake::show_answer()
{
    lblkotae->setText(QString::fromStdString(m_model.answer()));
}

void frm3kake::show_score_text()
{
    lbltokuten->setText(QString::fromStdString(m_model.score_text()));
}

void frm3kake::show_pad_if_wanted()
{
    picsitagaki->setVisible(m_pad_wanted);
}

void frm3kake::lbl1_Click(int index)
{
    m_frame.press([this, index] { m_model.type_digit(index); });
}

void frm3kake::lblnaosi_Click()
{
    m_frame.press([this] { m_model.clear_answer(); });
}

void frm3kake::lbltasikame_Click()
{
    m_frame.check([this] {
        // The pad hides before the model checks; after_guard or the next problem brings it back if
        // wanted.
        picsitagaki->hide();
        return m_model.check_answer();
    });
}

void frm3kake::show_verdict(CheckOutcome outcome)
{
    show_score_text();
    // Only a correct answer plays the animation; score text updates for every verdict.
    if (outcome == CheckOutcome::correct) {
        imgmain->show();
        m_timer1.start();
    }
}

bool frm3kake::after_pause()
{
    const bool more = m_model.after_pause();
    // The score text refreshes even when the round has ended, so the final score shows.
    show_score_text();
    if (more) {
        show_problem();
        show_pad_if_wanted();
    }
    return more;
}

void frm3kake::Timer1_Timer()
{
    // The tick after the last frame resets the counter, hides imgmain and stops the timer. It then
    // still loads frame 0 and leaves the counter at 1. So the next show starts on frame 0, and its
    // first tick moves to frame 1.
    if (m_frame_counter > frame_count - 1) {
        m_frame_counter = 0;
        imgmain->hide();
        m_timer1.stop();
    }
    imgmain->set_picture(frame_picture(m_frame_counter));
    ++m_frame_counter;
}

void frm3kake::mnuitido_Click()
{
    // The pending check of the old round is dropped whole.
    m_frame.checks().cancel();
    // The model restarts without reseeding, unlike Form_Activate.
    m_model.start_round();
    show_problem();
    show_score_text();
    show_pad_if_wanted();
}

void frm3kake::mnudasu_Click()
{
    m_pad_wanted = true;
    mnudasu->setEnabled(false);
    mnukakusu->setEnabled(true);
    // While a check runs the notebook stays away; it comes back with the next problem.
    if (!m_model.is_busy()) {
        // When a check is pending, only the wish is stored; the next problem shows the pad.
        show_pad_if_wanted();
    }
}

void frm3kake::mnukakusu_Click()
{
    m_pad_wanted = false;
    mnukakusu->setEnabled(false);
    mnudasu->setEnabled(true);
    // Hiding takes effect at once, even during a check.
    picsitagaki->hide();
}
