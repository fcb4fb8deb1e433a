/*
 * Lists, as readable lines, what does not fit on a screen as it shows now. The widgets visible
 * under the area are gathered first. Those lying beneath a later widget that covers the whole area
 * are dropped. Each remaining widget's place is checked against the area and its parent. Its drawn
 * text is checked against the room it must stay in. A pressable key is checked against any widget
 * painted over it. Then the texts are compared pairwise, and the menu bar and its menus are
 * checked for text size and for titles that do not fit.
 */
#include "screen_fit.h"

#include "drill/drill_frame.h"
#include "ui/look.h"
#include "ui/panels.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// An unnamed widget is reported by its class name, so every fault line still says what it is
// about.
QString name_of(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Moves a rectangle from the widget's own pixels into the area's pixels by the widget's offset
// inside the area.
QRect in_area(const QWidget* widget, const QWidget* area, const QRect& rect)
{
    return rect.translated(widget->mapTo(area, QPoint(0, 0)));
}

// The widgets from `area` (excluded) down to `widget`.
std::vector<const QWidget*> chain(const QWidget* widget, const QWidget* area)
{
    // The loop stops at the area or at the top, so a widget outside the area yields its whole
    // chain up to its window.
    std::vector<const QWidget*> path;
    for (const QWidget* w = widget; w != nullptr && w != area; w = w->parentWidget()) {
        path.push_back(w);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

bool is_ancestor(const QWidget* ancestor, const QWidget* widget)
{
    for (const QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (w == ancestor) {
            return true;
        }
    }
    return false;
}

// Whether `a` is painted over `b`: a later sibling is painted over an earlier one with all it holds.
bool above(const QWidget* a, const QWidget* b, const QWidget* area)
{
    // The two chains start under the area, so the first index where they differ holds two siblings
    // of one parent. For example, [P, A] and [P, Q, B] part at A and Q.
    const auto pa = chain(a, area);
    const auto pb = chain(b, area);
    std::size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) {
        ++i;
    }
    // When one chain is a prefix of the other, one widget holds the other, and the held one, the
    // longer chain, is painted over its holder. The same widget twice gives false.
    if (i == pa.size() || i == pb.size()) {
        return pa.size() > pb.size();
    }
    // Siblings paint in child order, so the later child and everything inside it lie above the
    // earlier one.
    const QObjectList& siblings = pa[i]->parentWidget()->children();
    return siblings.indexOf(pa[i]) > siblings.indexOf(pb[i]);
}

// Only enabled buttons and labels that call themselves pressable count as keys. Every other widget
// is never checked for being covered.
bool is_pressable(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->isEnabled();
    }
    if (const auto* label = qobject_cast<const ui::Label*>(widget)) {
        return label->is_pressable();
    }
    return false;
}

// Where the ink of `text` lies when drawn in `room` by `flags`: the glyphs' own extent on a single
// line; the lines' advances across and the glyphs' tallest reach up and down over several lines.
QRect ink_of(const QFont& font, const QRect& room, int flags, const QString& text)
{
    // boundingRect with a room and flags gives the laid-out box. The ink then has to be narrowed
    // from the full line height to the glyphs.
    const QFontMetrics metrics(font);
    const QRect box = metrics.boundingRect(room, flags, text);
    // A box no taller than one line, with no newline, is taken as a single line, even if word wrap
    // is on.
    const bool one_line = !text.contains(QLatin1Char('\n')) && box.height() <= metrics.height();
    QString flat = text;
    flat.remove(QLatin1Char('\n'));
    const QRect tight = metrics.tightBoundingRect(flat);
    if (one_line) {
        // tightBoundingRect is relative to the baseline, so it is shifted to the box's left and to
        // its top plus the ascent.
        return tight.translated(box.left(), box.top() + metrics.ascent());
    }
    // Several lines keep the box's width. The top moves down by the unused ascent: with ascent 20
    // and tight top −16 it moves 4. The bottom moves up by the descent the glyphs leave unused:
    // with descent 5 and tight bottom 3 it moves 1.
    return box.adjusted(0, metrics.ascent() + tight.top(), 0, -(metrics.descent() - tight.bottom() - 1));
}

struct DrawnText {
    const QWidget* widget;
    QRect rect; // in the area's pixels
};

// The texts an element draws, in its own pixels, and the room they must stay inside.
std::vector<std::pair<QRect, QRect>> texts_of(const QWidget* widget)
{
    std::vector<std::pair<QRect, QRect>> texts;
    if (const auto* button = qobject_cast<const ui::CommandButton*>(widget)) {
        if (!button->text().isEmpty()) {
            // A command button's caption must stay 3 pixels in from the sides and 2 from the top
            // and bottom. It is measured in the font, flags and text that fit_caption chose, not
            // in the button's own.
            const QRect room = button->rect().adjusted(3, 2, -3, -2);
            const ui::CaptionFit fit = ui::fit_caption(button->font(), room, button->text(), button->caption_breaks());
            texts.emplace_back(ink_of(fit.font, room, fit.flags, fit.text), room);
        }
    } else if (const auto* other = qobject_cast<const QAbstractButton*>(widget)) {
        if (!other->text().isEmpty()) {
            // Other buttons are measured centred in their full rectangle.
            texts.emplace_back(ink_of(other->font(), other->rect(), Qt::AlignCenter, other->text()), other->rect());
        }
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (!label->text().isEmpty()) {
            QRect room = label->contentsRect();
            // A label's border is drawn over its edge pixels: a text reaching them is cut by it.
            if (const auto* ours = qobject_cast<const ui::Label*>(label); ours != nullptr && ours->has_border()) {
                // A bordered label loses its 1-pixel edge from the room. Its text is still laid
                // out in the full contents rectangle.
                room &= label->rect().adjusted(1, 1, -1, -1);
            }
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            QRect laid = label->contentsRect();
            // The indent shifts only left-aligned text, so only then does the layout rectangle
            // narrow on the left.
            if (label->indent() > 0 && (label->alignment() & Qt::AlignLeft)) {
                laid.setLeft(laid.left() + label->indent());
            }
            texts.emplace_back(ink_of(label->font(), laid, flags, label->text()), room);
        }
    } else if (const auto* panel = qobject_cast<const ui::PrintPanel*>(widget)) {
        // A print panel reports its lines' rectangles itself, and each must lie inside the panel.
        for (const QRect& line : panel->line_rects()) {
            texts.emplace_back(line, panel->rect());
        }
    }
    return texts;
}

} // namespace

