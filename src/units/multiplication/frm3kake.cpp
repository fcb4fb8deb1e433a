#include "frm3kake.h"

#include "drill/caption.h"
#include "drill/feedback.h"
#include "shell/app.h"
#include "ui/key_preview.h"
#include "ui/look.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>

#include <cmath>

const QString frm3kake::own_title = QStringLiteral("かけ算");
const QString frm3kake::caption_word = QStringLiteral("かけ算　");

namespace {

QString frame_picture(int index)
{
    return QStringLiteral(":/art/multiplication_frame_%1.svg").arg(index);
}

ui::Label* problem_label(QWidget* parent, const QString& name, const QString& text, std::uint32_t color)
{
    auto* label = new ui::Label(parent, name);
    label->setText(text);
    label->set_text_color(color);
    return label;
}

} // namespace

frm3kake::frm3kake(App& app)
    : m_app(app), m_model(app.random(), app.state().correct_count, app.state().input_gate), m_pause(app.clock()),
      m_timer1(app.clock().make_timer())
{
    setObjectName(QStringLiteral("frm3kake"));

    central = new ui::Picture(this, QStringLiteral("central"));
    central->set_back_color(0x00FFFFFF);
    central->set_picture(QStringLiteral(":/art/multiplication_background.svg"));
    setCentralWidget(central);

    picsitagaki = new NotebookPad(central, QStringLiteral("picsitagaki"));
    picsitagaki->hide();

    lblkai = problem_label(central, QStringLiteral("lblkai"), QString(), 0x00FF0000);
    lblmon1 = problem_label(central, QStringLiteral("lblmon1"), QStringLiteral("888"), 0x00FF0000);
    lblkakeru = problem_label(central, QStringLiteral("lblkakeru"), QStringLiteral("×"), 0x00FF0000);
    lblmon2 = problem_label(central, QStringLiteral("lblmon2"), QStringLiteral("88"), 0x00FF0000);
    lblha = problem_label(central, QStringLiteral("lblha"), QStringLiteral("="), 0x00FF0000);
    lblkotae = problem_label(central, QStringLiteral("lblkotae"), QStringLiteral("8888"), 0x000000FF);
    lbltokuten = problem_label(central, QStringLiteral("lbltokuten"), QString(), 0x000000FF);

    for (int i = 0; i < frame_count; ++i) {
        imgmovie[static_cast<std::size_t>(i)] = new ui::Picture(central, QStringLiteral("imgmovie_%1").arg(i));
        imgmovie[static_cast<std::size_t>(i)]->set_picture(frame_picture(i));
        imgmovie[static_cast<std::size_t>(i)]->hide();
    }
    imgmain = new ui::Picture(central, QStringLiteral("imgmain"));
    imgmain->hide();

    for (int i = 0; i < 10; ++i) {
        auto* key = new ui::CommandButton(central, QStringLiteral("lbl1_%1").arg(i), QString::number(i));
        key->set_back_color(0x00FFFF00);
        connect(key, &QPushButton::clicked, this, [this, i] { lbl1_Click(i); });
        lbl1[static_cast<std::size_t>(i)] = key;
    }
    lblnaosi = new ui::CommandButton(central, QStringLiteral("lblnaosi"), QStringLiteral("なおす"));
    lblnaosi->set_back_color(0x00FF00FF);
    lbltasikame = new ui::CommandButton(central, QStringLiteral("lbltasikame"), QStringLiteral("た し か め"));
    lbltasikame->set_back_color(0x0000FF00);
    connect(lblnaosi, &QPushButton::clicked, this, &frm3kake::lblnaosi_Click);
    connect(lbltasikame, &QPushButton::clicked, this, &frm3kake::lbltasikame_Click);

    mnuerabu = add_drill_menu(
        this, m_app,
        {QStringLiteral(" もういちど"), QStringLiteral("mnuitido"), QStringLiteral("ちがうもんだい"),
         QStringLiteral("mnutigau"), QStringLiteral("おわり"), QStringLiteral("mnuowari")},
        [this] { mnuitido_Click(); }, [this] { stop_everything(); });
    mnunote = add_notebook_menu(this, picsitagaki, QStringLiteral("細い"), QStringLiteral("太い"), [this](QMenu* menu) {
        mnudasu = ui::add_item(menu, QStringLiteral("けいさんノートを出す"), QStringLiteral("mnudasu"));
        mnukakusu = ui::add_item(menu, QStringLiteral("けいさんノートをかくす"), QStringLiteral("mnukakusu"));
    });
    mnukakusu->setEnabled(false);
    connect(mnudasu, &QAction::triggered, this, &frm3kake::mnudasu_Click);
    connect(mnukakusu, &QAction::triggered, this, &frm3kake::mnukakusu_Click);

    connect(central, &ui::Picture::resized, this, &frm3kake::apply_layout);
    new ui::KeyPreview(this, [this](QKeyEvent* event) { return Form_KeyPress(event); });
    ui::disable_input_methods(this);

    m_timer1->set_callback([this] { Timer1_Timer(); });
    m_timer1->start(200);

    // Load.
    ui::place_full_screen(this);
    m_model.prepare_round();
    setWindowTitle(drill_caption(m_app.state(), caption_word, own_title));
}

