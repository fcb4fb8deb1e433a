#include "widgets.h"

#include "look.h"
#include "picture_pixels.h"
#include "text_file.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QSvgRenderer>
#include <QThreadPool>

#include <algorithm>
#include <future>
#include <optional>

namespace ui {
namespace {

// One renderer per picture, made the first time a screen paints it and shared by every element
// showing it; it goes with the last of them, so that pictures of screens left behind free their
// memory.
std::shared_ptr<QSvgRenderer> renderer_for(const QString& resource)
{
    static QHash<QString, std::weak_ptr<QSvgRenderer>> renderers;
    std::shared_ptr<QSvgRenderer> renderer = renderers.value(resource).lock();
    if (!renderer) {
        renderer = std::make_shared<QSvgRenderer>(resource);
        renderers.insert(resource, renderer);
    }
    return renderer;
}

// A picture keeps its proportions in its element's area, contained or covering it; one that does
// not parse draws nothing.
void draw_fitted(QSvgRenderer& renderer, QPainter& painter, const QRectF& area, Fit fit)
{
    if (renderer.isValid()) {
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        painter.save();
        painter.setClipRect(area);
        renderer.render(&painter, fitted_rect(renderer.viewBoxF().size(), area, fit));
        painter.restore();
    }
}

// A picture drawn as the element shows it, into an image of its own.
QImage drawn_picture(const QString& resource, QSize size, qreal pixel_ratio, Fit fit)
{
    QImage image(size * pixel_ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixel_ratio);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    draw_fitted(renderer, painter, QRectF(QPointF(0, 0), QSizeF(size)), fit);
    return image;
}

} // namespace

Label::Label(QWidget* parent, const QString& object_name) : QLabel(parent)
{
    setObjectName(object_name);
    setAlignment(Qt::AlignCenter);
    m_design_font = font();
    update_colors();
}

void Label::set_text_color(std::uint32_t word)
{
    m_text_color = vb_color(word);
    update_colors();
}

void Label::set_back_color(std::uint32_t word)
{
    m_back_color = vb_color(word);
    update_colors();
}

void Label::set_transparent()
{
    m_back_color.reset();
    update_colors();
}

void Label::set_pressed_text_color(std::uint32_t word)
{
    m_pressed_text_color = vb_color(word);
    update_colors();
}

void Label::set_pressed_back_color(std::uint32_t word)
{
    m_pressed_back_color = vb_color(word);
    update_colors();
}

void Label::set_border(bool on)
{
    if (m_border != on) {
        m_border = on;
        update();
    }
}

void Label::update_colors()
{
    const auto& text = m_pressed && m_pressed_text_color ? m_pressed_text_color : m_text_color;
    const auto& back = m_pressed && m_pressed_back_color ? m_pressed_back_color : m_back_color;
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, text.value_or(QColor(Qt::black)));
    if (back) {
        colors.setColor(QPalette::Window, *back);
    }
    setPalette(colors);
    setAutoFillBackground(back.has_value());
}

bool Label::is_pressable() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&Label::clicked));
}

void Label::set_shrink_to_fit(bool on)
{
    m_shrink = on;
    fit_text();
}

void Label::setText(const QString& text)
{
    QLabel::setText(text);
    fit_text();
}

void Label::fit_text()
{
    // Measuring loads the font at every size tried: a label off the display, as every label of a
    // screen being built is, fits its text once it is shown, at the size it has then.
    if (!isVisible()) {
        m_fit_pending = true;
        return;
    }
    m_fit_pending = false;
    QFont fitted = m_design_font;
    // An indent keeps a text off the edge it is aligned to.
    const int room = contentsRect().width() - std::max(0, indent());
    if (m_shrink && room > 0 && !text().isEmpty()) {
        // Shrinks a point at a time from an estimate, as advances do not scale exactly with size.
        const int wide = QFontMetrics(fitted).horizontalAdvance(text());
        if (wide > room) {
            double points = std::max(1.0, std::floor(m_design_font.pointSizeF() * room / wide));
            fitted.setPointSizeF(points);
            while (points > 1 && QFontMetrics(fitted).horizontalAdvance(text()) > room) {
                points -= 1;
                fitted.setPointSizeF(points);
            }
        }
    }
    if (fitted != font()) {
        m_fitting = true;
        QWidget::setFont(fitted);
        m_fitting = false;
    }
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && !m_fitting) {
        m_design_font = font();
        fit_text();
    }
}

void Label::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    if (m_fit_pending) {
        fit_text();
    }
}

void Label::hideEvent(QHideEvent* event)
{
    QLabel::hideEvent(event);
    // Hidden while the button is held, the label never sees the release: the press ends here, so
    // the label does not come back in its pressed colours.
    if (m_pressed) {
        m_pressed = false;
        update_colors();
        emit released();
    }
}

void Label::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit_text();
}

void Label::set_outline(std::uint32_t word)
{
    m_outline = vb_color(word);
    update();
}

