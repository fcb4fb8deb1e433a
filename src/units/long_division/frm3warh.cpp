/*
 * Builds and drives the long-division drill screen. A choice panel lets the pupil pick a division
 * kind, either to work out alone or to watch the computer work. A written-division sheet follows,
 * with divisor, dividend, quotient and work cells under six rules, beside a digit keypad and a
 * feedback panel. Each action goes to the long-division model first, and the widgets are then
 * redrawn from it: show_cells for the quotient and work cells, show_sheet for everything on the
 * sheet. The drill frame runs the check sequence through show_verdict, show_sheet and after_pause,
 * a 200 ms ticker forwards the model's blink, and apply_layout stores the cell unit and gap that
 * place_rules reuses later.
 */
#include "frm3warh.h"

#include "shell/app.h"
#include "ui/accessibility.h"
#include "ui/look.h"
#include "units/unit_context.h"

#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Colours are written as 0x00BBGGRR, blue in the high byte: orange has red FF, green C0 and blue
// 80.
constexpr std::uint32_t orange = 0x0080C0FF;
constexpr std::uint32_t white = 0x00FFFFFF;
constexpr std::uint32_t pink = 0x00FFC0FF;
constexpr std::uint32_t pale_green = 0x00C0FFC0;
constexpr std::uint32_t light_green = 0x0080FF80;
constexpr std::uint32_t pale_red = 0x00C0C0FF;
constexpr std::uint32_t green = 0x0000FF00;
constexpr std::uint32_t yellow = 0x0000FFFF;
constexpr std::uint32_t cyan = 0x00FFFF00;
constexpr std::uint32_t blue = 0x00FF0000;
constexpr std::uint32_t purple = 0x00C000C0;

// The column (0..3, that of dividend digit D1..D4) and the row (0..7) of each work cell.
constexpr std::array<int, work_cell_count> work_column{0, 1, 2, 0, 1, 2, 0, 1, 2, 1, 2, 3, 1, 2, 3, 2, 3, 2, 3, 3};
constexpr std::array<int, work_cell_count> work_row{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7};

const QString how_to_write = QStringLiteral("てんめつしているところに\r答えが書けるよ。\r\r答えをなおしたいときは\r"
                                            "そこをクリックしてね\r\rすすめる  をおすと\rてんめつがさきにいくよ");

ui::Label* framed_label(QWidget* parent, const QString& name, std::uint32_t back)
{
    // A bordered label with a background, the form shared by the sheet's cells and the choice
    // rows.
    auto* label = new ui::Label(parent, name);
    label->set_back_color(back);
    label->set_border(true);
    return label;
}

QFont button_font(int points)
{
    QFont font;
    // Clamped at 1 because Qt accepts no point size below 1, which a very small window could
    // otherwise produce.
    font.setPointSize(std::max(1, points));
    return font;
}

// The font of `points` or, where the wrapped text would not fit inside the label's border, the
// largest smaller size at which it does.
QFont wrapped_font(const QLabel* label, int points)
{
    QFont font = ui::make_font(ui::gothic, points);
    // Inside the border, which is drawn over the label's edge pixels.
    const QRect room = label->contentsRect().adjusted(1, 1, -1, -1);
    const auto fits = [&] {
        const QRect needed = QFontMetrics(font).boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, label->text());
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    // The size steps down one point at a time and stops at 1 even if the text still does not fit.
    while (font.pointSize() > 1 && !fits()) {
        font.setPointSize(font.pointSize() - 1);
    }
    return font;
}

} // namespace

