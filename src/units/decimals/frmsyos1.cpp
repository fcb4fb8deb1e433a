/*
 * Builds the decimals drill screen and routes its input and feedback through a DrillFrame and a
 * DecimalsDrill model. The constructor makes the row form on the frame's central picture, then the
 * column form on a NotebookPad over it, wires clicks, keyboard keys, speech and check steps into
 * m_frame, and prepares the model's round; Form_Activate starts that round on first show. Input
 * changes m_model, and the show_ methods copy its texts back into the labels. After a check,
 * show_verdict starts the frame animation and Timer1_Timer steps it until the hold pause calls
 * end_feedback. The next problem shows only once after_pause has set m_problem_due and the model
 * is no longer busy.
 */
#include "frmsyos1.h"

#include "shell/app.h"
#include "ui/accessibility.h"
#include "ui/look.h"
#include "ui/screen_window.h"
#include "units/unit_context.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cmath>

namespace {

// The two animation frames and the two marks are loaded once into the hidden holders; imgmain only
// ever shows a copy of a holder's picture.
const QString frame_0_picture = QStringLiteral(":/art/decimals_frame_0.svg");
const QString frame_1_picture = QStringLiteral(":/art/decimals_frame_1.svg");
const QString right_picture = QStringLiteral(":/art/decimals_mark_right.svg");
const QString wrong_picture = QStringLiteral(":/art/decimals_mark_wrong.svg");

// The row form's colours: problem, answer and keys, なおす, たしかめ, score, and a key held down.
constexpr std::uint32_t problem_color = 0x00FF0000;
constexpr std::uint32_t answer_color = 0x00FF00FF;
constexpr std::uint32_t naosi_color = 0x000000FF;
constexpr std::uint32_t tasikame_color = 0x00000000;
constexpr std::uint32_t score_color = 0x000000FF;
constexpr std::uint32_t held_color = 0x00C0C0C0;
constexpr std::uint32_t number_color = 0x000000C0;
// The number is drawn as a disabled label is: greyed, whatever its own colour.
constexpr std::uint32_t greyed_color = 0x00808080;

// Shown by mnukakikata_Click in a message box; each "\r" breaks a line, so the doubled ones leave
// an empty line between the hints.
const QString help_prompt = QStringLiteral("答えは、キーボードからも書けるよ。\r"
                                           "\r"
                                           "なおすときは BS をおしてね。\r"
                                           "\r"
                                           "たしかめは ENTER をおしてね。\r"
                                           "\r"
                                           "ひっ算の形にする をおすと\r"
                                           "ひっ算にできるよ。");

// Object names handed to add_notebook_menu for the notebook menu and its wipe, colour and width
// items.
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

// The label is parented to `parent`, so Qt deletes it with that widget; every label is centred
// unless an alignment is given.
ui::Label* make_label(QWidget* parent, const QString& name, const QString& text,
                      Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* label = new ui::Label(parent, name);
    label->setAlignment(alignment);
    label->setText(text);
    return label;
}

// Each holder keeps one picture only so that show_verdict, Timer1_Timer and end_feedback can copy
// it into imgmain through picture().
ui::Picture* make_holder(QWidget* parent, const QString& name, const QString& picture)
{
    auto* holder = new ui::Picture(parent, name);
    holder->set_picture(picture);
    ui::set_holder(holder);
    return holder;
}

} // namespace

// Index i of lbl1 and lbl2 types key_characters[i]: lbl1_Click(1) types '.', lbl1_Click(2) types
// '1'.
const std::array<char, frmsyos1::key_count> frmsyos1::key_characters = {'0', '.', '1', '2', '3', '4',
                                                                        '5', '6', '7', '8', '9'};