QStringList fit_faults(QMainWindow* screen, QWidget* area)
{
    QStringList faults;
    const QRect whole = area->rect();
    std::vector<QWidget*> visible;
    // Windows of their own, such as popups, are skipped. isVisibleTo judges visibility relative to
    // the area, so an area not yet on the display still gets checked.
    for (QWidget* widget : area->findChildren<QWidget*>()) {
        if (!widget->isWindow() && widget->isVisibleTo(area)) {
            visible.push_back(widget);
        }
    }
    // A page covers the whole area: what lies under it does not show.
    std::vector<QWidget*> shown;
    for (QWidget* widget : visible) {
        // A page is any other visible widget that is not an ancestor of this one, covers the whole
        // area and is painted above it. A page's own descendants survive, because above() puts a
        // descendant over its holder.
        const bool under_a_page = std::any_of(visible.begin(), visible.end(), [&](QWidget* page) {
            return page != widget && !is_ancestor(page, widget) && in_area(page, area, page->rect()).contains(whole) &&
                   above(page, widget, area);
        });
        if (!under_a_page) {
            shown.push_back(widget);
        }
    }

    std::vector<DrawnText> texts;
    int smallest_key = INT_MAX;
    for (QWidget* widget : shown) {
        const QRect place = in_area(widget, area, widget->rect());
        // Both tests are needed. A widget can lie inside the area yet stick out of its parent,
        // which clips it.
        if (!whole.contains(place) || !widget->parentWidget()->rect().contains(widget->geometry())) {
            faults << QStringLiteral("%1 at %2 reaches out of %3 (%4)")
                          .arg(name_of(widget), describe(place), name_of(widget->parentWidget()),
                               describe(widget->parentWidget()->rect()));
        }
        for (const auto& [text, room] : texts_of(widget)) {
            if (!room.contains(text)) {
                faults << QStringLiteral("the text of %1 (%2) is cut: %3 in %4")
                              .arg(name_of(widget), widget->property("text").toString(), describe(text),
                                   describe(room));
            }
            // Only the part of the text inside its room is kept for the overlap check. A cut text
            // is then reported once as cut, not again as overlapping.
            texts.push_back({widget, in_area(widget, area, text.intersected(room))});
        }
        if (is_pressable(widget)) {
            const auto* label = qobject_cast<const ui::Label*>(widget);
            // The smallest key text sets the target for the menus. A ui::Label is measured by its
            // design_font() rather than its current font.
            smallest_key = std::min(smallest_key, QFontInfo(label ? label->design_font() : widget->font()).pixelSize());
            for (QWidget* other : shown) {
                // Rules, the key's holders and its own children are not counted as covering it.
                // Only widgets painted above it are.
                if (other == widget || qobject_cast<ui::Rule*>(other) != nullptr || is_ancestor(other, widget) ||
                    is_ancestor(widget, other) || !above(other, widget, area)) {
                    continue;
                }
                if (in_area(other, area, other->rect()).intersects(place)) {
                    faults << QStringLiteral("%1 at %2 covers the key %3 at %4")
                                  .arg(name_of(other), describe(in_area(other, area, other->rect())), name_of(widget),
                                       describe(place));
                }
            }
        }
    }
    // Each pair is compared once. Texts of the same widget, such as a print panel's lines, may
    // touch without a fault.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[i].widget != texts[j].widget && texts[i].rect.intersects(texts[j].rect)) {
                faults << QStringLiteral("the texts of %1 (%2) and %3 (%4) overlap")
                              .arg(name_of(texts[i].widget), describe(texts[i].rect), name_of(texts[j].widget),
                                   describe(texts[j].rect));
            }
        }
    }

    // The menus: every title on the bar, in text as large as the keys', up to the size at which
    // every screen's menu bar still fits across a 4:3 display.
    QMenuBar* bar = screen->menuBar();
    // This is the cap on menu text: the program's pgothic face at the menu factor scaled to the
    // screen's height, in pixels.
    const int widest_menus =
        QFontInfo(ui::make_font(ui::pgothic, ui::scaled_points(DrillFrame::menu_font_factor, screen->height())))
            .pixelSize();
    // With no pressable key, smallest_key stays INT_MAX, so the cap alone is wanted.
    const int wanted = std::min(smallest_key, widest_menus);
    std::vector<QWidget*> menus{bar};
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        menus.push_back(menu);
    }
    for (QWidget* menu : menus) {
        // The bar and every QMenu found under it are held to the same size.
        if (QFontInfo(menu->font()).pixelSize() < wanted) {
            faults << QStringLiteral("the menu %1 is in %2 px text, the keys in %3")
                          .arg(name_of(menu))
                          .arg(QFontInfo(menu->font()).pixelSize())
                          .arg(smallest_key);
        }
    }
    for (QAction* title : bar->actions()) {
        const QRect place = bar->actionGeometry(title);
        // Hidden titles are skipped. An empty place means the bar laid the title out nowhere on
        // itself, and that is reported as well as a place past the bar's edge.
        if (title->isVisible() && (place.isEmpty() || !bar->rect().contains(place))) {
            faults << QStringLiteral("the menu %1 at %2 does not fit on the menu bar %3")
                          .arg(title->text(), describe(place), describe(bar->rect()));
        }
    }
    return faults;
}
