#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <thread>

// Colours, fonts and rounding: the one place each for how the screens' numbers become pixels.
namespace ui {

// A colour word &H00BBGGRR: blue, green and red bytes from high to low.
QColor vb_color(std::uint32_t word);

// floor(k x SH / base) points: a factor k has exactly k points when the inner height is `base`.
int scaled_points(double k, int inner_height, int base = 569);

// Rounds to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
int round_even(double value);

// The screens name the faces "ＭＳ ゴシック", "ＭＳ 明朝" and "ＭＳ Ｐゴシック"; this maps them, once,
// to the installed Japanese faces, and makes the proportional Gothic the program's default font.
void install_font_faces();

// Reads the font system's configuration and its list of installed fonts on a thread of its own,
// made before the application so that this happens while the application connects to the display:
// the first font a screen asks for then finds it ready instead of reading it on the pupil's time.
// wait() (or the end of the object) joins the thread; call it before the first font is used, so
// that the font system is not read twice over.
class FontSystemWarmUp {
public:
    FontSystemWarmUp();
    ~FontSystemWarmUp();
    FontSystemWarmUp(const FontSystemWarmUp&) = delete;
    FontSystemWarmUp& operator=(const FontSystemWarmUp&) = delete;
    void wait();

private:
    std::thread m_thread;
};

// The platform's own style for every screen, but for the arrow a menu bar shows when its menus do
// not fit: the style would load it from an image file, which makes Qt look through every image
// plugin while the first screen is built, and ours is drawn instead.
void install_program_style();

// A screen's face at a size in points. An empty face is the Gothic. The glyphs are drawn with the
// face's own default hinting at every size: these faces are made for legibility, and drawn without
// it the horizontal strokes of kanji such as 習 and 算 get a grey edge row from 12 points up.
QFont make_font(const QString& face, double points, bool bold = false);

inline const QString gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString mincho = QStringLiteral("ＭＳ 明朝");
inline const QString pgothic = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace ui