// The initialisers read m_frame's context and round, so m_frame must be declared before m_model,
// as the header declares it. m_timer1 calls Timer1_Timer every FeedbackAnimation::interval_ms once
// started.
frmsyos1::frmsyos1(App& app, QWidget* parent)
    : ui::Screen(parent), m_app(app), m_frame(this, drill_context(app), decimals_rules()),
      m_model(m_frame.context().random, m_frame.round()),
      m_timer1(m_frame.make_ticker(FeedbackAnimation::interval_ms, [this] { Timer1_Timer(); })),
      m_feedback_hold(m_frame.make_pause())
{
    // No maximise and no minimise button.
    declare_border(ui::Border::fixed_without_min_max);
    // Every row form element and the column form are children of this central picture, so they
    // move and close with it.
    picmain = m_frame.central();
    picmain->setObjectName(QStringLiteral("picmain"));
    picmain->set_back_color(0x00FFFFFF);
    picmain->set_background(QStringLiteral(":/art/decimals_main_background.svg"));

    lblkai = make_label(picmain, QStringLiteral("lblkai"), QStringLiteral("1"));
    lblkai->set_text_color(number_color);
    lblkai->setEnabled(false);
    // Disabled, the label takes no clicks, and its number is drawn in the palette's disabled text
    // colour set here rather than in number_color.
    QPalette greyed = lblkai->palette();
    greyed.setColor(QPalette::Disabled, QPalette::WindowText, ui::vb_color(greyed_color));
    lblkai->setPalette(greyed);
    lblmon1 = make_label(picmain, QStringLiteral("lblmon1"), QString());
    lblkeisan = make_label(picmain, QStringLiteral("lblkeisan"), QStringLiteral("＋"));
    lblmon2 = make_label(picmain, QStringLiteral("lblmon2"), QString());
    for (ui::Label* label : {lblmon1, lblkeisan, lblmon2}) {
        label->set_text_color(problem_color);
    }
    lblkotae = make_label(picmain, QStringLiteral("lblkotae"), QString());
    lblkotae->set_text_color(answer_color);
    // Nothing limits the length of an answer, so a long one is drawn smaller rather than cut off.
    lblkotae->set_shrink_to_fit(true);
    lblhissan = make_label(picmain, QStringLiteral("lblhissan"), QStringLiteral("ひっ算の形にする"));
    lblhissan->set_text_color(problem_color);
    lblhissan->setCursor(ui::pointer_cursor());
    connect(lblhissan, &ui::Label::clicked, this, &frmsyos1::lblhissan_Click);

    // Makes the eleven row keys lbl1_0 to lbl1_10; the lambda copies i, so each key keeps its own
    // index after the loop ends.
    for (int i = 0; i < key_count; ++i) {
        auto* key = make_label(picmain, QStringLiteral("lbl1_%1").arg(i), QString(QChar(key_characters[i])));
        key->set_text_color(answer_color);
        key->set_pressed_text_color(held_color);
        // A quick second press of the same key arrives as a double click, which the label takes as a
        // press of its own: it types the key again.
        connect(key, &ui::Label::clicked, this, [this, i] { lbl1_Click(i); });
        lbl1[static_cast<std::size_t>(i)] = key;
    }
    lblnaosi = make_label(picmain, QStringLiteral("lblnaosi"), QStringLiteral("なおす"));
    lblnaosi->set_text_color(naosi_color);
    lblnaosi->set_pressed_text_color(held_color);
    connect(lblnaosi, &ui::Label::clicked, this, &frmsyos1::lblnaosi_Click);
    lbltasikame = make_label(picmain, QStringLiteral("lbltasikame"), QStringLiteral("た し か め"));
    lbltasikame->set_text_color(tasikame_color);
    lbltasikame->set_pressed_text_color(held_color);
    connect(lbltasikame, &ui::Label::clicked, this, &frmsyos1::lbltasikame_Click);
    lblten = make_label(picmain, QStringLiteral("lblten"), QString());
    lblten->set_text_color(score_color);
    // Beside the answer on a narrow display the score has less than its table's width.
    lblten->set_shrink_to_fit(true);

    // Hidden until show_verdict shows the first frame of a check's feedback, and hidden again by
    // end_feedback.
    imgmain = new ui::Picture(picmain, QStringLiteral("imgmain"));
    imgmain->set_picture(frame_0_picture);
    imgmain->hide();
    imgmaru = make_holder(picmain, QStringLiteral("imgmaru"), right_picture);
    imgbatu = make_holder(picmain, QStringLiteral("imgbatu"), wrong_picture);
    img[0] = make_holder(picmain, QStringLiteral("img_0"), frame_0_picture);
    img[1] = make_holder(picmain, QStringLiteral("img_1"), frame_1_picture);
    // img[2] holds the mark of the check in progress; show_verdict overwrites it with ○ or ×
    // before each animation.
    img[2] = make_holder(picmain, QStringLiteral("img_2"), right_picture);

    // Made after every element of the row form, the column form covers them all while it is open.
    pichissan = new NotebookPad(picmain, QStringLiteral("pichissan"));
    pichissan->set_back_color(0x00FFFFC0);
    pichissan->set_background(QStringLiteral(":/art/decimals_column_background.svg"));
    pichissan->hide();
    // The column form's numbers are right aligned so that their digits line up from the right, as
    // in a written column sum.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    lblmon11 = make_label(pichissan, QStringLiteral("lblmon11"), QString(), right);
    lblha2 = make_label(pichissan, QStringLiteral("lblha2"), QString());
    lblmon21 = make_label(pichissan, QStringLiteral("lblmon21"), QString(), right);
    Line1 = new ui::Rule(pichissan, QStringLiteral("Line1"), 2);
    lblkotae2 = make_label(pichissan, QStringLiteral("lblkotae2"), QString(), right);
    lblkotae2->set_shrink_to_fit(true);
    // The eventFilter below swallows mouse events on these four boxes, so a stroke can never start
    // on them.
    for (ui::Label* box : {lblmon11, lblha2, lblmon21, lblkotae2}) {
        box->installEventFilter(this);
    }
    // Column keys get the same captions in the same order as the row keys, so lbl2_Click(i) and
    // lbl1_Click(i) type the same character.
    QStringList captions;
    for (const char c : key_characters) {
        captions << QString(QChar(c));
    }
    const auto keys = ui::make_keys(pichissan, QStringLiteral("lbl2"), captions, 0x0000FF00);
    for (int i = 0; i < key_count; ++i) {
        lbl2[static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(i)];
        connect(keys[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { lbl2_Click(i); });
    }
    lblnaosi2 = new ui::CommandButton(pichissan, QStringLiteral("lblnaosi2"), QStringLiteral("なおす"));
    lblnaosi2->set_back_color(0x00FF00FF);
    connect(lblnaosi2, &QPushButton::clicked, this, &frmsyos1::lblnaosi2_Click);
    lblkakidasu = new ui::CommandButton(pichissan, QStringLiteral("lblkakidasu"), QStringLiteral("た し か め"));
    lblkakidasu->set_back_color(0x0000FFFF);
    connect(lblkakidasu, &QPushButton::clicked, this, &frmsyos1::lblkakidasu_Click);

    QMenu* guide = menuBar()->addMenu(QStringLiteral("学習のしかた"));
    guide->setObjectName(QStringLiteral("mnusikata"));
    mnukakikata = ui::add_item(guide, QStringLiteral("答えの書き方"), QStringLiteral("mnukakikata"));
    connect(mnukakikata, &QAction::triggered, this, &frmsyos1::mnukakikata_Click);
    // mnutukau and mnutukawanai are set only inside this callback, so the lines after the call
    // need it to have run before add_notebook_menu returns.
    mnunote = add_notebook_menu(
        this, pichissan, notebook_names, QStringLiteral("細い"), QStringLiteral("太い"), [this](QMenu* menu) {
            mnutukau = ui::add_item(menu, QStringLiteral("けいさんノートをつかう"), QStringLiteral("mnutukau"));
            mnutukawanai =
                ui::add_item(menu, QStringLiteral("けいさんノートをつかわない"), QStringLiteral("mnutukawanai"));
        });
    // The number boxes start without borders, which matches set_number_boxes(false): only "use" is
    // offered.
    mnutukawanai->setEnabled(false);
    connect(mnutukau, &QAction::triggered, this, &frmsyos1::mnutukau_Click);
    connect(mnutukawanai, &QAction::triggered, this, &frmsyos1::mnutukawanai_Click);

    // Keyboard keys call the model directly rather than through m_frame.press. A digit d types '0'
    // + d, so 7 types '7'; ENTER takes lblkakidasu_Click, which moves a column answer before
    // checking.
    m_frame.set_keys({
        .digit = [this](int digit) { m_model.press_key(static_cast<char>('0' + digit)); },
        .point = [this] { m_model.press_key('.'); },
        .clear = [this] { m_model.clear_answer(); },
        .check = [this] { lblkakidasu_Click(); },
        .show_answer = [this] { show_answers(); },
    });
    m_frame.set_speech({
        .problem =
            [this] {
                // Any sign other than the plus sign's text is read as ひく, so "1.5", minus and
                // "0.3" is spoken as "1.5 ひく 0.3 は".
                const QString sign =
                    m_model.sign() == sign_text(DecimalOp::plus) ? QStringLiteral(" たす ") : QStringLiteral(" ひく ");
                return ui::spoken(QString::fromStdString(m_model.first_row_text())) + sign +
                       ui::spoken(QString::fromStdString(m_model.second_row_text())) + QStringLiteral(" は");
            },
        .answer =
            [this] {
                // The answer spoken is the one being written: the column answer while the column
                // form is open, otherwise the row answer.
                return ui::spoken(
                    QString::fromStdString(m_model.is_column_open() ? m_model.column_answer() : m_model.row_answer()));
            },
    });
    m_frame.on_first_show([this] { Form_Activate(); });
    // After a check, the frame calls show_verdict with its outcome and, after its pause,
    // after_pause, whose result tells whether the round goes on.
    m_frame.checks().set_steps({
        .show_verdict = [this](CheckOutcome outcome) { show_verdict(outcome); },
        .after_pause = [this] { return after_pause(); },
    });

    // prepare_round must run before Form_Activate's start_round, and the random source is reseeded
    // first so the round draws fresh problems.
    m_app.enter_program_folder();
    m_frame.context().random.reseed();
    m_model.prepare_round();
    m_frame.set_layout([this](QSize size) { apply_layout(size); });
}

frmsyos1::~frmsyos1() = default;

void frmsyos1::apply_layout(QSize area)
{
    const int sw = area.width();
    const int sh = area.height();
    // Everything is laid out in units of one tenth of the height, rounded down to whole pixels,
    // and t is a quarter unit: a height of 600 gives u = 60 and t = 15.
    const double u = std::floor(sh / 10.0);
    const double t = std::floor(u / 4.0);
    // Fonts are bold unless asked otherwise, and their point size is scaled to the area's height,
    // not its width.
    auto font = [sh](double factor, bool bold = true) {
        return ui::make_font(ui::gothic, ui::scaled_points(factor, sh), bold);
    };
    // The problem's sizes follow the scale the title screen set: 1.2 x scale for the operands.
    const double scale = m_app.state().font_scale;

    ui::place(lblkai, 0, 0, u, u);
    lblkai->setFont(font(24, false));
    ui::place(lblmon1, 2 * t, t, 5 * u, 3 * u);
    lblmon1->setFont(font(scale * 12 / 10));
    ui::place(lblkeisan, 2 * t + 5 * u, 2 * t, 2 * u, 2 * u);
    lblkeisan->setFont(font(scale));
    ui::place(lblmon2, 2 * t + 7 * u, t, 5 * u, 3 * u);
    lblmon2->setFont(font(scale * 12 / 10));
    ui::place(lblkotae, 1.5 * u, 3 * u + 2 * t, 10 * u, 3 * u);
    lblkotae->setFont(font(120));
    ui::place(lblhissan, u, 6.5 * u, 6 * u, u);
    lblhissan->setFont(font(30));
    for (int i = 0; i < key_count; ++i) {
        ui::place(lbl1[static_cast<std::size_t>(i)], (i + 1) * u, 7.7 * u, u, u);
        lbl1[static_cast<std::size_t>(i)]->setFont(font(42));
    }
    ui::place(lblnaosi, u, 8.7 * u, 3 * u, u);
    lblnaosi->setFont(font(40));
    ui::place(lbltasikame, 4 * u, 8.7 * u, 8 * u, u);
    lbltasikame->setFont(font(42));
    // The score and the feedback stand in the table's bottom right corner where that lies clear of
    // the key row and たしかめ, which end 12u from the left. On a narrower display they stand right
    // of the answer instead, above the keys and below the problem, as large as that room allows.
    const double keys_right = 12 * u;
    // The wide layout needs sw - 2u >= 12u, that is sw >= 14u. With u = 60, a width of 900 gives
    // 780 >= 720 and puts the score at (780, 420).
    if (sw - 2 * u >= keys_right) {
        ui::place(lblten, sw - 2 * u, sh - 3 * u, 2 * u, u);
        ui::place(imgmain, sw - 2 * u, sh - 2 * u, 2 * u, 2 * u);
    } else {
        // With u = 60, t = 15 and a width of 800: room = 110 and side = 110, so the mark stands at
        // (690, 337) and the score at (690, 277), 110 wide.
        const double left = 11.5 * u;
        const double room = sw - left;
        const double side = std::min(2 * u, room);
        const double keys_top = 7.7 * u;
        ui::place(imgmain, left + (room - side) / 2, keys_top - t - side, side, side);
        ui::place(lblten, left, keys_top - t - side - u, room, u);
    }
    lblten->setFont(font(40, false));
    // The holders are never shown but get the same place and size as a mark would have.
    for (ui::Picture* holder : {imgmaru, imgbatu, img[0], img[1], img[2]}) {
        ui::place(holder, 5 * u, 4 * u, 2 * u, 2 * u);
    }

    // The column form is sized to cover the whole central picture, so it hides every row element
    // while it is visible.
    ui::cover_parent(pichissan);
    ui::place(lblmon11, 4 * u, u, 5 * u, 1.5 * u);
    ui::place(lblha2, 2.5 * u, 2.5 * u, 1.5 * u, 1.5 * u);
    ui::place(lblmon21, 4 * u, 2.5 * u, 5 * u, 1.5 * u);
    ui::place(lblkotae2, 4 * u, 4.5 * u, 5 * u, 1.5 * u);
    for (ui::Label* box : {lblmon11, lblha2, lblmon21, lblkotae2}) {
        box->setFont(font(60));
    }
    // The rule's quarter units are exact, not rounded to whole pixels first.
    Line1->set_ends(QPointF(2.75 * u, 4.25 * u), QPointF(9.25 * u, 4.25 * u));
    for (int i = 0; i < key_count; ++i) {
        ui::place(lbl2[static_cast<std::size_t>(i)], (i + 1) * u, 7 * u, u, u);
        lbl2[static_cast<std::size_t>(i)]->setFont(font(42));
    }
    ui::place(lblnaosi2, u, 8 * u, 3 * u, u);
    lblnaosi2->setFont(font(40));
    ui::place(lblkakidasu, 4 * u, 8 * u, 8 * u, u);
    lblkakidasu->setFont(font(42));
}

void frmsyos1::Form_Activate()
{
    // Runs once, on the first show, after the constructor's prepare_round.
    m_model.start_round();
    show_problem();
    lblten->setText(QString::fromStdString(m_model.score_text()));
}

void frmsyos1::show_problem()
{
    lblkai->setText(QString::number(m_model.problem_number()));
    lblkeisan->setText(QString::fromStdString(m_model.sign()));
    lblmon1->setText(QString::fromStdString(m_model.first_row_text()));
    lblmon2->setText(QString::fromStdString(m_model.second_row_text()));
    show_column_form();
    show_answers();
    // Cleared here so that a later show_problem_when_ready does not show the same problem a second
    // time.
    m_problem_due = false;
    m_frame.announce_problem();
}

void frmsyos1::show_answers()
{
    // Both forms' answers are refreshed together, whichever form is visible.
    lblkotae->setText(QString::fromStdString(m_model.row_answer()));
    lblkotae2->setText(QString::fromStdString(m_model.column_answer()));
}

void frmsyos1::show_column_form()
{
    lblha2->setText(QString::fromStdString(m_model.column_sign()));
    lblmon11->setText(QString::fromStdString(m_model.column_first_text()));
    lblmon21->setText(QString::fromStdString(m_model.column_second_text()));
    // The column form's visibility is taken from the model on every call, so this also closes it
    // when the model has closed it.
    pichissan->setVisible(m_model.is_column_open());
}

void frmsyos1::press_key(char key)
{
    // Clicks pass the model's change through m_frame.press, unlike keyboard keys, which the
    // constructor wires straight to the model.
    m_frame.press([this, key] { m_model.press_key(key); });
}

void frmsyos1::clear_answer()
{
    m_frame.press([this] { m_model.clear_answer(); });
}

void frmsyos1::lbl1_Click(int index)
{
    // Row key clicks and column key clicks (lbl2_Click) map an index to a character in the same
    // way.
    press_key(key_characters[static_cast<std::size_t>(index)]);
}

void frmsyos1::lblnaosi_Click()
{
    clear_answer();
}

void frmsyos1::lbl2_Click(int index)
{
    press_key(key_characters[static_cast<std::size_t>(index)]);
}

void frmsyos1::lblnaosi2_Click()
{
    clear_answer();
}

void frmsyos1::lbltasikame_Click()
{
    check();
}

void frmsyos1::lblkakidasu_Click()
{
    // The form closes and its answer moves even where the check is then refused.
    m_model.move_column_answer();
    // Both forms are refreshed before the check, so the moved answer is shown when the verdict
    // appears.
    show_column_form();
    show_answers();
    check();
}

void frmsyos1::check()
{
    // The frame runs the model's check and then drives the steps registered in the constructor.
    m_frame.check([this] { return m_model.check_decimal_answer(); });
}

void frmsyos1::lblhissan_Click()
{
    open_column_form();
}

void frmsyos1::open_column_form()
{
    // Each opening shows the form without any drawing; opening it again while it is open keeps it.
    if (!m_model.is_column_open()) {
        pichissan->wipe_pad();
    }
    m_model.open_column_form();
    show_column_form();
    show_answers();
}

void frmsyos1::show_verdict(CheckOutcome outcome)
{
    // Every outcome other than correct shows ×.
    const bool right = outcome == CheckOutcome::correct;
    lblten->setText(QString::fromStdString(m_model.score_text()));
    // The mark is copied into img[2] so that the animation's last frame, which Timer1_Timer maps
    // to holder 2, shows this check's mark.
    img[2]->set_picture((right ? imgmaru : imgbatu)->picture());
    imgmain->set_picture(img[0]->picture());
    // The accessible name carries the rules' spoken verdict for screen readers, since the mark
    // itself is only a picture.
    imgmain->setAccessibleName(QString::fromStdString(right ? m_frame.rules().said_right : m_frame.rules().said_wrong));
    imgmain->show();
    m_timer1.start();
}

void frmsyos1::Timer1_Timer()
{
    // frame_0 shows holder 0, frame_1 holder 1, and any other picture holder 2, the mark. The
    // stopped tick ends the animation and holds the mark for FeedbackAnimation::hold_ms before
    // end_feedback; the ignored tick only stops the timer.
    switch (m_model.tick()) {
    case FeedbackTick::shown: {
        const FeedbackPicture picture = m_model.feedback().picture();
        const std::size_t holder = picture == FeedbackPicture::frame_0   ? 0
                                   : picture == FeedbackPicture::frame_1 ? 1
                                                                         : 2;
        imgmain->set_picture(img[holder]->picture());
        break;
    }
    case FeedbackTick::stopped:
        m_timer1.stop();
        m_feedback_hold.start(FeedbackAnimation::hold_ms, [this] { end_feedback(); });
        break;
    case FeedbackTick::ignored:
        m_timer1.stop();
        break;
    }
}

void frmsyos1::end_feedback()
{
    // The model hears of the hold's end first, so the is_busy test in show_problem_when_ready sees
    // the hold as over.
    m_model.after_feedback_hold();
    imgmain->set_picture(img[0]->picture());
    imgmain->hide();
    // If after_pause has already run, this shows the waiting problem; otherwise after_pause shows
    // it later.
    show_problem_when_ready();
}

// The next problem shows when the pupil can answer it: once the pause and the mark's hold are both
// over, so that an ENTER typed as soon as it shows is never refused.
void frmsyos1::show_problem_when_ready()
{
    // Called from both after_pause and end_feedback; whichever of the two runs last finds both
    // conditions true and shows the problem.
    if (m_problem_due && !m_model.is_busy()) {
        show_problem();
    }
}

bool frmsyos1::after_pause()
{
    // When the model reports no more problems, nothing new is shown and m_problem_due stays false.
    const bool more = m_model.after_pause();
    if (more) {
        // A column form opened during the feedback shows the new problem, on a clean page.
        pichissan->wipe_pad();
        m_problem_due = true;
        show_problem_when_ready();
    }
    return more;
}

void frmsyos1::mnukakikata_Click()
{
    m_frame.context().messages.ok(help_prompt, QStringLiteral("答えの書き方"));
}

void frmsyos1::set_number_boxes(bool on)
{
    // Only the three number boxes get a border; lblha2, the sign, never does.
    for (ui::Label* box : {lblmon11, lblmon21, lblkotae2}) {
        box->set_border(on);
    }
    // Exactly one of the two menu items is enabled at a time, the one that changes the current
    // state.
    mnutukau->setEnabled(!on);
    mnutukawanai->setEnabled(on);
}

void frmsyos1::mnutukau_Click()
{
    // The column form is opened first, so the boxes that gain a border are on screen when the
    // message appears.
    open_column_form();
    set_number_boxes(true);
    m_frame.context().messages.ok(QStringLiteral("四角の中には書けないよ。"), QStringLiteral("けいさんノート"));
}

void frmsyos1::mnutukawanai_Click()
{
    set_number_boxes(false);
}

bool frmsyos1::eventFilter(QObject* watched, QEvent* event)
{
    // Only the four boxes given this filter in the constructor are handled; any other object gets
    // the default handling.
    if (watched != lblmon11 && watched != lblha2 && watched != lblmon21 && watched != lblkotae2) {
        return QMainWindow::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // Returning true consumes the event, so neither the box nor the pad under it receives it.
        return true;
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}
