#pragma once

#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <future>
#include <memory>
#include <optional>

class QLineEdit;
class QMenu;
class QSvgRenderer;
class QAction;
class QKeySequence;

// The elements the screens are made of, with the looks they need.
namespace ui {

// The second press of a double click counts only on the element that took the first. A click that
// opens a page must not let the second press of a pupil's double click press the key that now lies
// under the pointer; a double click on the key itself still presses it twice.
class PressMemory {
public:
    void remember(const QMouseEvent* press);
    bool continues(const QMouseEvent* double_click) const;

private:
    std::optional<quint64> m_last;
};

// A text label: centred or aligned, transparent or filled, with a single-line border that can be
// switched at run time. Colours go through the palette and the border is painted, so a cell can blink
// its border five times a second cheaply. Emits clicked() so that labels can act as keys; a key or a
// cell can take other colours while the button is held on it.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr, const QString& object_name = {});
    void set_text_color(std::uint32_t word);
    void set_back_color(std::uint32_t word); // makes the label opaque
    void set_transparent();
    void set_border(bool on);
    bool has_border() const { return m_border; }
    // The colours while the left button is held on the label; each, once set, replaces its
    // counterpart for as long as the button is held.
    void set_pressed_text_color(std::uint32_t word);
    void set_pressed_back_color(std::uint32_t word);
    bool is_pressed() const { return m_pressed; }
    // Whether the label is a key or a choice a pupil presses: something takes its clicks.
    bool is_pressable() const;
    // A text wider than the label is drawn in a smaller size of its font, so that it is never cut off.
    void set_shrink_to_fit(bool on);
    // The font set from outside; font() is smaller while a shrinking label's text would not fit it.
    const QFont& design_font() const { return m_design_font; }
    // A text in a pale colour stands out on a pale ground with an outline of its own colour word
    // around every glyph.
    void set_outline(std::uint32_t word);
    std::optional<QColor> outline() const { return m_outline; }

    // Hides QLabel's setText so that a shrinking label fits every new text.
    void setText(const QString& text);

    // A label something listens to for clicks acts as a key: the keyboard reaches it with Tab (a
    // click does not move the focus to it), and Space or ENTER press it as a click does.
    bool acts_as_key() const;
    void click() { emit clicked(); }

signals:
    void clicked();
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

private:
    void update_colors();
    void fit_text();

    bool m_border = false;
    bool m_pressed = false;
    bool m_shrink = false;
    bool m_fitting = false;
    bool m_fit_pending = false;
    QFont m_design_font;
    std::optional<QColor> m_text_color;
    std::optional<QColor> m_back_color;
    std::optional<QColor> m_pressed_text_color;
    std::optional<QColor> m_pressed_back_color;
    std::optional<QColor> m_outline;
    PressMemory m_presses;
};

// A command button in graphical style: a filled face in a colour of its own.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent = nullptr, const QString& object_name = {}, const QString& text = {});
    void set_back_color(std::uint32_t word);
    void set_text_color(std::uint32_t word);
    // Where the caption may break besides before a bracket: the positions (in characters) between
    // its words, as "１つ" | "なおす". A caption breaks nowhere else.
    void set_caption_breaks(QList<int> breaks);
    const QList<int>& caption_breaks() const { return m_breaks; }

protected:
    // A caption too long for one line wraps onto the next rather than being cut off.
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PressMemory m_presses;
    QList<int> m_breaks;
    QColor m_back_color{0xf0, 0xf0, 0xf0};
    QColor m_text_color{Qt::black};
};

// How a button's caption is drawn in its area: on one line in the button's face when it fits;
// otherwise on one line or broken between words (before a bracket, or at one of `breaks`), whichever
// fits in the larger size, down to a floor. A word is never broken: a caption that does not fit
// shrinks instead.
struct CaptionFit {
    QFont font;
    int flags = 0;
    QString text; // the caption as drawn, with any line break put in
};
CaptionFit fit_caption(const QFont& face, const QRect& area, const QString& text, const QList<int>& breaks = {});

// An option button drawn as a button: stays pressed while selected, one of a group at a time.
class OptionButton : public CommandButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr, const QString& object_name = {}, const QString& text = {});
};

// How a picture takes the place it is given; it keeps its proportions either way. A figure is
// contained: drawn whole, as large as fits, in the middle. A background covers: it fills the whole
// place, as small as does so, and what lies past the place's edges is cut off evenly.
enum class Fit { contain, cover };

// Where a picture of `picture_size` lies in `place` by `fit`.
QRectF fitted_rect(QSizeF picture_size, const QRectF& place, Fit fit);

// A panel with a background colour and, optionally, a picture of the art set: a figure, or a
// background that covers it. It holds other elements. The picture is rendered from its SVG at the
// panel's size when painted.
class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent = nullptr, const QString& object_name = {});
    void set_back_color(std::uint32_t word);
    void set_picture(const QString& resource);
    // The picture as the panel's background: it covers the panel.
    void set_background(const QString& resource);
    const QString& picture() const { return m_picture; }
    Fit fit() const { return m_fit; }

signals:
    void clicked();
    // A screen's inner area lays its elements out again on every change of size.
    void resized(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A picture drawn on another thread between the element's showing and its first paint,
    // which then only copies it: the window's first frame does not wait for the drawing.
    struct Prepared {
        QString picture;
        QSize size;
        Fit fit;
        std::future<QImage> image;
    };

    QString m_picture;
    Fit m_fit = Fit::contain;
    QHash<QString, std::shared_ptr<QSvgRenderer>> m_renderers;
    std::unique_ptr<Prepared> m_prepared;
    QColor m_back;
    bool m_has_back = false;
};

QAction* add_item(QMenu* menu, const QString& text, const QString& object_name);
QAction* add_item(QMenu* menu, const QString& text, const QString& object_name, const QKeySequence& shortcut);

// The pointer picture that the title screen holds for all screens: a cursor for clickable labels.
const QCursor& pointer_cursor();

// What the pupil sees in a name box is what the files will hold: the look-alikes that input methods
// type and code page 932 lacks are turned into the ones it has as they are typed.
void hold_cp932_forms(QLineEdit* box);

// Makes a panel as large as the whole of its parent: a page that must hide everything under it,
// also where a layout table takes only part of a display too wide or too narrow for it.
void cover_parent(QWidget* panel);

// An element that only holds a picture for others to take and is never shown itself: a layout's fit
// leaves it out.
void set_holder(QWidget* widget);
bool is_holder(const QWidget* widget);

// Sets a geometry given in real pixels, rounded halves to even.
void place(QWidget* widget, double left, double top, double width, double height);

} // namespace ui
