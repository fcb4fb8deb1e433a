#include "look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <cmath>
#include <system_error>

#include <fontconfig/fontconfig.h>

namespace ui {

QColor vb_color(std::uint32_t word)
{
    return QColor(static_cast<int>(word & 0xFF), static_cast<int>((word >> 8) & 0xFF),
                  static_cast<int>((word >> 16) & 0xFF));
}

int scaled_points(double k, int inner_height, int base)
{
    // A small epsilon keeps exact products (k x 569 / 569) from falling one below by rounding.
    return static_cast<int>(std::floor(k * inner_height / base + 1e-9));
}

int round_even(double value)
{
    const double floor_value = std::floor(value);
    const double fraction = value - floor_value;
    if (std::abs(fraction - 0.5) < 1e-9) {
        const auto whole = static_cast<long long>(floor_value);
        return static_cast<int>(whole % 2 == 0 ? whole : whole + 1);
    }
    return static_cast<int>(std::lround(value));
}

namespace {

// Two chevrons pointing along the menu bar (or down a vertical one), as the usual image shows them.
QIcon drawn_extension_arrow(bool vertical)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (vertical) {
        painter.translate(16, 0);
        painter.rotate(90);
    }
    QPainterPath chevrons;
    for (const double left : {4.0, 9.0}) {
        chevrons.moveTo(left, 4);
        chevrons.lineTo(left + 3.5, 8);
        chevrons.lineTo(left, 12);
    }
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevrons);
    painter.end();
    return QIcon(pixmap);
}

// The arrow is drawn when it is first shown, which at full screen is never: every menu bar asks for
// it as it is made.
class ExtensionArrow final : public QIconEngine {
public:
    explicit ExtensionArrow(bool vertical) : m_vertical(vertical) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().actualSize(size, mode, state);
    }
    QIconEngine* clone() const override { return new ExtensionArrow(m_vertical); }

private:
    const QIcon& drawn()
    {
        if (m_drawn.isNull()) {
            m_drawn = drawn_extension_arrow(m_vertical);
        }
        return m_drawn;
    }

    bool m_vertical;
    QIcon m_drawn;
};

// The face of the program's command buttons: a filled, rounded panel in the button's colour with a
// two-pixel bevel in a darker shade of it, raised (lighter at the top and left) or, while pressed
// or chosen, sunken and a little darker; the button with the keyboard focus has a dark edge.
void draw_command_face(const QStyleOption& option, QPainter& painter)
{
    const QColor back = option.palette.color(QPalette::Button);
    const bool sunken = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const QColor edge = option.state & QStyle::State_HasFocus ? QColor(0x40, 0x40, 0x40) : back.darker(130);
    const QRectF outer(option.rect);
    const qreal width = 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(outer, 3, 3);
    painter.fillPath(frame, sunken ? edge.lighter() : edge);
    const QPolygonF top_left{outer.topLeft(), outer.topRight(), outer.topRight() + QPointF(-width, width),
                             outer.bottomLeft() + QPointF(width, -width), outer.bottomLeft()};
    QPainterPath upper;
    upper.addPolygon(top_left);
    painter.fillPath(frame.intersected(upper), sunken ? edge : edge.lighter());
    QPainterPath face;
    face.addRoundedRect(outer.adjusted(width, width, -width, -width), 1, 1);
    painter.fillPath(face, sunken ? back.darker(112) : back);
    painter.restore();
}

class ProgramStyle final : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelButtonCommand && widget != nullptr && widget->inherits("ui::CommandButton")) {
            draw_command_face(*option, *painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
            return QIcon(new ExtensionArrow(which == SP_ToolBarVerticalExtensionButton));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void install_program_style()
{
    QApplication::setStyle(new ProgramStyle);
}

FontSystemWarmUp::FontSystemWarmUp()
{
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: the font system is read when the first font asks for it, as always.
    }
}

FontSystemWarmUp::~FontSystemWarmUp()
{
    wait();
}

void FontSystemWarmUp::wait()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void install_font_faces()
{
    // A face is named by the first of its families that is installed, and by that one alone: a
    // second name would make the font system look up the stand-ins for letters a face lacks at
    // once, for every face and style, instead of when a letter is found missing.
    const auto install = [](const QString& face, const QStringList& families) {
        for (const QString& family : families) {
            if (QFontDatabase::hasFamily(family)) {
                QFont::insertSubstitution(face, family);
                return;
            }
        }
        QFont::insertSubstitutions(face, families);
    };
    install(gothic, {QStringLiteral("BIZ UDGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
    install(mincho, {QStringLiteral("BIZ UDMincho"), QStringLiteral("Noto Serif CJK JP")});
    install(pgothic, {QStringLiteral("BIZ UDPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QApplication::setFont(make_font(pgothic, 10));
}

QFont make_font(const QString& face, double points, bool bold)
{
    // The installed faces are named directly: a name the font system does not know itself (one of
    // the screens' face names, or none) would send every request through its slow search for a
    // stand-in first. No name means the Gothic, which that search found for it anyway.
    const QString& named = face.isEmpty() ? gothic : face;
    QStringList families = QFont::substitutes(named);
    if (families.isEmpty()) {
        families.append(named);
    }
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points > 0 ? points : 1);
    font.setBold(bold);
    return font;
}

} // namespace ui
