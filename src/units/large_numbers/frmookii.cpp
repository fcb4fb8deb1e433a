/*
 * The large-numbers drill screen. A mode choice covers everything until the pupil picks reading or
 * writing. That choice hands the mode's question file to the model, and a file that does not load
 * ends the screen with a message and a return to the title. Reading shows the kanji keypad and
 * writing the full-width digit keypad; each key press gives its caption text to the model through
 * the frame's press, and each check runs through the frame's check steps. A verdict shows the
 * result picture and starts the blink ticker, which drives the model's tick until blinking ends.
 */
#include "frmookii.h"

#include "shell/app.h"
#include "ui/accessibility.h"
#include "ui/look.h"
#include "ui/panels.h"
#include "ui/text_file.h"
#include "units/unit_context.h"

#include <cstdint>

namespace {

// Each verdict copies the picture of one of these two holders into imgkekka, so only the holders
// load the files.
const QString dekita_picture = QStringLiteral(":/art/large_numbers_dekita.svg");
const QString ganba_picture = QStringLiteral(":/art/large_numbers_ganba.svg");

// The kanji keypad by index: 一 二 三 十 万 in the third row, 四 五 六 百 億 above it, 七 八 九 千 兆
// on top.
const QStringList kanji_captions{
    QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("十"), QStringLiteral("万"),
    QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("百"), QStringLiteral("億"),
    QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九"), QStringLiteral("千"), QStringLiteral("兆"),
};

// The captions are indexed by digit, so lbl1[i] carries the full-width form of i, and that caption
// is the text lbl1_Click sends to the model.
QStringList digit_captions()
{
    QStringList captions;
    for (int digit = 0; digit < 10; ++digit) {
        captions << QString::fromStdString(full_width_digit(digit));
    }
    return captions;
}

// A label whose only set-up is its text colour.
ui::Label* text_label(QWidget* parent, const QString& name, std::uint32_t color)
{
    auto* label = new ui::Label(parent, name);
    label->set_text_color(color);
    return label;
}

// The bordered question and answer fields, each with its own text and back colour.
ui::Label* field_label(QWidget* parent, const QString& name, std::uint32_t text_color, std::uint32_t back_color)
{
    auto* label = text_label(parent, name, text_color);
    label->set_back_color(back_color);
    label->set_border(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The text starts clear of the border, which would otherwise cover its first glyph's edge.
    label->setIndent(3);
    // A long reading, or digits typed on and on, shrink rather than run out of the field.
    label->set_shrink_to_fit(true);
    return label;
}

ui::CommandButton* command_key(QWidget* parent, const QString& name, const QString& caption, std::uint32_t color)
{
    auto* key = new ui::CommandButton(parent, name, caption);
    key->set_back_color(color);
    return key;
}

// Turns the reader's trouble into the model's file state. No trouble means loaded; failed, and any
// value not listed, ends as cannot_read.
QuestionFileState not_read(ui::FileTrouble trouble)
{
    switch (trouble) {
    case ui::FileTrouble::none:
        return QuestionFileState::loaded;
    case ui::FileTrouble::link:
        return QuestionFileState::link;
    case ui::FileTrouble::not_a_file:
        return QuestionFileState::not_a_file;
    case ui::FileTrouble::too_large:
        return QuestionFileState::too_large;
    case ui::FileTrouble::no_permission:
        return QuestionFileState::no_permission;
    case ui::FileTrouble::failed:
        break;
    }
    return QuestionFileState::cannot_read;
}

// Gives the model everything the reader learned: whether the file exists, whether it is clean, its
// text, and why it was not read.
QuestionFileText question_file(NumberMode mode)
{
    // The program folder is the current folder: the file is named bare.
    const ui::TextRead read = ui::read_text_file(QString::fromStdString(question_file_name(mode)));
    return {.exists = read.exists,
            .clean = read.clean,
            .text = read.text.toStdString(),
            .not_read = not_read(read.trouble)};
}

} // namespace

// The model shares the frame's random source and round. The blink ticker calls Timer1_Timer every
// blink_interval_ms from start() until stop().
frmookii::frmookii(App& app, QWidget* parent)
    : ui::Screen(parent), m_app(app), m_frame(this, drill_context(app), large_numbers_rules()),
      m_model(m_frame.context().random, m_frame.round()),
      m_timer1(m_frame.make_ticker(blink_interval_ms, [this] { Timer1_Timer(); }))
{
    ui::Picture* area = m_frame.central();
    area->set_back_color(0x00FFFFFF);
    area->set_background(QStringLiteral(":/art/large_numbers_background.svg"));

    // The problem number, shown by show_texts; it reads 0 until a mode is chosen.
    lblkai = text_label(area, QStringLiteral("lblkai"), 0x00FF0000);
    lblkai->setText(QStringLiteral("0"));
    lblmondai = field_label(area, QStringLiteral("lblmondai"), 0x000000C0, 0x0080FF80);
    lblkotae = field_label(area, QStringLiteral("lblkotae"), 0x00FF0000, 0x00FFFF80);

    picsuji = new ui::Picture(area, QStringLiteral("picsuji"));
    picsuji->set_back_color(0x00FFFFFF);
    picsuji->hide();
    // make_keys returns the keys in caption order. Each click lambda captures its own i, which
    // indexes both lbl1 and the captions.
    const auto digits = ui::make_keys(picsuji, QStringLiteral("lbl1"), digit_captions(), 0x0000FFFF);
    for (int i = 0; i < 10; ++i) {
        lbl1[static_cast<std::size_t>(i)] = digits[static_cast<std::size_t>(i)];
        connect(digits[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { lbl1_Click(i); });
    }
    lblnaosi = command_key(picsuji, QStringLiteral("lblnaosi"), QStringLiteral("なおす"), 0x00FF00FF);
    lblnaosi12 = command_key(picsuji, QStringLiteral("lblnaosi12"), QStringLiteral("１つなおす"), 0x00FF00FF);
    lbltasikame = command_key(picsuji, QStringLiteral("lbltasikame"), QStringLiteral("たしかめ"), 0x0000FF00);
    // "１つなおす" breaks, where it must, between its words only.
    lblnaosi12->set_caption_breaks({2});
    connect(lblnaosi, &QPushButton::clicked, this, &frmookii::lblnaosi_Click);
    connect(lblnaosi12, &QPushButton::clicked, this, &frmookii::lblnaosi12_Click);
    connect(lbltasikame, &QPushButton::clicked, this, &frmookii::lbltasikame_Click);

    pickanji = new ui::Picture(area, QStringLiteral("pickanji"));
    pickanji->set_back_color(0x0000FFFF);
    pickanji->hide();
    const auto kanji = ui::make_keys(pickanji, QStringLiteral("lbl2"), kanji_captions, 0x0000FFFF);
    for (int i = 0; i < kanji_key_count; ++i) {
        lbl2[static_cast<std::size_t>(i)] = kanji[static_cast<std::size_t>(i)];
        connect(kanji[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { lbl2_Click(i); });
    }
    // The 億 and 兆 keys start hidden, and choose_mode hides them again.
    lbl2[oku_key]->hide();
    lbl2[cho_key]->hide();
    lblnaosi2 = command_key(pickanji, QStringLiteral("lblnaosi2"), QStringLiteral("なおす"), 0x00FF00FF);
    lblnaosi22 = command_key(pickanji, QStringLiteral("lblnaosi22"), QStringLiteral("１つなおす"), 0x00FF00FF);
    lbltasikame2 = command_key(pickanji, QStringLiteral("lbltasikame2"), QStringLiteral("たしかめ"), 0x0000FF00);
    lblnaosi22->set_caption_breaks({2});
    connect(lblnaosi2, &QPushButton::clicked, this, &frmookii::lblnaosi2_Click);
    connect(lblnaosi22, &QPushButton::clicked, this, &frmookii::lblnaosi22_Click);
    connect(lbltasikame2, &QPushButton::clicked, this, &frmookii::lbltasikame2_Click);

    imgkekka = new ui::Picture(area, QStringLiteral("imgkekka"));
    imgkekka->hide();
    imgdekita = new ui::Picture(area, QStringLiteral("imgdekita"));
    imgdekita->set_picture(dekita_picture);
    ui::set_holder(imgdekita);
    imgganba = new ui::Picture(area, QStringLiteral("imgganba"));
    imgganba->set_picture(ganba_picture);
    ui::set_holder(imgganba);

    // Made last, the mode choice lies over everything else until a mode is chosen.
    pichajime = new ui::Picture(area, QStringLiteral("pichajime"));
    pichajime->set_back_color(0x00FFFFFF);
    pichajime->set_background(QStringLiteral(":/art/large_numbers_mode_background.svg"));
    lblsetumei = text_label(pichajime, QStringLiteral("lblsetumei"), 0x00FF0000);
    lblsetumei->setText(QStringLiteral("学習したいほうをおしてね"));
    lblyomi = text_label(pichajime, QStringLiteral("lblyomi"), 0x000000C0);
    lblyomi->setText(QStringLiteral("読み方（よみかた）"));
    lblkaki = text_label(pichajime, QStringLiteral("lblkaki"), 0x00004000);
    lblkaki->setText(QStringLiteral("書き方（かきかた）"));
    for (ui::Label* choice : {lblyomi, lblkaki}) {
        choice->setCursor(ui::pointer_cursor());
        // On a display narrower than 4:3 the choice's size is wider than its label: it shrinks
        // rather than lose the edges of its first and last characters.
        choice->set_shrink_to_fit(true);
    }
    connect(lblyomi, &ui::Label::clicked, this, &frmookii::lblyomi_Click);
    connect(lblkaki, &ui::Label::clicked, this, &frmookii::lblkaki_Click);

    // No passes_on is given, so no key is routed anywhere but the model; show_answer repaints all
    // three texts.
    m_frame.set_keys({
        .digit = [this](int digit) { m_model.type_digit(digit); },
        .clear = [this] { m_model.type_backspace(); },
        .check = [this] { check(); },
        .show_answer = [this] { show_texts(); },
    });
    m_frame.set_speech({
        .problem =
            [this] {
                // Reading asks the kanji for a number in digits, writing the digits for kanji.
                const QString question = ui::spoken(QString::fromStdString(m_model.question_text()));
                return question + (m_model.mode() == NumberMode::reading ? QStringLiteral(" を かんじで")
                                                                         : QStringLiteral(" を すうじで"));
            },
        .answer = [this] { return ui::spoken(QString::fromStdString(m_model.answer())); },
        // The two fields say it: "せいかいだよ" with the score, or "まちがいだよ" with a word of cheer.
        .verdict =
            [this](CheckOutcome) {
                return QString::fromStdString(m_model.question_text()) + QStringLiteral("　") +
                       ui::spoken(QString::fromStdString(m_model.answer()));
            },
    });
    // There is no step after the guard. The closing step ends the round straight after the closing
    // pause, with nothing shown in between.
    m_frame.checks().set_steps({
        .show_verdict = [this](CheckOutcome) { show_verdict(); },
        .after_guard = {},
        .after_pause = [this] { return after_pause(); },
        .closing_step = [this] { m_frame.checks().end_round_after_closing_pause(); },
    });

    // The question file is later read by its bare name in question_file, which relies on the
    // program folder being current from here on.
    m_model.prepare_round();
    m_app.enter_program_folder();
    m_frame.set_layout([this](QSize size) { apply_layout(size); });
}

frmookii::~frmookii() = default;

// The layout scales by u, a tenth of the height, and w, a tenth of the width. For example, a
// height of 600 gives u = 60.
void frmookii::apply_layout(QSize area)
{
    const int sh = area.height();
    const double u = sh / 10.0;
    const double w = area.width() / 10.0;
    auto font = [sh](double factor) { return ui::make_font(ui::gothic, ui::scaled_points(factor, sh)); };

    ui::place(lblkai, 0, 0, u, u);
    lblkai->setFont(font(30));
    ui::place(lblmondai, u, 0.5 * u, 8 * w, u);
    lblmondai->setFont(font(m_field_factor));
    ui::place(lblkotae, u, 2 * u, 8 * w, u);
    lblkotae->setFont(font(m_field_factor));

    // The digit keypad is first made 3.75u by 5u; a key cell is a quarter of that height, and both
    // keypads are then cut down to whole cells.
    ui::place(picsuji, u, 4 * u, 3.75 * u, 5 * u);
    // Continuing the example, the keypad is placed 225 by 300, so s = 75. The digit pad becomes 3
    // by 4 cells (225 by 300) and the kanji pad 5 by 4 cells (375 by 300). m_key_cell keeps s.
    const int s = picsuji->height() / 4;
    m_key_cell = s;
    picsuji->resize(3 * s, 4 * s);
    ui::place(pickanji, u, 4 * u, 5 * s, 4 * s);

    for (int i = 0; i < 10; ++i) {
        const QPoint cell = ui::keypad_cell(i);
        ui::place_in_cells(lbl1[static_cast<std::size_t>(i)], s, cell.x(), cell.y());
        lbl1[static_cast<std::size_t>(i)]->setFont(font(40));
    }
    ui::place_in_cells(lblnaosi, s, 1, 3, 0.5);
    lblnaosi->setFont(font(14));
    // The two half keys share a cell edge to edge: where half a cell is no whole pixel, the second
    // starts where the first ends rather than a pixel over it.
    const QRect naosi = lblnaosi->geometry();
    // The second half key begins one pixel past the first key's right edge and ends at 2s, the
    // right edge of cell column 1, whatever width the first was rounded to.
    lblnaosi12->setGeometry(naosi.right() + 1, naosi.top(), s * 2 - (naosi.right() + 1), naosi.height());
    lblnaosi12->setFont(font(12));
    ui::place_in_cells(lbltasikame, s, 2, 3);
    lbltasikame->setFont(font(20));

    for (int i = 0; i < kanji_key_count; ++i) {
        // Indexes 0–4 fill row 2, 5–9 row 1 and 10–14 row 0, matching kanji_captions. For example,
        // 八 at index 11 goes to column 1, row 0. Row 3 is left for the command keys.
        ui::place_in_cells(lbl2[static_cast<std::size_t>(i)], s, i % 5, 2 - i / 5);
        lbl2[static_cast<std::size_t>(i)]->setFont(font(40));
    }
    // Row 3 splits the five cells as 1.5, 1.5 and 2, with each key starting where the one before
    // it ends.
    ui::place_in_cells(lblnaosi2, s, 0, 3, 1.5);
    ui::place_in_cells(lblnaosi22, s, 1.5, 3, 1.5);
    ui::place_in_cells(lbltasikame2, s, 3, 3, 2);
    for (ui::CommandButton* key : {lblnaosi2, lblnaosi22, lbltasikame2}) {
        key->setFont(font(24));
    }

    // imgkekka shares its corner with the holders but is narrower and shorter than they are.
    ui::place(imgkekka, 9 * u, 4 * u, 2.1 * w, 3.5 * u);
    ui::place(imgdekita, 9 * u, 4 * u, 3 * w, 5 * u);
    ui::place(imgganba, 9 * u, 4 * u, 3 * w, 5 * u);

    ui::cover_parent(pichajime);
    ui::place(lblsetumei, w, u, 8 * w, u);
    lblsetumei->setFont(font(20));
    ui::place(lblyomi, w, 3 * u, 8 * w, 1.5 * u);
    lblyomi->setFont(font(54));
    ui::place(lblkaki, w, 6 * u, 8 * w, 1.5 * u);
    lblkaki->setFont(font(54));
}

void frmookii::lblyomi_Click()
{
    choose_mode(NumberMode::reading);
}

void frmookii::lblkaki_Click()
{
    choose_mode(NumberMode::writing);
}

void frmookii::choose_mode(NumberMode mode)
{
    // Once a mode is set, a further click on either choice does nothing.
    if (m_model.mode()) {
        return;
    }
    // The model judges the file for this mode; only the loaded state lets the round begin.
    const QuestionFileCheck check = m_model.choose_mode(mode, question_file(mode));
    if (check.state != QuestionFileState::loaded) {
        // A round needs all twenty pairs: rather than ask empty questions, the screen says what is
        // wrong with the file and hands back to the title screen.
        const QuestionFileMessage message = question_file_message(mode, check);
        m_frame.context().messages.ok(QString::fromStdString(message.prompt), QString::fromStdString(message.title));
        m_frame.stop();
        m_frame.context().show_title();
        return;
    }
    // Only the keypad of the chosen mode is shown, and the choice panel is removed.
    const bool reading = mode == NumberMode::reading;
    pickanji->setVisible(reading);
    picsuji->setVisible(!reading);
    pichajime->hide();
    lbl2[oku_key]->hide();
    lbl2[cho_key]->hide();
    // The field font factor changes to 30, and the layout is redone so that both fields pick up
    // the new factor.
    m_field_factor = 30;
    m_frame.lay_out();
    show_texts();
    m_frame.announce_problem();
}

void frmookii::show_texts()
{
    lblkai->setText(QString::number(m_model.problem_number()));
    lblmondai->setText(QString::fromStdString(m_model.question_text()));
    lblkotae->setText(QString::fromStdString(m_model.answer()));
}

void frmookii::press_key(const QString& text)
{
    // A key's caption is its input: the model receives exactly the text written on the key.
    m_frame.press([this, &text] { m_model.press_key(text.toStdString()); });
}

void frmookii::clear_answer()
{
    m_frame.press([this] { m_model.clear_answer(); });
}

void frmookii::undo_key()
{
    m_frame.press([this] { m_model.undo_key(); });
}

// The frame runs the model's check under its own gate, then calls the check steps set in the
// constructor.
void frmookii::check()
{
    m_frame.check([this] { return m_model.check_number_answer(); });
}

// lbl1 and lbl2 keys both end in press_key, differing only in the caption they pass.
void frmookii::lbl1_Click(int index)
{
    press_key(lbl1[static_cast<std::size_t>(index)]->text());
}

void frmookii::lbl2_Click(int index)
{
    press_key(lbl2[static_cast<std::size_t>(index)]->text());
}

void frmookii::lblnaosi_Click()
{
    clear_answer();
}

void frmookii::lblnaosi12_Click()
{
    undo_key();
}

void frmookii::lbltasikame_Click()
{
    check();
}

void frmookii::lblnaosi2_Click()
{
    clear_answer();
}

void frmookii::lblnaosi22_Click()
{
    undo_key();
}

void frmookii::lbltasikame2_Click()
{
    check();
}

// The texts come first, then the picture for the model's verdict with its visibility. The ticker
// starts so the model can blink the picture during the pause.
void frmookii::show_verdict()
{
    show_texts();
    const bool right = m_model.result_picture() == ResultPicture::right;
    imgkekka->set_picture((right ? imgdekita : imgganba)->picture());
    imgkekka->setVisible(m_model.result_picture_visible());
    m_timer1.start();
}

// The ticker stops only when the model has stopped blinking, so a blink can run on past the pause.
// The next problem is announced only when the model reports one is up.
bool frmookii::after_pause()
{
    const bool more = m_model.after_pause();
    if (!m_model.is_blinking()) {
        m_timer1.stop();
    }
    imgkekka->setVisible(m_model.result_picture_visible());
    show_texts();
    if (more) {
        m_frame.announce_problem();
    }
    return more;
}

// Each tick advances the model's blink and mirrors its visibility. The ticker stops itself once
// the model reports the blink is over.
void frmookii::Timer1_Timer()
{
    m_model.tick();
    imgkekka->setVisible(m_model.result_picture_visible());
    if (!m_model.is_blinking()) {
        m_timer1.stop();
    }
}
