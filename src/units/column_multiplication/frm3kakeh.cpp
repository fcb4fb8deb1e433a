/*
 * Builds the column-multiplication drill screen and keeps its widgets in step with the
 * ColumnMultiplicationDrill model it owns. The constructor creates a choice panel, the problem
 * panel (a NotebookPad carrying the digit places, rules and answer cells), the keypad and the
 * menus. It wires each click to a handler and hands the frame its restart, speech and check steps.
 * Each handler asks the model to change state and then redraws only what changed, through
 * show_cell, show_kind or show_problem. A ticker calls Timer1_Timer for the model's column_tick,
 * and place_line2 reads m_unit, the unit stored by the last apply_layout.
 */
#include "frm3kakeh.h"

#include "shell/app.h"
#include "ui/accessibility.h"
#include "ui/look.h"
#include "units/unit_context.h"

#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Colours are written with red in the low byte and blue in the third byte, as red and blue below
// show.
constexpr std::uint32_t window_color = 0x00E0FFFF;
constexpr std::uint32_t red = 0x000000FF;
constexpr std::uint32_t blue = 0x00FF0000;

const QString decoration_picture = QStringLiteral(":/art/column_multiplication_decoration.svg");
const QString choice_picture = QStringLiteral(":/art/column_multiplication_pic4nen.svg");

const QString how_to_answer =
    QStringLiteral("てんめつしているところに\r答えがかけるよ。\r\rなおしたいときは\rそこをクリックしてね。");
const QString how_to_answer_title = QStringLiteral("使い方");
const QString about_notebook =
    QStringLiteral("けいさんノートの使い方\r\rもんだいや答えの周りに、数字が書けるよ。\r色や字の太さも変えられるよ。");
const QString about_notebook_title = QStringLiteral("かけざん");

// Object names for the notebook menu and its items, handed to add_notebook_menu.
const NotebookMenuNames notebook_names{
    .menu = QStringLiteral("mnunoto"),
    .wipe = QStringLiteral("mnukesu"),
    .colors = QStringLiteral("mnuiro"),
    .black = QStringLiteral("mnukuro"),
    .blue = QStringLiteral("mnuao"),
    .red = QStringLiteral("mnuaka"),
    .widths = QStringLiteral("mnufutosa"),
    .thin = QStringLiteral("mnuhosoku"),
    .thick = QStringLiteral("mnufutoku"),
};

// A bare label under `parent` with the given object name; with no text it starts blank.
ui::Label* make_label(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* label = new ui::Label(parent, name);
    label->setText(text);
    return label;
}

// A label of words or of a growing number, which on a narrow display shrinks rather than being cut.
ui::Label* make_text_label(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = make_label(parent, name, text);
    label->set_shrink_to_fit(true);
    return label;
}

// A framed prompt on a coloured ground.
ui::Label* make_prompt(QWidget* parent, const QString& name, const QString& text, std::uint32_t back,
                       std::uint32_t color)
{
    auto* label = make_text_label(parent, name, text);
    label->set_back_color(back);
    label->set_text_color(color);
    label->set_border(true);
    return label;
}

// at() checks the index, so an index outside column_kinds cannot read past the table.
ColumnKind kind_of(int index)
{
    return column_kinds.at(static_cast<std::size_t>(index));
}

} // namespace

