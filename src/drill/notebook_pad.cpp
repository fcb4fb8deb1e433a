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
    : QWidget(parent), m_color(Qt::black), m_back(Qt::white)
{
    setObjectName(object_name);
}

void NotebookPad::set_back_color(const QColor& color)
{
    m_back = color;
    update();
}

void NotebookPad::pen_down(QPoint at)
{
    m_pen = at;
}

void NotebookPad::pen_move(QPoint to, Qt::MouseButtons buttons)
{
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
    fit_canvas();
    m_drawing.fill(Qt::transparent);
    m_pen = QPoint(0, 0);
    update();
}

bool NotebookPad::is_blank() const
{
    for (int y = 0; y < m_drawing.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_drawing.constScanLine(y));
        for (int x = 0; x < m_drawing.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                return false;
            }
        }
    }
    return true;
}

void NotebookPad::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    painter.drawImage(0, 0, m_drawing);
    // A thin edge shows the pupil where the notebook is, also on a background of its own colour.
    painter.setPen(QColor(0xa0, 0xa0, 0xa0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void NotebookPad::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit_canvas();
}

void NotebookPad::fit_canvas()
{
    if (!m_drawing.isNull() && m_drawing.width() >= width() && m_drawing.height() >= height()) {
        return;
    }
    // The drawing grows with the pad and keeps what is drawn.
    QImage grown(std::max({1, width(), m_drawing.width()}), std::max({1, height(), m_drawing.height()}),
                 QImage::Format_ARGB32_Premultiplied);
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

NotebookMenu add_notebook_menu(QMainWindow* screen, NotebookPad* pad, const QString& thin_caption,
                               const QString& thick_caption, const std::function<void(QMenu*)>& first_items)
{
    NotebookMenu result;
    result.menu = screen->menuBar()->addMenu(QStringLiteral("けいさんノート"));
    result.menu->setObjectName(QStringLiteral("mnunote"));
    first_items(result.menu);
    result.menu->addSeparator();
    result.wipe = ui::add_item(result.menu, QStringLiteral("けす"), QStringLiteral("mnukesu"));
    result.menu->addSeparator();
    QMenu* colors = result.menu->addMenu(QStringLiteral("色"));
    colors->setObjectName(QStringLiteral("mnuiro"));
    result.black = ui::add_item(colors, QStringLiteral("黒"), QStringLiteral("mnukuro"));
    result.blue = ui::add_item(colors, QStringLiteral("青"), QStringLiteral("mnuao"));
    result.red = ui::add_item(colors, QStringLiteral("赤"), QStringLiteral("mnuaka"));
    result.menu->addSeparator();
    QMenu* widths = result.menu->addMenu(QStringLiteral("太さ"));
    widths->setObjectName(QStringLiteral("mnufutosa"));
    result.thin = ui::add_item(widths, thin_caption, QStringLiteral("mnuhosoi"));
    result.thick = ui::add_item(widths, thick_caption, QStringLiteral("mnufutoi"));

    QObject::connect(result.wipe, &QAction::triggered, pad, &NotebookPad::wipe_pad);
    QObject::connect(result.black, &QAction::triggered, pad, [pad] { pad->set_pen_color(ui::vb_color(0x00000000)); });
    QObject::connect(result.blue, &QAction::triggered, pad, [pad] { pad->set_pen_color(ui::vb_color(0x00FF0000)); });
    QObject::connect(result.red, &QAction::triggered, pad, [pad] { pad->set_pen_color(ui::vb_color(0x000000FF)); });
    QObject::connect(result.thin, &QAction::triggered, pad, [pad] { pad->set_pen_width(NotebookPad::thin); });
    QObject::connect(result.thick, &QAction::triggered, pad, [pad] { pad->set_pen_width(NotebookPad::thick); });
    return result;
}
