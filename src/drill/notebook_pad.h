#pragma once

#include "ui/widgets.h"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <functional>

class QAction;
class QMenu;
class QMainWindow;

// The scratch notebook: a surface the pupil draws on with the mouse. A stroke is a chain of
// straight segments, one per mouse move, drawn only while exactly the left button is held. The
// drawing is scratch: never checked or kept; every new problem wipes it. The pad is a picture panel:
// its colour and art lie under the drawing, and elements placed on the pad lie over it.
class NotebookPad : public ui::Picture {
    Q_OBJECT
public:
    static constexpr int thin = 1;
    static constexpr int thick = 3;

    explicit NotebookPad(QWidget* parent = nullptr, const QString& object_name = {});

    void pen_down(QPoint at);
    void pen_move(QPoint to, Qt::MouseButtons buttons);
    // Erases the drawing and puts the pen back at (0, 0); colour and width stay.
    void wipe_pad();

    void set_pen_color(const QColor& color) { m_color = color; }
    void set_pen_width(int width) { m_width = width; }
    // A thin edge that shows where the pad lies, for a pad that is a panel of its own.
    void set_edge(bool on);

    QPoint pen_position() const { return m_pen; }
    QColor pen_color() const { return m_color; }
    int pen_width() const { return m_width; }
    const QImage& drawing() const { return m_drawing; }
    bool is_blank() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The drawing, made at the first stroke, is as large as the pad has been at any stroke since, so
    // a pad made smaller keeps its strokes.
    void fit_canvas();

    QImage m_drawing;
    QPoint m_pen;
    QColor m_color;
    int m_width = thin;
    bool m_edge = false;
};

// The object names of a screen's notebook menu; they differ between screens.
struct NotebookMenuNames {
    QString menu;
    QString wipe;
    QString colors;
    QString black;
    QString blue;
    QString red;
    QString widths;
    QString thin;
    QString thick;
};

// The menu "けいさんノート": the screen's own first items (added by `first_items`), then "けす",
// "色" with 黒, 青 and 赤, and "太さ" with the screen's captions for thin and thick, with separators
// between the groups.
struct NotebookMenu {
    QMenu* menu = nullptr;
    QAction* wipe = nullptr;
    QAction* black = nullptr;
    QAction* blue = nullptr;
    QAction* red = nullptr;
    QAction* thin = nullptr;
    QAction* thick = nullptr;
};

NotebookMenu add_notebook_menu(QMainWindow* screen, NotebookPad* pad, const NotebookMenuNames& names,
                               const QString& thin_caption, const QString& thick_caption,
                               const std::function<void(QMenu*)>& first_items);
