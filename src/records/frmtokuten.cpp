#include "frmtokuten.h"

#include "frmkekka.h"
#include "shell/app.h"
#include "ui/look.h"
#include "ui/screen_window.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <optional>

const QString frmtokuten::caption = QStringLiteral("ハロカズ　３年　得点");

namespace {

const QString heading_end = QStringLiteral("とくてんは");

// The half-width sound marks belong to the letter before them: a line never starts with one.
bool may_start_line(QChar c)
{
    return c != QChar(0xFF9E) && c != QChar(0xFF9F);
}

// The text cut into lines no wider than `width`, between any two letters.
QStringList fill_lines(const QString& text, const QFontMetricsF& metrics, double width)
{
    QStringList lines;
    QString line;
    double line_width = 0;
    for (const QChar c : text) {
        const double advance = metrics.horizontalAdvance(c);
        if (!line.isEmpty() && may_start_line(c) && line_width + advance > width) {
            lines << line;
            line.clear();
            line_width = 0;
        }
        line += c;
        line_width += advance;
    }
    if (!line.isEmpty()) {
        lines << line;
    }
    return lines;
}

// The lines in which the heading shows whole in `area` in `font`, or nothing. One line if it fits;
// else the name's phrase and "とくてんは" on two; else, for a long name, as many full lines as the
// label holds.
std::optional<QStringList> heading_lines(const QString& first, const QString& second, const QFont& font, QSize area)
{
    const QFontMetricsF metrics(font);
    const double width = area.width();
    const auto fits_across = [&](const QStringList& lines) {
        return std::all_of(lines.begin(), lines.end(),
                           [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; });
    };
    const auto max_lines = static_cast<qsizetype>(std::floor(area.height() / metrics.lineSpacing()));
    if (max_lines < 1) {
        return std::nullopt;
    }
    const QStringList one{first + second};
    if (fits_across(one)) {
        return one;
    }
    const QStringList two{first, second};
    if (max_lines >= 2 && fits_across(two)) {
        return two;
    }
    const QStringList filled = fill_lines(first + second, metrics, width);
    if (filled.size() <= max_lines && fits_across(filled)) {
        return filled;
    }
    return std::nullopt;
}

} // namespace

frmtokuten::frmtokuten(App& app, QWidget* parent) : ui::Screen(parent), m_app(app)
{
    setObjectName(QStringLiteral("frmtokuten"));
    setWindowTitle(caption);
    declare_border(ui::Border::fixed_without_min_max);

    central = new ui::Picture(this, QStringLiteral("central"));
    central->set_back_color(0x00FFFFFF);
    central->set_background(QStringLiteral(":/art/score_background.svg"));
    setCentralWidget(central);
    // What a screen reader says first when the screen opens: the heading and the score. Made first,
    // it is what the window gives the focus.
    reading = new ui::Reading(central, QStringLiteral("reading"));

    Label1 = new ui::Label(central, QStringLiteral("Label1"));
    Label1->set_text_color(0x00FF0000);
    // A learner's name is shown as typed, never read as markup.
    Label1->setTextFormat(Qt::PlainText);
    Label2 = new ui::Label(central, QStringLiteral("Label2"));
    Label2->set_text_color(0x000000FF);
    Label3 = new ui::Label(central, QStringLiteral("Label3"));
    Label3->set_text_color(0x0000FF00);

    cmdkekka = new ui::CommandButton(central, QStringLiteral("cmdkekka"), QStringLiteral("せいせきを見る"));
    cmdkekka->set_back_color(0x00FFFF00);
    Command1 = new ui::CommandButton(central, QStringLiteral("Command1"), QStringLiteral("もういちどする"));
    Command1->set_back_color(0x0000FFFF);
    Command2 = new ui::CommandButton(central, QStringLiteral("Command2"), QStringLiteral("ちがうもんだいをする"));
    Command2->set_back_color(0x0000FF00);
    Command3 = new ui::CommandButton(central, QStringLiteral("Command3"), QStringLiteral("おわりにする"));
    Command3->set_back_color(0x00FF00FF);

    connect(central, &ui::Picture::resized, this, &frmtokuten::apply_layout);
    connect(cmdkekka, &QPushButton::clicked, this, &frmtokuten::cmdkekka_Click);
    connect(Command1, &QPushButton::clicked, this, &frmtokuten::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmtokuten::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmtokuten::Command3_Click);

    // Load.
    const AppState& state = m_app.state();
    m_heading_name =
        state.learner_name.isEmpty() ? QStringLiteral("あなたの") : state.learner_name + QStringLiteral("さんの");
    Label1->setText(heading());
    Label2->setText(QString::number(state.correct_count * 10));
    Label3->setText(QStringLiteral("てん"));
    reading->say(heading() + QStringLiteral("　") + ui::spoken(Label2->text()) + Label3->text());
    cmdkekka->hide();
    if (state.seiseki_siyou != 0) {
        // Loading the book records the round: it is appended once, here, and saved.
        m_book = new frmkekka(m_app, this, state.from_drill == vb_true);
        cmdkekka->show();
    }
}