// The model borrows the frame's random source and round, so the frame must be constructed first.
// Once started, the ticker calls Timer1_Timer every 200 ms.
frm3warh::frm3warh(App& app, QWidget* parent)
    : ui::Screen(parent), m_frame(this, drill_context(app), long_division_rules()),
      m_model(m_frame.context().random, m_frame.round()), m_timer1(m_frame.make_ticker(200, [this] { Timer1_Timer(); }))
{
    ui::Picture* area = m_frame.central();
    area->set_back_color(orange);

    picsetumei = new ui::Picture(area, QStringLiteral("picsetumei"));
    picsetumei->set_back_color(orange);
    picsetumei->set_picture(QStringLiteral(":/art/long_division_character.svg"));
    // The character picture and the feedback panel share one place and take turns; both stay
    // hidden until a kind is chosen.
    picsetumei->hide();
    picten = new ui::PrintPanel(area, QStringLiteral("picten"));
    picten->set_back_color(orange);
    picten->hide();

    pichissan = new ui::Picture(area, QStringLiteral("pichissan"));
    pichissan->set_back_color(orange);
    // The fruit lies behind the cells: it is made first.
    m_fruit = new ui::Picture(pichissan, QStringLiteral("fruit"));
    m_fruit->set_picture(QStringLiteral(":/art/long_division_fruit.svg"));
    // Clicks pass through the fruit to the sheet beneath it.
    m_fruit->setAttribute(Qt::WA_TransparentForMouseEvents);

    lblkai = new ui::Label(pichissan, QStringLiteral("lblkai"));
    lblkai->set_text_color(purple);
    lblkai->set_transparent();
    lblkai->set_border(true);
    for (std::size_t place = 0; place < lblmon.size(); ++place) {
        // lblmon[0] is built like the others, but show_sheet always hides it.
        lblmon[place] = framed_label(pichissan, QStringLiteral("lblmon_%1").arg(place), light_green);
    }
    for (std::size_t j = 0; j < lblkotae.size(); ++j) {
        auto* cell = framed_label(pichissan, QStringLiteral("lblkotae_%1").arg(j), pink);
        cell->set_pressed_back_color(white);
        // Each cell's click passes its own index, captured by value.
        connect(cell, &ui::Label::clicked, this, [this, j] { lblkotae_Click(static_cast<int>(j)); });
        lblkotae[j] = cell;
    }
    for (std::size_t i = 0; i < lbl.size(); ++i) {
        auto* cell = framed_label(pichissan, QStringLiteral("lbl_%1").arg(i), pale_green);
        cell->set_pressed_back_color(white);
        // A wrong digit on the computer's side can give a negative or two-digit number.
        cell->set_shrink_to_fit(true);
        connect(cell, &ui::Label::clicked, this, [this, i] { lbl_Click(static_cast<int>(i)); });
        lbl[i] = cell;
    }
    Line1 = new ui::Rule(pichissan, QStringLiteral("Line1"));
    Line2 = new ui::Rule(pichissan, QStringLiteral("Line2"));
    Line3 = new ui::Rule(pichissan, QStringLiteral("Line3"));
    Line4 = new ui::Rule(pichissan, QStringLiteral("Line4"));
    Line5 = new ui::Rule(pichissan, QStringLiteral("Line5"));
    Line6 = new ui::Rule(pichissan, QStringLiteral("Line6"));

    Label2 = new ui::Label(area, QStringLiteral("Label2"));
    Label2->set_back_color(pale_green);
    Label2->hide();

    picsuji = new ui::Picture(area, QStringLiteral("picsuji"));
    picsuji->set_back_color(white);
    // Each digit key passes the digit it shows to lbl1_Click.
    lbl1 = ui::make_digit_keys(picsuji, cyan, [this](int digit) { lbl1_Click(digit); });
    lblsusumeru = new ui::CommandButton(picsuji, QStringLiteral("lblsusumeru"), QStringLiteral("すすめる"));
    lblsusumeru->set_back_color(green);
    connect(lblsusumeru, &QPushButton::clicked, this, &frm3warh::lblsusumeru_Click);
    lbltasikame = new ui::CommandButton(picsuji, QStringLiteral("lbltasikame"), QStringLiteral("たしかめ"));
    lbltasikame->set_back_color(yellow);
    connect(lbltasikame, &QPushButton::clicked, this, &frm3warh::lbltasikame_Click);
    // One たしかめ(n) button per step, numbered from 1 on the caption. All start hidden, and
    // show_sheet shows at most the one matching the model's step.
    for (std::size_t i = 0; i < lblctasikame.size(); ++i) {
        auto* step = new ui::CommandButton(picsuji, QStringLiteral("lblctasikame_%1").arg(i),
                                           QStringLiteral("たしかめ(%1)").arg(i + 1));
        step->set_back_color(yellow);
        step->hide();
        connect(step, &QPushButton::clicked, this, [this, i] { lblctasikame_Click(static_cast<int>(i)); });
        lblctasikame[i] = step;
    }

    // Made last, the choice panel lies over everything else while it shows.
    pichajime = new ui::Picture(area, QStringLiteral("pichajime"));
    pichajime->set_back_color(0x00E0FFFF);
    lblsetumei = new ui::Label(pichajime, QStringLiteral("lblsetumei"));
    lblsetumei->setText(QStringLiteral("学習したいほうをおしてね"));
    lblsetumei->set_text_color(blue);
    lblsetumei->set_transparent();
    lblsetumei->set_shrink_to_fit(true);
    picjibun = new ui::Picture(pichajime, QStringLiteral("picjibun"));
    picjibun->set_back_color(white);
    piccon = new ui::Picture(pichajime, QStringLiteral("piccon"));
    piccon->set_back_color(white);
    lbljibun = framed_label(picjibun, QStringLiteral("lbljibun"), green);
    lbljibun->setText(QStringLiteral("自分で計算する"));
    lblcon = framed_label(piccon, QStringLiteral("lblcon"), pink);
    lblcon->setText(QStringLiteral("コンピューター計算"));
    lbljibun->set_shrink_to_fit(true);
    lblcon->set_shrink_to_fit(true);
    // The own-calculation row and the computer row of one kind share a caption and differ only in
    // the mode they pass on.
    for (int kind = 0; kind < long_division_kind_count; ++kind) {
        const auto index = static_cast<std::size_t>(kind);
        const QString caption = QString::fromStdString(long_division_kind_caption(kind));
        lblj[index] = framed_label(picjibun, QStringLiteral("lblj_%1").arg(kind), pale_green);
        lblc[index] = framed_label(piccon, QStringLiteral("lblc_%1").arg(kind), pale_red);
        for (ui::Label* row : {lblj[index], lblc[index]}) {
            row->setText(caption);
            // The two-digit captions are spaced to break before the parenthesis.
            row->setWordWrap(true);
            row->setCursor(ui::pointer_cursor());
        }
        connect(lblj[index], &ui::Label::clicked, this, [this, kind] { lblj_Click(kind); });
        connect(lblc[index], &ui::Label::clicked, this, [this, kind] { lblc_Click(kind); });
    }

    mnuyarikata = menuBar()->addMenu(QStringLiteral("やりかた"));
    mnuyarikata->setObjectName(QStringLiteral("mnuyarikata"));
    mnukotae = ui::add_item(mnuyarikata, QStringLiteral("答えを書くには"), QStringLiteral("mnukotae"));
    connect(mnukotae, &QAction::triggered, this, &frm3warh::mnukotae_Click);

    // A restart from the frame goes back to the choice panel through mnuwarizan_Click.
    m_frame.set_restart([this] { mnuwarizan_Click(); });
    // The answer-showing key redraws only the cells; the model fills them.
    m_frame.set_keys({.show_answer = [this] { show_cells(); }});
    m_frame.set_speech({
        .problem =
            [this] {
                QString dividend;
                // Place 1 is the divisor and places 2 on hold the dividend digits; only the places
                // shown are read out.
                for (int place = 2; place < static_cast<int>(lblmon.size()); ++place) {
                    if (m_model.place_shown(place)) {
                        dividend += QString::fromStdString(m_model.place_text(place));
                    }
                }
                return ui::spoken(dividend) + QStringLiteral(" わる ") +
                       ui::spoken(QString::fromStdString(m_model.place_text(1)));
            },
        .answer =
            [this] {
                QString quotient;
                // Closed quotient cells are skipped, and trimmed drops blanks at either end of the
                // joined text.
                for (std::size_t j = 0; j < lblkotae.size(); ++j) {
                    const GridCell& cell = m_model.quotient_cell(static_cast<int>(j));
                    if (cell.open) {
                        quotient += QString::fromStdString(cell.text);
                    }
                }
                return ui::spoken(quotient.trimmed());
            },
        // The feedback panel's lines, as they show.
        .verdict =
            [this](CheckOutcome) {
                QStringList lines;
                for (const FeedbackLine& line : m_model.feedback()) {
                    lines << ui::spoken(QString::fromStdString(line.text));
                }
                // The lines are joined with a full-width space between them.
                return lines.join(QStringLiteral("　"));
            },
    });
    // The frame calls these at its points in the check: the verdict, the redraw after a guard, and
    // the end of the pause.
    m_frame.checks().set_steps({
        .show_verdict = [this](CheckOutcome) { show_verdict(); },
        .after_guard = [this] { show_sheet(); },
        .after_pause = [this] { return after_pause(); },
    });

    // The model is opened before the first layout and drawing, so show_sheet reads a prepared
    // state with the choice panel on top.
    m_model.open();
    m_frame.set_layout([this](QSize size) { apply_layout(size); });
    show_sheet();
}

