#include "look.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>

#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

class ProgramStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
            return drawn_extension_arrow(which == SP_ToolBarVerticalExtensionButton);
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void install_program_style()
{
    QApplication::setStyle(new ProgramStyle);
}

void install_font_faces()
{
    QFont::insertSubstitutions(gothic, {QStringLiteral("BIZ UDGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
    QFont::insertSubstitutions(mincho, {QStringLiteral("BIZ UDMincho"), QStringLiteral("Noto Serif CJK JP")});
    QFont::insertSubstitutions(pgothic, {QStringLiteral("BIZ UDPGothic"), QStringLiteral("Noto Sans CJK JP")});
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
    font.setHintingPreference(points >= hinted_below_points ? QFont::PreferNoHinting : QFont::PreferFullHinting);
    return font;
}

void release_unused_memory(bool fonts)
{
    // The font cache is started afresh: fonts still in use find the new one and load again what
    // they draw next; the rest goes.
    if (fonts) {
        QFont::cleanup();
    }
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace ui