void frmtokuten::closeEvent(QCloseEvent* event)
{
    if (m_book) {
        m_book->close();
    }
    QMainWindow::closeEvent(event);
}

void frmtokuten::apply_layout(QSize inner)
{
    const int sw = inner.width();
    const int sh = inner.height();
    const double h = std::floor(sh / 5.0);
    const double a = std::floor(h / 5.0);

    reading->setGeometry(QRect(QPoint(0, 0), inner));
    ui::place(Label1, 0, 0, sw, 2 * h);
    fit_heading(ui::scaled_points(60, sh, 579));
    ui::place(Label2, 2 * h, 2 * h, 2 * h, 2 * h);
    Label2->setFont(ui::make_font(QString(), ui::scaled_points(120, sh, 579), true));
    ui::place(Label3, 4 * h, 3 * h, h, 3 * a);
    Label3->setFont(ui::make_font(QString(), ui::scaled_points(40, sh, 579)));

    ui::place(cmdkekka, sw - 2 * h, 3.75 * h, 2 * h, 0.25 * h);
    cmdkekka->setFont(ui::make_font(QString(), 13.5, true));
    const QFont button_font = ui::make_font(QString(), ui::scaled_points(14, sh));
    ui::place(Command1, sw - 2 * h, 4 * h, 2 * h, 0.25 * h);
    Command1->setFont(button_font);
    ui::place(Command2, sw - 2 * h, 4.25 * h, 2 * h, 0.25 * h);
    Command2->setFont(button_font);
    ui::place(Command3, sw - 2 * h, 4.5 * h, 2 * h, 0.25 * h);
    Command3->setFont(button_font);
}

QString frmtokuten::heading() const
{
    return m_heading_name + heading_end;
}

void frmtokuten::fit_heading(int points)
{
    // The largest whole point size up to the one laid down at which the heading fits; a search by
    // halves, since a name may be long enough to need a small fraction of it.
    const QSize area = Label1->contentsRect().size();
    auto lines_at = [&](int size) {
        return heading_lines(m_heading_name, heading_end, ui::make_font(ui::gothic, size), area);
    };
    std::optional<QStringList> best = lines_at(points);
    int size = points;
    if (!best) {
        int fits = 1;
        int too_big = points;
        while (too_big - fits > 1) {
            const int middle = (fits + too_big) / 2;
            if (lines_at(middle)) {
                fits = middle;
            } else {
                too_big = middle;
            }
        }
        size = fits;
        best = lines_at(size);
    }
    Label1->setFont(ui::make_font(ui::gothic, size));
    Label1->setText(best ? best->join(QLatin1Char('\n')) : heading());
}

void frmtokuten::cmdkekka_Click()
{
    if (!m_book) {
        // Closed meanwhile (by erasing, or by its close control): read anew, the round already in.
        m_book = new frmkekka(m_app, this, false);
    }
    m_book->show_book();
}

void frmtokuten::Command1_Click()
{
    AppState& state = m_app.state();
    state.unit_choice = state.unit_index;
    // The values the title screen set for the unit still hold from its start.
    m_app.show_drill(state.unit_index);
}

void frmtokuten::Command2_Click()
{
    m_app.show_title();
}

void frmtokuten::Command3_Click()
{
    m_app.end_program();
}

frmkekka* frmtokuten::grade_book() const
{
    return m_book;
}
