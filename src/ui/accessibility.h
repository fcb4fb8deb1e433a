#pragma once

#include <QString>
#include <QWidget>

// What a screen reader, or a pupil without a mouse, gets of the screens: one element that says what
// happens, what counts as covered, and how an element that acts as a key is pressed.
namespace ui {

// The element a screen reader follows on a drill screen. It takes the keyboard focus, draws nothing
// and lets the mouse through to what lies under it. Its name is what was said last (a problem, the
// answer as typed, a verdict), its description the problem and the answer together; each saying is
// told to assistive technology, also when it is the same as the one before.
class Reading final : public QWidget {
    Q_OBJECT
public:
    explicit Reading(QWidget* parent, const QString& object_name = {});

    void say(const QString& text);
    void set_about(const QString& text);
    const QString& said() const { return m_said; }

private:
    QString m_said;
};

// Whether a visible panel laid over `widget` (or over one of its parents, up to the window) hides it
// whole: a choice page, a covering picture. Such an element is neither read nor reached by Tab.
bool is_covered(const QWidget* widget);

// Whether `widget` is shown to the pupil: visible, and not covered.
bool is_shown(const QWidget* widget);

// Whether `widget` acts as a key: a button, or a label something listens to for clicks.
bool is_pressable(const QWidget* widget);

// Presses an element that acts as a key, as a click would.
void press(QWidget* widget);

// Tells assistive technology that `widget` now carries `text` as its description: what a screen
// reader speaks of the element it follows.
void tell(QWidget* widget, const QString& text);

// Numbers in the text as a Japanese speech engine reads them best: full-width digits and point.
QString spoken(const QString& text);

// Makes every element of the toolkit known to assistive technology by what it does; called once.
void install_accessibility();

} // namespace ui