frm3warh::~frm3warh() = default;

void frm3warh::apply_layout(QSize area)
{
    // u is a tenth of the height and w a tenth of the width; most fonts scale with the height sh.
    const int sh = area.height();
    const double u = sh / 10.0;
    const double w = area.width() / 10.0;
    auto font = [sh](double factor, bool bold = false) {
        return ui::make_font(ui::gothic, ui::scaled_points(factor, sh), bold);
    };

    ui::place(picsetumei, 0, 0, 4 * w, 4 * u);
    ui::place(picten, 0, 0, 4 * w, 4 * u);
    // The feedback font alone scales with the width.
    QFont feedback_font = ui::make_font(ui::gothic, ui::scaled_points(34, area.width()), true);
    feedback_font.setItalic(true);
    picten->setFont(feedback_font);

    // The keypad's panel is first made 5u high; its key size comes from that height.
    ui::place(picsuji, u, 4 * u, 0.75 * 5 * u, 5 * u);
    // p is a quarter of that height and the panel is cut to 3p by 4p, a grid of square cells. With
    // sh = 600, u = 60, so the panel starts at 225 by 300, and p = 75 keeps it at 225 by 300.
    const int p = picsuji->height() / 4;
    picsuji->resize(3 * p, 4 * p);
    for (int digit = 0; digit < 10; ++digit) {
        const QPoint cell = ui::keypad_cell(digit);
        ui::place_in_cells(lbl1[static_cast<std::size_t>(digit)], p, cell.x(), cell.y());
        lbl1[static_cast<std::size_t>(digit)]->setFont(button_font(ui::scaled_points(40, sh)));
    }
    ui::place_in_cells(lblsusumeru, p, 1, 3);
    lblsusumeru->setFont(button_font(ui::scaled_points(20, sh)));
    ui::place_in_cells(lbltasikame, p, 2, 3);
    lbltasikame->setFont(button_font(ui::scaled_points(20, sh)));
    // The step buttons share たしかめ's cell; show_sheet decides which of them is visible.
    for (auto* step : lblctasikame) {
        ui::place_in_cells(step, p, 2, 3);
        step->setFont(button_font(ui::scaled_points(18, sh)));
    }

    ui::place(pichissan, 4 * w, 0, 6 * w, sh);
    // s is the cell side and t a small even gap. A 600-pixel-wide panel gives s = 48 and t = 12,
    // so the working needs 14s = 672 pixels; on a 562-pixel height the panel is lengthened.
    const int s = static_cast<int>(std::floor(pichissan->width() / 12.5));
    const int t = ui::round_even(s / 4.0);
    // Stored because place_rules runs again from show_sheet, outside any layout.
    m_s = s;
    m_t = t;
    // The working ends 14s down. Where the display is wider than about 3:2 that lies below the
    // panel: the panel then reaches down to it, and the frame takes the unit from the width instead.
    if (14 * s > sh) {
        pichissan->resize(pichissan->width(), 14 * s);
    }
    // Under the problem number and left of the divisor, so that neither stands on the fruit.
    ui::place(m_fruit, 0, s, 2.2 * s, 1.65 * s);
    ui::place(lblkai, s, 0, s, s);
    // The x positions of dividend columns D1 to D4 and the y positions of the eight work rows,
    // some nudged by t.
    const std::array<double, 4> column{4.0 * s - t, 5.0 * s, 6.0 * s + t, 7.5 * s};
    const std::array<double, 8> row{3.5 * s - t, 4.5 * s + t,  6.0 * s,  7.5 * s,
                                    8.5 * s + t, 10.5 * s - t, 11.5 * s, 13.0 * s};
    ui::place(lblmon[0], s, 2 * s, s, s);
    ui::place(lblmon[1], 2 * s + t, 2 * s, s, s);
    for (std::size_t place = 2; place < lblmon.size(); ++place) {
        // Dividend place p stands in column p - 2, so place 2 is in D1's column.
        ui::place(lblmon[place], column[place - 2], 2 * s, s, s);
    }
    for (std::size_t j = 0; j < lblkotae.size(); ++j) {
        // The quotient row sits at 0.5s, above the rule over the dividend at 1.5s + t.
        ui::place(lblkotae[j], column[j], 0.5 * s, s, s);
    }
    for (std::size_t i = 0; i < lbl.size(); ++i) {
        // Cell 19, for example, lands at x = 7.5s, y = 13s.
        ui::place(lbl[i], column[static_cast<std::size_t>(work_column[i])], row[static_cast<std::size_t>(work_row[i])],
                  s, s);
    }
    // A digit never reaches its cell's border: where the cells are small for the height (a display
    // wider than about 3:2 takes them from the width), the digits follow the cells.
    QFont cell_font = font(30);
    while (cell_font.pointSize() > 1 &&
           QFontMetrics(cell_font).tightBoundingRect(QStringLiteral("0123456789")).height() > s - 4) {
        cell_font.setPointSize(cell_font.pointSize() - 1);
    }
    lblkai->setFont(cell_font);
    for (auto* label : lblmon) {
        label->setFont(cell_font);
    }
    for (auto* label : lblkotae) {
        label->setFont(cell_font);
    }
    for (auto* label : lbl) {
        label->setFont(cell_font);
    }
    // The rules follow the new s and t.
    place_rules();

    // Where the working takes its unit from a narrower width, the choice rows keep the proportions
    // they have on a 4:3 display (their captions break before the parenthesis there) and stand in
    // the middle of the panel.
    ui::cover_parent(pichajime);
    // Half the width the area leaves unused in the central panel; 0 when the area spans all of it.
    const double middle = std::max(0.0, (central()->width() - area.width()) / 2.0);
    ui::place(lblsetumei, middle + w, 0.5 * u, 8 * w, u);
    lblsetumei->setFont(font(20));
    ui::place(picjibun, middle + 0.5 * w, 2 * u, 4 * w, 7 * u);
    picjibun->setFont(font(30));
    ui::place(piccon, middle + 5.5 * w, 2 * u, 4 * w, 7 * u);
    // g is a tenth of the column's width and k a fifteenth of its height. Row i, counted from 0,
    // is placed 3k(i + 1) down and 2k high, under the heading at 0.75k.
    const int g = piccon->width() / 10;
    const int k = piccon->height() / 15;
    for (auto [heading, rows] : {std::pair{lbljibun, &lblj}, std::pair{lblcon, &lblc}}) {
        ui::place(heading, g, 0.75 * k, 8 * g, 1.5 * k);
        heading->setFont(font(20));
        for (std::size_t i = 0; i < rows->size(); ++i) {
            ui::Label* row = (*rows)[i];
            ui::place(row, g, 3.0 * k * static_cast<double>(i + 1), 8 * g, 2 * k);
            // The font is fitted after the row is placed, because wrapped_font measures the row's
            // current contents rectangle.
            row->setFont(wrapped_font(row, ui::scaled_points(20, sh)));
        }
    }
}