// Members initialise in their declaration order in the header: m_model takes m_frame's random
// source and round, and m_timer1 comes from m_frame.make_ticker, so m_frame must stay declared
// first. The ticker's period is 200 and each beat calls Timer1_Timer.
frm3kakeh::frm3kakeh(App& app, QWidget* parent)
    : ui::Screen(parent), m_frame(this, drill_context(app), column_multiplication_rules()),
      m_model(m_frame.context().random, m_frame.round()), m_timer1(m_frame.make_ticker(200, [this] { Timer1_Timer(); }))
{
    ui::Picture* area = m_frame.central();
    area->set_back_color(window_color);

    // The problem panel is the pad itself: what the pupil draws lies under the labels and cells
    // placed on it, and shows through the transparent ones.
    pickakeh = new NotebookPad(area, QStringLiteral("pickakeh"));
    pickakeh->set_back_color(window_color);
    lblkai = make_text_label(pickakeh, QStringLiteral("lblkai"), QStringLiteral("1"));
    lblkai->set_text_color(0x000040C0);
    lblkai->set_border(true);
    lbltokuten = make_text_label(pickakeh, QStringLiteral("lbltokuten"), QString::fromStdString(m_model.score_text()));
    lbltokuten->set_text_color(red);
    // One label per digit place of the two factors; their texts come later from show_problem.
    for (int i = 0; i < place_count; ++i) {
        auto* place = make_label(pickakeh, QStringLiteral("lblmon_%1").arg(i));
        place->set_text_color(0x00000080);
        lblmon[static_cast<std::size_t>(i)] = place;
    }
    lblkakeru = make_label(pickakeh, QStringLiteral("lblkakeru"), QStringLiteral("×"));
    // The sign, not a wrong mark.
    lblkakeru->setAccessibleName(QStringLiteral("かける"));
    Line1 = new ui::Rule(pickakeh, QStringLiteral("Line1"));
    // Every answer cell starts hidden until show_cell opens it; each click passes the cell's own
    // index to lblkotae_Click.
    for (int i = 0; i < cell_count; ++i) {
        auto* cell = make_label(pickakeh, QStringLiteral("lblkotae_%1").arg(i));
        cell->set_back_color(0x00FFFFC0);
        cell->set_border(true);
        cell->hide();
        connect(cell, &ui::Label::clicked, this, [this, i] { lblkotae_Click(i); });
        lblkotae[static_cast<std::size_t>(i)] = cell;
    }
    Line2 = new ui::Rule(pickakeh, QStringLiteral("Line2"));
    Label2 = make_prompt(pickakeh, QStringLiteral("Label2"), QStringLiteral("答えを書きたい所をクリックしてね"),
                         0x0080FFFF, blue);
    Label3 = make_prompt(pickakeh, QStringLiteral("Label3"), QStringLiteral("答えを書いたらたしかめをおしてね"),
                         0x0000FFFF, 0x00400040);
    Label4 = make_prompt(pickakeh, QStringLiteral("Label4"), QStringLiteral("まわりに計算が書けるよ"), 0x00FFFF80, red);
    // The problem panel stays hidden until a kind is chosen on the choice panel.
    pickakeh->hide();

    Image1 = new ui::Picture(area, QStringLiteral("Image1"));
    Image1->set_picture(decoration_picture);
    lblseikai = make_label(area, QStringLiteral("lblseikai"));
    lblseikai->set_text_color(red);
    lblseikai->hide();

    // On a 4:3 display the keypad reaches a little into the problem panel's left margin, where
    // nothing of the problem lies, and rounding may let the picture above it reach a pixel into it:
    // the keys stand over both.
    picsuji = new ui::Picture(area, QStringLiteral("picsuji"));
    picsuji->set_back_color(window_color);
    lbl1 = ui::make_digit_keys(picsuji, 0x0000FFFF, [this](int digit) { lbl1_Click(digit); });
    lbltasikame = new ui::CommandButton(picsuji, QStringLiteral("lbltasikame"), QStringLiteral("たしかめ"));
    lbltasikame->set_back_color(0x00FFFF00);
    connect(lbltasikame, &QPushButton::clicked, this, &frm3kakeh::lbltasikame_Click);

    pichajime = new ui::Picture(area, QStringLiteral("pichajime"));
    pichajime->set_back_color(0x00FFFFFF);
    lblsetumei = make_text_label(pichajime, QStringLiteral("lblsetumei"), QStringLiteral("学習したいほうをおしてね"));
    lblsetumei->set_text_color(blue);
    pic3nen = new ui::Picture(pichajime, QStringLiteral("pic3nen"));
    pic3nen->set_back_color(0x00FFFFFF);
    pic4nen = new ui::Picture(pichajime, QStringLiteral("pic4nen"));
    pic4nen->set_picture(choice_picture);
    lbl3nen = make_prompt(pic3nen, QStringLiteral("lbl3nen"), QStringLiteral("３年 かけ算のひっ算"), 0x0000FF00, 0);
    // Choice label i starts kind_of(i), and its caption comes from that kind's rules.
    for (int i = 0; i < 4; ++i) {
        auto* choice = make_prompt(pic3nen, QStringLiteral("lbl3_%1").arg(i),
                                   QString::fromStdString(column_kind_rules(kind_of(i)).caption), 0x00C0FFC0, 0);
        choice->setCursor(ui::pointer_cursor());
        connect(choice, &ui::Label::clicked, this, [this, i] { lbl3_Click(i); });
        lbl3[static_cast<std::size_t>(i)] = choice;
    }

    mnutukaikata = menuBar()->addMenu(QStringLiteral("使い方"));
    mnutukaikata->setObjectName(QStringLiteral("mnutukaikata"));
    mnukotae = ui::add_item(mnutukaikata, QStringLiteral("答えをかくには"), QStringLiteral("mnukotae"));
    connect(mnukotae, &QAction::triggered, this, &frm3kakeh::mnukotae_Click);
    // The callback sets mnusetumei, and the connect below needs that pointer to be set. It
    // therefore relies on add_notebook_menu running the callback before it returns.
    mnunoto = add_notebook_menu(
        this, pickakeh, notebook_names, QStringLiteral("細く"), QStringLiteral("太く"), [this](QMenu* menu) {
            mnusetumei = ui::add_item(menu, QStringLiteral("せつめい"), QStringLiteral("mnusetumei"));
        });
    connect(mnusetumei, &QAction::triggered, this, &frm3kakeh::mnusetumei_Click);

    // The frame's restart goes back to the choice panel.
    m_frame.set_restart([this] { mnukakezan_Click(); });
    // The problem is read as multiplicand かける multiplier, and the answer as the written rows from
    // spoken_cells.
    m_frame.set_speech({
        .problem =
            [this] {
                return ui::spoken(QString::number(multiplicand(m_model.problem()))) + QStringLiteral(" かける ") +
                       ui::spoken(QString::number(multiplier(m_model.problem())));
            },
        .answer = [this] { return spoken_cells(); },
    });
    // after_pause's result tells the frame whether the round goes on.
    m_frame.checks().set_steps({
        .show_verdict = [this](CheckOutcome outcome) { show_verdict(outcome); },
        .after_pause = [this] { return after_pause(); },
    });

    // The layout is registered last, after every widget it places exists.
    m_model.open_screen();
    m_frame.set_layout([this](QSize size) { apply_layout(size); });
}

