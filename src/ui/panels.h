#pragma once

#include "widgets.h"

#include <QColor>
#include <QLineF>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

// A panel that prints lines of text from its top left, each in a colour of its own, one under the
// other; wiping it removes them. A screen reader reads the same lines from its accessible
// description.
class PrintPanel : public Picture {
    Q_OBJECT
public:
    explicit PrintPanel(QWidget* parent = nullptr, const QString& object_name = {});
    void print_line(const QString& text, std::uint32_t color);
    void wipe();
    QStringList lines() const;
    // Where each printed line's text stands in the panel.
    QList<QRect> line_rects() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QString text;
        QColor color;
    };
    std::vector<Line> m_lines;
};

// A straight line between two points of its parent, drawn in black at a width of its own. It takes no
// clicks, so whatever lies under it can still be clicked and drawn on.
class Rule : public QWidget {
    Q_OBJECT
public:
    explicit Rule(QWidget* parent = nullptr, const QString& object_name = {}, int width = 2);
    // The ends in the parent's pixels, rounded halves to even.
    void set_ends(QPointF from, QPointF to);
    QLineF ends() const { return m_ends; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineF m_ends;
    int m_width;
};

// Command buttons of one keypad, named `base`_0, `base`_1, ... and captioned in order.
std::vector<CommandButton*> make_keys(QWidget* parent, const QString& base, const QStringList& captions,
                                      std::uint32_t back_color);

// The ten digit keys lbl1_0 .. lbl1_9, captioned "0" .. "9", each pressing `on_digit` with its
// digit.
using DigitKeys = std::array<CommandButton*, 10>;
DigitKeys make_digit_keys(QWidget* parent, std::uint32_t back_color, const std::function<void(int)>& on_digit);

// Where a digit key stands on a keypad of three columns: 7 8 9 on top, then 4 5 6, then 1 2 3,
// and 0 at the left of the bottom row. (column, row) in cells.
QPoint keypad_cell(int digit);

// Places an element in whole cells of side `cell` (fractions allowed).
void place_in_cells(QWidget* widget, double cell, double column, double row, double columns = 1, double rows = 1);

} // namespace ui