void frm3warh::place_rules()
{
    const double s = m_s;
    const double t = m_t;
    // The right end the model may ask for over the dividend.
    const double over_dividend = 9 * s - t;
    // Turns the model's choice for a rule's right end into an x: a fixed column edge, the
    // over-dividend end, or the given default for laid_out.
    const auto right_end = [&](RuleEnd end, double laid_out) {
        switch (end) {
        case RuleEnd::column_2:
            return 6 * s + t;
        case RuleEnd::column_3:
            return 7.5 * s;
        case RuleEnd::dividend_rule:
            return over_dividend;
        case RuleEnd::laid_out:
            break;
        }
        return laid_out;
    };
    const RuleEnds ends = m_model.rule_ends();
    // Line1 is the vertical stroke at 3.5s, left of the dividend, from the top rule down to 3s;
    // Line2 runs right from its top along 1.5s + t.
    Line1->set_ends({3.5 * s, 1.5 * s + t}, {3.5 * s, 3 * s});
    Line2->set_ends({3.5 * s, 1.5 * s + t}, {right_end(ends.over_dividend, over_dividend), 1.5 * s + t});
    Line3->set_ends({3.5 * s, 4.5 * s}, {right_end(ends.under_products[0], 7.5 * s), 4.5 * s});
    Line4->set_ends({3.5 * s, 7.5 * s - t}, {right_end(ends.under_products[1], 7.5 * s), 7.5 * s - t});
    Line5->set_ends({5 * s - t, 10 * s}, {right_end(ends.under_products[2], 9 * s - t), 10 * s});
    Line6->set_ends({6 * s, 13 * s - t}, {right_end(ends.under_products[3], 9 * s - t), 13 * s - t});
}

