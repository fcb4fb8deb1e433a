#pragma once

#include <QStringList>

class QMainWindow;
class QWidget;

// What a pupil would trip over on a screen as it shows now, one line per fault: an element reaching
// out of the inner area or out of the element holding it, a key or choice covered by another
// element, two texts drawn over each other, a text cut by its element's edge, and menus whose text
// is smaller than the keys' (as far as the menu bar still fits across the window). Only what shows
// counts: an element hidden, or lying under a page that covers the whole area, is not looked at.
QStringList fit_faults(QMainWindow* screen, QWidget* area);
