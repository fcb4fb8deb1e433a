/*
 * PrintPanel keeps its printed lines with their colours and paints them down from its top left.
 * line_rects measures the same places from the same font metrics. Rule sizes its own geometry to
 * cover the line between its ends. The keypad helpers make the command buttons, give each one its
 * place in a three-column grid, and place them by cell.
 */
#include "panels.h"

#include "look.h"

#include <QFontMetrics>
#include <QPainter>

namespace ui {

PrintPanel::PrintPanel(QWidget* parent, const QString& object_name) : Picture(parent, object_name) {}

void PrintPanel::print_line(const QString& text, std::uint32_t color)
{
    m_lines.push_back({text, vb_color(color)});
    // Each new line rewrites the whole accessible description, so a screen reader always gets
    // every line, joined by newlines.
    setAccessibleDescription(lines().join(QLatin1Char('\n')));
    update();
}

void PrintPanel::wipe()
{
    m_lines.clear();
    setAccessibleDescription(QString());
    update();
}

QStringList PrintPanel::lines() const
{
    QStringList texts;
    for (const auto& line : m_lines) {
        texts << line.text;
    }
    return texts;
}

QList<QRect> PrintPanel::line_rects() const
{
    const QFontMetrics metrics(font());
    QList<QRect> rects;
    int top = 0;
    for (const auto& line : m_lines) {
        // An empty line gets no rectangle but still moves top down, so the rectangles of later
        // lines stay level with where paintEvent draws them.
        if (!line.text.isEmpty()) {
            rects << QRect(0, top, metrics.horizontalAdvance(line.text), metrics.height());
        }
        top += metrics.lineSpacing();
    }
    return rects;
}

void PrintPanel::paintEvent(QPaintEvent* event)
{
    // The base picture is painted first, so the lines lie on top of it.
    Picture::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    int top = 0;
    for (const auto& line : m_lines) {
        painter.setPen(line.color);
        // drawText places its point on the baseline, so adding the ascent brings the first line's
        // top to y = 0.
        painter.drawText(QPoint(0, top + metrics.ascent()), line.text);
        top += metrics.lineSpacing();
    }
}

Rule::Rule(QWidget* parent, const QString& object_name, int width) : QWidget(parent), m_width(width)
{
    setObjectName(object_name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Rule::set_ends(QPointF from, QPointF to)
{
    m_ends =
        QLineF(QPointF(round_even(from.x()), round_even(from.y())), QPointF(round_even(to.x()), round_even(to.y())));
    // normalized keeps the box's width and height non-negative when `to` lies left of or above
    // `from`.
    const QRectF box = QRectF(m_ends.p1(), m_ends.p2()).normalized();
    // The line is centred on its ends, so the box reaches half the width beyond them.
    const int half = (m_width + 1) / 2;
    // With width 2, half is 1: the box grows by 1 at the left and top and by 2 at the right and
    // bottom. With width 3, half is 2.
    setGeometry(box.toRect().adjusted(-half, -half, half + 1, half + 1));
    update();
}

void Rule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, m_width, Qt::SolidLine, Qt::FlatCap));
    // The ends are in the parent's pixels, so moving them by -pos() brings them into this
    // element's own pixels.
    painter.drawLine(m_ends.translated(-QPointF(pos())));
}

std::vector<CommandButton*> make_keys(QWidget* parent, const QString& base, const QStringList& captions,
                                      std::uint32_t back_color)
{
    std::vector<CommandButton*> keys;
    for (int i = 0; i < captions.size(); ++i) {
        auto* key = new CommandButton(parent, QStringLiteral("%1_%2").arg(base).arg(i), captions[i]);
        key->set_back_color(back_color);
        keys.push_back(key);
    }
    return keys;
}

DigitKeys make_digit_keys(QWidget* parent, std::uint32_t back_color, const std::function<void(int)>& on_digit)
{
    DigitKeys keys{};
    for (int digit = 0; digit < 10; ++digit) {
        auto* key = new CommandButton(parent, QStringLiteral("lbl1_%1").arg(digit), QString::number(digit));
        key->set_back_color(back_color);
        // The key is the connection's context, so the connection ends with the key. The digit is
        // captured by value, so each key reports its own digit.
        QObject::connect(key, &QPushButton::clicked, key, [on_digit, digit] { on_digit(digit); });
        keys[static_cast<std::size_t>(digit)] = key;
    }
    return keys;
}

QPoint keypad_cell(int digit)
{
    if (digit == 0) {
        return {0, 3};
    }
    // Digit 5 gives ((5-1)%3, 2-(5-1)/3) = (1, 1), the middle cell. Digit 7 gives (0, 0), and
    // digit 3 gives (2, 2).
    return {(digit - 1) % 3, 2 - (digit - 1) / 3};
}

void place_in_cells(QWidget* widget, double cell, double column, double row, double columns, double rows)
{
    // Cells become pixels by multiplying by `cell`: column 2 with a cell of 40 starts at x = 80.
    place(widget, column * cell, row * cell, columns * cell, rows * cell);
}

} // namespace ui