void frm3warh::show_cells()
{
    // Each label takes the model cell's text, border and visibility together.
    const auto show = [](ui::Label* label, const GridCell& cell) {
        label->setText(QString::fromStdString(cell.text));
        label->set_border(cell.frame);
        label->setVisible(cell.open);
    };
    for (std::size_t j = 0; j < lblkotae.size(); ++j) {
        show(lblkotae[j], m_model.quotient_cell(static_cast<int>(j)));
    }
    for (std::size_t i = 0; i < lbl.size(); ++i) {
        show(lbl[i], m_model.work_cell(static_cast<int>(i)));
    }
}

void frm3warh::show_sheet()
{
    show_cells();
    lblkai->setText(QString::number(m_model.problem_number()));
    // Place 0 never shows on the sheet.
    lblmon[0]->hide();
    for (int place = 1; place < static_cast<int>(lblmon.size()); ++place) {
        ui::Label* label = lblmon[static_cast<std::size_t>(place)];
        label->setText(QString::fromStdString(m_model.place_text(place)));
        label->setVisible(m_model.place_shown(place));
    }
    const auto rules = product_lines();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // product_rules[i] names the rule the model is asked about for line i.
        rules[i]->setVisible(m_model.rule_shown(product_rules[i]));
    }
    // Rule ends can change with the model's state, so they are placed again on every redraw.
    place_rules();
    lbltasikame->setVisible(m_model.check_button_shown());
    for (std::size_t i = 0; i < lblctasikame.size(); ++i) {
        // Steps are numbered from 1 in the model, so a step_button of 0 hides every step button.
        lblctasikame[i]->setVisible(m_model.step_button() == static_cast<int>(i) + 1);
    }
}