frm3kakeh::~frm3kakeh() = default;

void frm3kakeh::apply_layout(QSize area)
{
    const int sh = area.height();
    // u is a tenth of the height, w a tenth of the width, and q a quarter unit; for a height of
    // 600, u = 60 and q = 15.
    const double u = sh / 10.0;
    const double w = area.width() / 10.0;
    const double q = u / 4;
    m_unit = u;
    auto font = [sh](double factor, bool bold, const QString& face = ui::gothic) {
        return ui::make_font(face, ui::scaled_points(factor, sh), bold);
    };

    // The problem panel stands 3w from the left, 9u wide and full height. Every position on it
    // below is relative to the panel.
    ui::place(pickakeh, 3 * w, 0, 9 * u, sh);
    ui::place(lblkai, 0, 0, u, u);
    lblkai->setFont(font(36, true));
    ui::place(lbltokuten, u, 0, 1.5 * u, u);
    lbltokuten->setFont(font(30, true));
    // Place i stands in column i % 3 counted from the right and row i / 3 counted upward. With u =
    // 60, place 0 is at x 450, y 135, place 1 is at x 375, and place 3 is one row up at y 60.
    for (int i = 0; i < place_count; ++i) {
        const int c = i % 3;
        const int r = i / 3;
        ui::place(lblmon[static_cast<std::size_t>(i)], 7.5 * u - c * (u + q), (2 * u + q) - r * (u + q), u, u);
        lblmon[static_cast<std::size_t>(i)]->setFont(font(42, true));
    }
    ui::place(lblkakeru, 3.5 * u + q, 2 * u + q, u, u);
    lblkakeru->setFont(font(40, true));
    Line1->set_ends(QPointF(3.5 * u, 3.5 * u), QPointF(9 * u - q, 3.5 * u));
    // Cells run right to left within a row of answer_columns, and the rows go downward from 4u −
    // q. With u = 60, cell 0 is at x 450, y 225, and cell answer_columns is at y 300.
    for (int i = 0; i < cell_count; ++i) {
        const int c = i % answer_columns;
        const int s = i / answer_columns;
        ui::place(lblkotae[static_cast<std::size_t>(i)], 7.5 * u - c * (u + q), (4 * u - q) + s * (u + q), u, u);
        lblkotae[static_cast<std::size_t>(i)]->setFont(font(40, true));
    }
    // The second rule depends on the kind as well as on u, so it has its own function, and
    // show_kind can call it again.
    place_line2();
    ui::place(Label2, u, 6 * u, 7 * u, 0.5 * u);
    ui::place(Label3, u, 7 * u, 7 * u, 0.5 * u);
    ui::place(Label4, u, 8 * u, 7 * u, 0.5 * u);
    Label2->setFont(font(18, true));
    Label3->setFont(font(18, true));
    Label4->setFont(font(18, true, ui::mincho));

    // The keypad's panel is first 3.75u by 5u; the key side is a quarter of its height.
    const int p = ui::round_even(5 * u) / 4;
    // The keypad panel is 3p by 4p: three keys across and four rows of keys.
    ui::place(picsuji, 0.5 * u, 4 * u, 3 * p, 4 * p);
    for (int i = 0; i < 10; ++i) {
        auto* key = lbl1[static_cast<std::size_t>(i)];
        const QPoint cell = ui::keypad_cell(i);
        ui::place_in_cells(key, p, cell.x(), cell.y());
        key->setFont(font(40, false));
    }
    // The check button takes two cells of the bottom row, starting at the second column.
    ui::place_in_cells(lbltasikame, p, 1, 3, 2, 1);
    lbltasikame->setFont(font(24, false));
    ui::place(Image1, u, u, 2.5 * u, 3 * u);
    ui::place(lblseikai, u, u, 3 * u, 3 * u);
    lblseikai->setFont(font(100, true));

    ui::cover_parent(pichajime);
    ui::place(lblsetumei, w, 0.5 * u, 8 * w, u);
    lblsetumei->setFont(font(20, false));
    ui::place(pic3nen, 0.5 * w, 2 * u, 4 * w, 7 * u);
    pic3nen->setFont(font(30, false));
    ui::place(pic4nen, 5.5 * w, 2 * u, 4 * w, 7 * u);
    // g and k come from pic4nen's size just set. pic3nen, which holds the choices, has the same
    // size, so the grid fits both.
    const int g = pic4nen->width() / 10;
    const int k = pic4nen->height() / 14;
    ui::place(lbl3nen, g, 0.75 * k, 8 * g, 1.5 * k);
    lbl3nen->setFont(font(18, false));
    for (int i = 0; i < 4; ++i) {
        // Choice i sits at 3k(i + 1), 2k tall. With k = 30 they stand at 90, 180, 270 and 360.
        ui::place(lbl3[static_cast<std::size_t>(i)], g, 3 * k * (i + 1), 8 * g, 2 * k);
        lbl3[static_cast<std::size_t>(i)]->setFont(font(20, false));
    }
}