void Label::paintEvent(QPaintEvent* event)
{
    if (m_outline && !text().isEmpty()) {
        // The text drawn in the outline's colour around its place first, then in its own on top.
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(*m_outline);
        const int reach = std::max(1, QFontInfo(font()).pixelSize() / 24);
        const QRect area = contentsRect();
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (dx != 0 || dy != 0) {
                    painter.drawText(area.translated(dx, dy), int(alignment()), text());
                }
            }
        }
    }
    QLabel::paintEvent(event);
    if (m_border) {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // Only the keyboard gives a label the focus; a pupil using it sees where Space would press.
    if (hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

bool Label::acts_as_key() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&Label::clicked));
}

void Label::connectNotify(const QMetaMethod& signal)
{
    QLabel::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&Label::clicked)) {
        setFocusPolicy(Qt::TabFocus);
    }
}

void Label::keyPressEvent(QKeyEvent* event)
{
    const bool presses =
        event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (presses && acts_as_key() && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void PressMemory::remember(const QMouseEvent* press)
{
    m_last = press->timestamp();
}

bool PressMemory::continues(const QMouseEvent* double_click) const
{
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return m_last && double_click->timestamp() >= *m_last && double_click->timestamp() - *m_last <= interval;
}

void Label::mousePressEvent(QMouseEvent* event)
{
    m_presses.remember(event);
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update_colors();
        emit pressed();
    }
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    const bool was_pressed = m_pressed && event->button() == Qt::LeftButton;
    const bool click = was_pressed && rect().contains(event->position().toPoint());
    if (was_pressed) {
        m_pressed = false;
        update_colors();
    }
    QLabel::mouseReleaseEvent(event);
    if (was_pressed) {
        emit released();
    }
    if (click) {
        emit clicked();
    }
}

void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_presses.continues(event)) {
        event->accept();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

CommandButton::CommandButton(QWidget* parent, const QString& object_name, const QString& text)
    : QPushButton(text, parent)
{
    setObjectName(object_name);
    setAutoDefault(false);
    // A click leaves the focus where it was, so that typed keys still go where the screen sends
    // them; the keyboard reaches the button with Tab.
    setFocusPolicy(Qt::TabFocus);
}

void CommandButton::set_back_color(std::uint32_t word)
{
    m_back_color = vb_color(word);
    update();
}

void CommandButton::set_text_color(std::uint32_t word)
{
    m_text_color = vb_color(word);
    update();
}

void CommandButton::set_caption_breaks(QList<int> breaks)
{
    m_breaks = std::move(breaks);
    update();
}

void CommandButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette.setColor(QPalette::Button, m_back_color);
    // The program's style draws the face in the button's colour, state and focus.
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    painter.setPen(isEnabled() ? m_text_color : QColor(Qt::gray));
    const QRect area = rect().adjusted(3, 2, -3, -2);
    const CaptionFit fit = fit_caption(font(), area, text(), m_breaks);
    painter.setFont(fit.font);
    painter.drawText(area, fit.flags, fit.text);
}

namespace {

// The largest size, from the face's own down to a floor, in which every line of `text` fits `area`.
QFont largest_fitting(const QFont& face, const QRect& area, const QString& text, int flags)
{
    QFont font = face;
    const bool in_pixels = face.pixelSize() > 0;
    double size = in_pixels ? face.pixelSize() : face.pointSizeF();
    const double smallest = in_pixels ? 6 : 4.5;
    while (size > smallest && !area.contains(QFontMetrics(font).boundingRect(area, flags, text))) {
        size = std::max(smallest, size * 0.92);
        if (in_pixels) {
            font.setPixelSize(static_cast<int>(size));
        } else {
            font.setPointSizeF(size);
        }
    }
    return font;
}

double size_of(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

} // namespace

CaptionFit fit_caption(const QFont& face, const QRect& area, const QString& text, const QList<int>& breaks)
{
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    CaptionFit fit{face, flags, text};
    if (QFontMetrics(face).horizontalAdvance(text) <= area.width()) {
        return fit;
    }
    // The ways to set it: on one line, or broken between words: before a bracket ("たしかめ" over
    // "(1)"), or at a break the caption gives ("１つ" over "なおす"). The one that fits in the largest
    // size wins; on a tie, the fewer lines.
    QList<int> places = breaks;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('(') || text[i] == QChar(0xFF08)) {
            places.append(static_cast<int>(i));
        }
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    QStringList candidates{text};
    for (const int place : places) {
        if (place > 0 && place < text.size()) {
            candidates << text.left(place) + QLatin1Char('\n') + text.mid(place);
        }
    }
    fit.font = largest_fitting(face, area, text, flags);
    for (const QString& candidate : candidates) {
        const QFont font = largest_fitting(face, area, candidate, flags);
        if (size_of(font) > size_of(fit.font)) {
            fit.font = font;
            fit.text = candidate;
        }
    }
    return fit;
}

void CommandButton::mousePressEvent(QMouseEvent* event)
{
    m_presses.remember(event);
    QPushButton::mousePressEvent(event);
}

void CommandButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_presses.continues(event)) {
        event->accept();
        return;
    }
    QPushButton::mouseDoubleClickEvent(event);
}

OptionButton::OptionButton(QWidget* parent, const QString& object_name, const QString& text)
    : CommandButton(parent, object_name, text)
{
    setCheckable(true);
    setAutoExclusive(true);
}

Picture::Picture(QWidget* parent, const QString& object_name) : QWidget(parent)
{
    setObjectName(object_name);
}

void Picture::set_back_color(std::uint32_t word)
{
    m_back = vb_color(word);
    m_has_back = true;
    update();
}

void Picture::set_picture(const QString& resource)
{
    if (m_picture == resource && m_fit == Fit::contain) {
        return;
    }
    m_picture = resource;
    m_fit = Fit::contain;
    update();
}

void Picture::set_background(const QString& resource)
{
    if (m_picture == resource && m_fit == Fit::cover) {
        return;
    }
    m_picture = resource;
    m_fit = Fit::cover;
    update();
}

QRectF fitted_rect(QSizeF picture_size, const QRectF& place, Fit fit)
{
    if (picture_size.isEmpty() || place.isEmpty()) {
        return place;
    }
    const double across = place.width() / picture_size.width();
    const double down = place.height() / picture_size.height();
    const double scale = fit == Fit::cover ? std::max(across, down) : std::min(across, down);
    const QSizeF drawn = picture_size * scale;
    return {place.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn};
}

void Picture::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only pictures up to a quarter of their window are drawn on the side: a larger one would hold
    // a second screenful of memory beside the window's own image until it is copied.
    const QSize whole = window()->size();
    const bool small_enough =
        static_cast<qint64>(width()) * height() * 4 <= static_cast<qint64>(whole.width()) * whole.height();
    if (m_picture.isEmpty() || size().isEmpty() || !small_enough || m_renderers.contains(m_picture)) {
        return;
    }
    m_prepared = std::make_unique<Prepared>();
    m_prepared->picture = m_picture;
    m_prepared->size = size();
    m_prepared->fit = m_fit;
    // The program's pool of threads draws it; the task keeps what it needs, so an element gone
    // before it runs leaves it nothing to touch.
    auto task = std::make_shared<std::packaged_task<QImage()>>(
        [picture = m_picture, size = size(), ratio = devicePixelRatioF(), fit = m_fit] {
            return drawn_picture(picture, size, ratio, fit);
        });
    m_prepared->image = task->get_future();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
}

void Picture::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden before its first paint, the element holds no image for it.
    m_prepared.reset();
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_has_back) {
        painter.fillRect(rect(), m_back);
    }
    if (m_prepared) {
        // Used once: later paints draw the picture themselves and need no image held for them.
        const std::unique_ptr<Prepared> prepared = std::move(m_prepared);
        if (prepared->picture == m_picture && prepared->size == size() && prepared->fit == m_fit) {
            painter.drawImage(QPointF(0, 0), prepared->image.get());
            // Known from now on, as a picture painted here: shown again, it is not drawn on the side
            // again, and a later paint parses it once and keeps it, as for every picture.
            m_renderers[m_picture];
            return;
        }
    }
    if (!m_picture.isEmpty()) {
        // An element keeps each picture it has shown: the frames of an animation are parsed once.
        auto& renderer = m_renderers[m_picture];
        if (!renderer) {
            renderer = renderer_for(m_picture);
        }
        draw_fitted(*renderer, painter, QRectF(rect()), m_fit);
    }
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void Picture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit resized(size());
}

QAction* add_item(QMenu* menu, const QString& text, const QString& object_name)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(object_name);
    return action;
}

QAction* add_item(QMenu* menu, const QString& text, const QString& object_name, const QKeySequence& shortcut)
{
    QAction* action = add_item(menu, text, object_name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

namespace {

// The pointer belongs to the application, and goes with it.
class PointerHolder final : public QObject {
public:
    explicit PointerHolder(QObject* application) : QObject(application) {}
    // The tip of the pointer picture is its hot spot.
    const QCursor cursor{QPixmap::fromImage(pointer_picture()), 2, 2};
};

} // namespace

const QCursor& pointer_cursor()
{
    static QPointer<PointerHolder> holder;
    if (!holder) {
        holder = new PointerHolder(QCoreApplication::instance());
    }
    return holder->cursor;
}

void hold_cp932_forms(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& typed) {
        const QString held = cp932_forms(typed);
        if (held != typed) {
            const int cursor = box->cursorPosition();
            box->setText(held);
            box->setCursorPosition(cursor);
        }
    });
}

void cover_parent(QWidget* panel)
{
    panel->setGeometry(panel->parentWidget()->rect());
}

void set_holder(QWidget* widget)
{
    widget->hide();
    widget->setProperty("picture_holder", true);
}

bool is_holder(const QWidget* widget)
{
    return widget->property("picture_holder").toBool();
}

void place(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(round_even(left), round_even(top), round_even(width), round_even(height));
}

} // namespace ui
