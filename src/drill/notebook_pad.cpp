/*
 * Implements the scratch pad and its menu. A press sets the pen point, and each left-only move
 * paints a segment from that point into an off-screen image that fit_canvas grows as needed.
 * paintEvent lays that image over the picture panel and adds an optional grey edge.
 * add_notebook_menu builds the notebook menu and connects its actions straight to the pad.
 */
#include "notebook_pad.h"

#include "ui/look.h"
#include "ui/widgets.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

NotebookPad::NotebookPad(QWidget* parent, const QString& object_name)
    // The pad starts in the window colours: black text on a white window.
    : ui::Picture(parent, object_name), m_color(Qt::black)
{
    set_back_color(0x00FFFFFF);
}

void NotebookPad::set_edge(bool on)
{
    m_edge = on;
    update();
}

void NotebookPad::pen_down(QPoint at)
{
    m_pen = at;
}

void NotebookPad::pen_move(QPoint to, Qt::MouseButtons buttons)
{
    // A refused move leaves m_pen where it was, so the next left-only move draws one segment from
    // that last kept point.
    if (buttons != Qt::LeftButton) {
        return;
    }
    fit_canvas();
    {
        QPainter painter(&m_drawing);
        painter.setPen(QPen(m_color, m_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(m_pen, to);
    }
    m_pen = to;
    update();
}

void NotebookPad::wipe_pad()
{
    // A blank pad holds no drawing: a screenful of pixels is made only once the pupil draws.
    m_drawing = QImage();
    // With the pen at (0, 0), a move without a fresh press after a wipe draws from the top-left
    // corner.
    m_pen = QPoint(0, 0);
    update();
}

bool NotebookPad::is_blank() const
{
    // A null drawing has height 0, so a pad never drawn on, or just wiped, counts as blank;
    // otherwise any pixel with nonzero alpha means ink.
    for (int y = 0; y < m_drawing.height(); ++y) {
        // The cast relies on the 32-bit format that fit_canvas gives the image, one QRgb per
        // pixel.
        const auto* line = reinterpret_cast<const QRgb*>(m_drawing.constScanLine(y));
        for (int x = 0; x < m_drawing.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                return false;
            }
        }
    }
    return true;
}

void NotebookPad::paintEvent(QPaintEvent* event)
{
    ui::Picture::paintEvent(event);
    QPainter painter(this);
    if (!m_drawing.isNull()) {
        painter.drawImage(0, 0, m_drawing);
    }
    if (m_edge) {
        painter.setPen(QColor(0xa0, 0xa0, 0xa0));
        // Shrinking the rect by one keeps the outline's right and bottom lines inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void NotebookPad::fit_canvas()
{
    // Example: a 400x300 image on a pad resized to 500x200 becomes 500x300, with the old strokes
    // copied to its top-left.
    if (!m_drawing.isNull() && m_drawing.width() >= width() && m_drawing.height() >= height()) {
        return;
    }
    // The drawing grows with the pad and keeps what is drawn.
    QImage grown(std::max({1, width(), m_drawing.width()}), std::max({1, height(), m_drawing.height()}),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared to transparent; otherwise is_blank
    // could see stray alpha.
    grown.fill(Qt::transparent);
    if (!m_drawing.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_drawing);
    }
    m_drawing = grown;
}

void NotebookPad::mousePressEvent(QMouseEvent* event)
{
    pen_down(event->position().toPoint());
}

void NotebookPad::mouseMoveEvent(QMouseEvent* event)
{
    pen_move(event->position().toPoint(), event->buttons());
}

NotebookMenu add_notebook_menu(QMainWindow* screen, NotebookPad* pad, const NotebookMenuNames& names,
                               const QString& thin_caption, const QString& thick_caption,
                               const std::function<void(QMenu*)>& first_items)
{
    NotebookMenu result;
    result.menu = screen->menuBar()->addMenu(QStringLiteral("けいさんノート"));
    result.menu->setObjectName(names.menu);
    // The screen's own items are added here so that they come before the first separator.
    first_items(result.menu);
    result.menu->addSeparator();
    result.wipe = ui::add_item(result.menu, QStringLiteral("けす"), names.wipe);
    result.menu->addSeparator();
    QMenu* colors = result.menu->addMenu(QStringLiteral("色"));
    colors->setObjectName(names.colors);
    result.black = ui::add_item(colors, QStringLiteral("黒"), names.black);
    result.blue = ui::add_item(colors, QStringLiteral("青"), names.blue);
    result.red = ui::add_item(colors, QStringLiteral("赤"), names.red);
    result.menu->addSeparator();
    QMenu* widths = result.menu->addMenu(QStringLiteral("太さ"));
    widths->setObjectName(names.widths);
    result.thin = ui::add_item(widths, thin_caption, names.thin);
    result.thick = ui::add_item(widths, thick_caption, names.thick);

    // The pad is each connection's context, so the actions stop reaching it once it is destroyed.
    // Colour and width apply only to segments drawn later.
    QObject::connect(result.wipe, &QAction::triggered, pad, &NotebookPad::wipe_pad);
    QObject::connect(result.black, &QAction::triggered, pad, [pad] { pad->set_pen_color(ui::vb_color(0x00000000)); });
    QObject::connect(result.blue, &QAction::triggered, pad, [pad] { pad->set_pen_color(ui::vb_color(0x00FF0000)); });
    QObject::connect(result.red, &QAction::triggered, pad, [pad] { pad->set_pen_color(ui::vb_color(0x000000FF)); });
    QObject::connect(result.thin, &QAction::triggered, pad, [pad] { pad->set_pen_width(NotebookPad::thin); });
    QObject::connect(result.thick, &QAction::triggered, pad, [pad] { pad->set_pen_width(NotebookPad::thick); });
    return result;
}