void frm3kakeh::place_line2()
{
    // m_unit is 0 until the first apply_layout.
    const double u = m_unit;
    const double q = u / 4;
    // The rule reaches a quarter unit past the widest row of the kind: the thousands column of a
    // two-digit product row, the ten-thousands column of a three-digit one.
    const double left = m_model.kind_rules().line2 == Line2Reach::ten_thousands ? 2 * u + q : 3.5 * u;
    Line2->set_ends(QPointF(left, 6 * u + q / 2), QPointF(9 * u - q, 6 * u + q / 2));
}

void frm3kakeh::lbl3_Click(int index)
{
    // The kind is started in the model before show_kind and show_problem read it. The score is
    // shown again because a new round resets it.
    pichajime->hide();
    pickakeh->show();
    m_model.start_column_round(kind_of(index));
    show_kind();
    lbltokuten->setText(QString::fromStdString(m_model.score_text()));
    show_problem();
}

void frm3kakeh::show_kind()
{
    const ColumnKindRules& rules = m_model.kind_rules();
    for (int place = 0; place < place_count; ++place) {
        // Digit places that the kind does not use are hidden, not emptied.
        lblmon[static_cast<std::size_t>(place)]->setVisible(rules.shows_place(place));
    }
    Line2->setVisible(rules.line2 != Line2Reach::hidden);
    // The rule is placed even while hidden, so it is right when a later kind shows it.
    place_line2();
    Label2->setVisible(rules.shows_prompts);
    Label3->setVisible(rules.shows_prompts);
}

// A new problem: its digits and number, empty cells, no mark, the blink running and the drawing
// wiped (the pen keeps its colour and width).
void frm3kakeh::show_problem()
{
    lblkai->setText(QString::number(m_model.problem_number()));
    for (int place = 0; place < place_count; ++place) {
        lblmon[static_cast<std::size_t>(place)]->setText(QString::fromStdString(m_model.digit_place_text(place)));
    }
    show_cells();
    lblseikai->hide();
    Image1->show();
    pickakeh->wipe_pad();
    run_timer1();
    m_frame.announce_problem();
}