frm3kake::~frm3kake() = default;

void frm3kake::apply_layout(QSize inner)
{
    const int sw = inner.width();
    const int sh = inner.height();
    const double h = std::floor(sh / 5.0);
    const double k = std::floor(h / 5.0);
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
    ui::place(picsitagaki, 0, sh / 3.0, sw / 2.0, sh / 3.0);
    for (int i = 0; i < 10; ++i) {
        ui::place(lbl1[static_cast<std::size_t>(i)], (i + 1) * 3 * k, 3.6 * h, 3 * k, 3 * k);
        lbl1[static_cast<std::size_t>(i)]->setFont(font(42));
    }
    ui::place(lblnaosi, 3 * k, 3.6 * h + 3 * k, 9 * k, 3 * k);
    lblnaosi->setFont(font(40));
    ui::place(lbltasikame, 12 * k, 3.6 * h + 3 * k, 21 * k, 3 * k);
    lbltasikame->setFont(font(42));
}

void frm3kake::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void frm3kake::closeEvent(QCloseEvent* event)
{
    stop_everything();
    QMainWindow::closeEvent(event);
}

void frm3kake::stop_everything()
{
    m_pause.cancel();
    m_timer1->stop();
}

void frm3kake::Form_Activate()
{
    m_app.random().reseed();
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
    picsitagaki->wipe_pad();
}

void frm3kake::show_answer()
{
    lblkotae->setText(QString::fromStdString(m_model.answer()));
}

void frm3kake::show_score_text()
{
    lbltokuten->setText(QString::fromStdString(m_model.score_text()));
}

void frm3kake::lbl1_Click(int index)
{
    if (!m_model.press_digit(index)) {
        m_app.beeper().beep();
        return;
    }
    show_answer();
}

void frm3kake::lblnaosi_Click()
{
    if (!m_model.clear_answer()) {
        m_app.beeper().beep();
        return;
    }
    show_answer();
}

void frm3kake::lbltasikame_Click()
{
    if (m_model.is_busy()) {
        m_app.beeper().beep();
        return;
    }
    picsitagaki->hide();
    const CheckOutcome outcome = m_model.check_answer();
    switch (outcome) {
    case CheckOutcome::refused_busy:
        m_app.beeper().beep();
        return;
    case CheckOutcome::ignored:
        return;
    case CheckOutcome::refused_guard:
        m_app.messages().ok(QStringLiteral("こたえをなおして"), QStringLiteral("ちがうよ"));
        show_answer();
        picsitagaki->setVisible(m_pad_wanted);
        return;
    case CheckOutcome::correct:
        play_feedback(m_app, true);
        imgmain->show();
        m_timer1->start(200);
        break;
    case CheckOutcome::wrong:
        play_feedback(m_app, false);
        break;
    }
    show_score_text();
    m_pause.start(multiplication_rules().pause_ms, [this] { after_pause(); });
}

void frm3kake::after_pause()
{
    const bool more = m_model.after_pause();
    show_score_text();
    if (!more) {
        m_app.show_score();
        return;
    }
    show_problem();
    picsitagaki->setVisible(m_pad_wanted);
}

void frm3kake::Timer1_Timer()
{
    if (m_frame > frame_count - 1) {
        m_frame = 0;
        imgmain->hide();
        m_timer1->stop();
    }
    imgmain->set_picture(frame_picture(m_frame));
    ++m_frame;
}

void frm3kake::mnuitido_Click()
{
    // The pending check of the old round is dropped whole.
    m_pause.cancel();
    m_model.start_round();
    show_problem();
    show_score_text();
    picsitagaki->setVisible(m_pad_wanted);
}

void frm3kake::mnudasu_Click()
{
    m_pad_wanted = true;
    mnudasu->setEnabled(false);
    mnukakusu->setEnabled(true);
    // While a check runs the notebook stays away; it comes back with the next problem.
    picsitagaki->setVisible(!m_model.is_busy());
}

void frm3kake::mnukakusu_Click()
{
    m_pad_wanted = false;
    mnukakusu->setEnabled(false);
    mnudasu->setEnabled(true);
    picsitagaki->hide();
}

bool frm3kake::Form_KeyPress(QKeyEvent* event)
{
    const int digit = ui::digit_of_key(event);
    if (digit >= 0) {
        m_model.type_digit(digit);
        show_answer();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        m_model.type_backspace();
        show_answer();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        lbltasikame_Click();
        return true;
    default:
        return false;
    }
}
