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

// The digit a key stands for: the plain digit keys, the keypad's, and the full-width digits an
// input method may still deliver; -1 for any other key.
int digit_of_key(const QKeyEvent* event);

} // namespace ui
