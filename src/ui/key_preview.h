#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

// Lets a window see every key press before its elements do. The handler returns true to take the
// key (the element then never sees it) or false to let the key have its ordinary effect as well.
//
// A key ignored by an element travels on to its parents; the handler runs once, for the first
// receiver only: the window's focus element, or the window itself when nothing in it has focus.
// Text committed by an input method reaches the handler as one key press per character.
class KeyPreview final : public QObject {
public:
    using Handler = std::function<bool(QKeyEvent*)>;
    KeyPreview(QWidget* window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    Handler m_handler;
};

// What a key types into an answer: "0" to "9" for the plain digit keys, the keypad's and the
// full-width digits an input method may still deliver, "." for the point keys (also the full-width
// "．"), and the empty text for every other key. A key held with Ctrl, Alt or Meta types nothing.
QString key_text(const QKeyEvent* event);

// The digit a key types (key_text), or -1.
int digit_of_key(const QKeyEvent* event);

} // namespace ui