// The written rows from the top, each read from its left, in words.
QString frm3kakeh::spoken_cells() const
{
    const WritingGrid& cells = m_model.answer_cells();
    QStringList rows;
    // Rows go in steps of answer_columns. The last row may be shorter, hence the std::min.
    for (int first = 0; first < cells.size(); first += answer_columns) {
        QString row;
        // Index first is the rightmost cell of its row, so reading from the highest index down
        // gives the digits from the left. Only open cells are read.
        for (int i = std::min(first + answer_columns, cells.size()) - 1; i >= first; --i) {
            if (cells.is_open(i)) {
                row += QString::fromStdString(cells.text(i));
            }
        }
        // A row with nothing written is left out. The rows that remain are joined with "、".
        if (!row.trimmed().isEmpty()) {
            rows << ui::spoken(row.trimmed());
        }
    }
    return rows.join(QStringLiteral("、"));
}

void frm3kakeh::show_cell(int index)
{
    const WritingGrid& cells = m_model.answer_cells();
    // show_cells walks all cell_count labels, and indices the model's grid does not contain are
    // skipped here.
    if (!cells.contains(index)) {
        return;
    }
    auto* cell = lblkotae[static_cast<std::size_t>(index)];
    cell->setText(QString::fromStdString(cells.text(index)));
    cell->set_border(cells.frame(index));
    // Cells the grid does not open are hidden, which is how each problem shows only its own rows.
    cell->setVisible(cells.is_open(index));
}

void frm3kakeh::show_cells()
{
    for (int i = 0; i < cell_count; ++i) {
        show_cell(i);
    }
}

// Within a round the blink never stops; starting it again would only shift its beat.
void frm3kakeh::run_timer1()
{
    if (!m_timer1.is_running()) {
        m_timer1.start();
    }
}

void frm3kakeh::lbl1_Click(int index)
{
    // The model returns the cell to redraw, or nothing when the digit was not taken.
    m_frame.press([this, index] {
        if (const auto cell = m_model.press_digit(index)) {
            show_cell(*cell);
        }
    });
}

void frm3kakeh::lblkotae_Click(int index)
{
    // Only a click the model accepts redraws the cell, and it restarts the blink if the blink was
    // stopped.
    if (m_model.click_cell(index)) {
        show_cell(index);
        run_timer1();
    }
}

void frm3kakeh::Timer1_Timer()
{
    // Each tick the model may change one cell's blink or move the writing on, and only that cell
    // is redrawn.
    if (const auto cell = m_model.column_tick()) {
        show_cell(*cell);
    }
}

void frm3kakeh::lbltasikame_Click()
{
    // The check runs through the frame, which decides whether the model's check_column_answer is
    // called.
    m_frame.check([this] { return m_model.check_column_answer(); });
}

void frm3kakeh::show_verdict(CheckOutcome outcome)
{
    // The big mark takes the picture's place until show_problem or mnukakezan_Click swaps them
    // back.
    Image1->hide();
    lblseikai->setText(QString::fromStdString(m_model.mark()));
    lblseikai->show();
    // The score text changes only on a right answer.
    if (outcome == CheckOutcome::correct) {
        lbltokuten->setText(QString::fromStdString(m_model.score_text()));
    }
}

bool frm3kakeh::after_pause()
{
    switch (m_model.after_pause()) {
    case AfterPause::next_problem:
        show_problem();
        return true;
    case AfterPause::round_ended:
        // False tells the frame the round has ended.
        return false;
    case AfterPause::nothing_pending:
        return true;
    }
    // Reached only for a value outside the listed cases.
    return true;
}

void frm3kakeh::mnukakezan_Click()
{
    // A pending check ends here and counts no further.
    m_frame.checks().cancel();
    // The check is cancelled first, so nothing pending acts on the model after it goes back to the
    // choice.
    m_model.back_to_choice();
    // Nothing blinks under the choice panel; the next round's first problem starts the blink again.
    m_timer1.stop();
    // The cells are redrawn from the model's reset grid, so the next round starts with no old
    // writing.
    show_cells();
    lblseikai->hide();
    Image1->show();
    pickakeh->hide();
    pichajime->show();
    // Focus goes to the first choice so the choice panel can be used at once.
    lbl3[0]->setFocus();
}

void frm3kakeh::mnukotae_Click()
{
    // Both menu messages are shown through the context's messages with an OK button.
    m_frame.context().messages.ok(how_to_answer, how_to_answer_title);
}

void frm3kakeh::mnusetumei_Click()
{
    m_frame.context().messages.ok(about_notebook, about_notebook_title);
}