void frm3warh::choose(LongDivisionMode mode)
{
    // The choice panel is hidden first, so the sheet drawn next is not covered.
    pichajime->hide();
    picten->hide();
    picsetumei->show();
    m_model.start_long_division_round(mode);
    show_sheet();
    // The blink runs while the sheet shows, never under the choice panel.
    m_timer1.start();
    m_frame.announce_problem();
}

void frm3warh::lblj_Click(int index)
{
    choose(index);
}

void frm3warh::lblc_Click(int index)
{
    // Computer kinds follow the own-calculation kinds in one range: computer row 0 becomes kind
    // long_division_kind_count.
    choose(index + long_division_kind_count);
}

void frm3warh::lbl1_Click(int index)
{
    // Keypad digits go through the frame's press; cell clicks and すすめる go straight to the model.
    m_frame.press([this, index] { m_model.press_digit(index); });
}

void frm3warh::lblkotae_Click(int index)
{
    m_model.click_quotient_cell(index);
    // Only the cells change on a click, so only they are redrawn.
    show_cells();
}

void frm3warh::lbl_Click(int index)
{
    m_model.click_work_cell(index);
    show_cells();
}

void frm3warh::lblsusumeru_Click()
{
    m_model.advance_writing_cell();
    show_cells();
}

void frm3warh::lbltasikame_Click()
{
    m_frame.check([this] { return m_model.check_long_division(); });
}

void frm3warh::lblctasikame_Click(int index)
{
    // Steps are 1-based in the model, hence index + 1; the step guard goes to the frame together
    // with the check.
    m_frame.check([this, index] { return m_model.run_step(index + 1); }, long_division_step_guard());
    // A step that is not the last wrote its rows and shows the next step button.
    show_sheet();
}

void frm3warh::Timer1_Timer()
{
    // Each tick advances the model's blink and redraws the cells.
    m_model.long_division_tick();
    show_cells();
}

void frm3warh::show_verdict()
{
    // The sheet is redrawn first so the checked state shows; the feedback then takes the character
    // picture's place.
    show_sheet();
    picsetumei->hide();
    picten->wipe();
    for (const FeedbackLine& line : m_model.feedback()) {
        // Each line keeps the colour the model gave it.
        picten->print_line(QString::fromStdString(line.text), line.colour);
    }
    picten->show();
}

bool frm3warh::after_pause()
{
    const bool more = m_model.after_pause();
    // The feedback is cleared whether or not the round goes on; on false, the frame decides what
    // follows.
    picten->hide();
    picten->wipe();
    if (more) {
        picsetumei->show();
        show_sheet();
        m_frame.announce_problem();
    }
    return more;
}

void frm3warh::mnuwarizan_Click()
{
    // A pending check of the old round is dropped whole.
    m_frame.checks().cancel();
    // The model returns to the choice state before the widgets follow it.
    m_model.back_to_choice();
    // The blink stops so it never runs under the choice panel.
    m_timer1.stop();
    picten->hide();
    picten->wipe();
    picsetumei->hide();
    pichajime->show();
    show_sheet();
    // Focus starts on the first own-calculation row, ready for the next choice.
    lblj[0]->setFocus();
}

void frm3warh::mnukotae_Click()
{
    // The how-to text shows in an OK message box titled 書き方.
    m_frame.context().messages.ok(how_to_write, QStringLiteral("書き方"));
}
