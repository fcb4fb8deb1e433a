/*
 * Drives the widgets the drill screens are built from and checks what they draw and emit.
 * ui::Label is pressed, released, clicked, hidden mid-press and shrunk to fit its text.
 * fit_caption is checked for captions that must fit a key and break only where allowed. The rest
 * covers outlined text, PrintPanel, Rule, the keypad layout, menu shortcuts that beat a text box,
 * and make_keys with place_in_cells.
 */
#include "test_services.h"
#include "ui/look.h"
#include "ui/menu_shortcuts.h"
#include "ui/panels.h"
#include "ui/screen_window.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

// The small elements the drill screens are built of.
class TestUiPieces : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every slot, so all the font measurements below use the same installed
    // faces.
    void initTestCase() { ui::install_font_faces(); }

    void a_label_takes_its_pressed_colours_while_the_button_is_held()
    {
        ui::Label cell;
        cell.resize(40, 40);
        // Colours are given as integers and checked through ui::vb_color; the pressed background
        // 0x00FFFFFF is expected to come out as plain white.
        cell.set_back_color(0x00C0FFC0);
        cell.set_text_color(0x00FF00FF);
        cell.set_pressed_back_color(0x00FFFFFF);
        cell.set_pressed_text_color(0x00C0C0C0);
        int pressed = 0;
        int released = 0;
        int clicked = 0;
        connect(&cell, &ui::Label::pressed, this, [&pressed] { ++pressed; });
        connect(&cell, &ui::Label::released, this, [&released] { ++released; });
        connect(&cell, &ui::Label::clicked, this, [&clicked] { ++clicked; });
        // Samples the centre of the 40×40 label, away from any border.
        auto back = [&cell] { return cell.grab().toImage().pixelColor(20, 20); };
        QCOMPARE(back(), ui::vb_color(0x00C0FFC0));
        QTest::mousePress(&cell, Qt::LeftButton);
        QVERIFY(cell.is_pressed());
        QCOMPARE(back(), QColor(Qt::white));
        QCOMPARE(cell.palette().color(QPalette::WindowText), ui::vb_color(0x00C0C0C0));
        QTest::mouseRelease(&cell, Qt::LeftButton);
        QCOMPARE(back(), ui::vb_color(0x00C0FFC0));
        QCOMPARE(cell.palette().color(QPalette::WindowText), ui::vb_color(0x00FF00FF));
        QCOMPARE(pressed, 1);
        QCOMPARE(released, 1);
        QCOMPARE(clicked, 1);
        // Released away from the label: no click, but the colours come back.
        QTest::mousePress(&cell, Qt::LeftButton);
        // (100, 100) lies outside the 40×40 label, so the release must restore the colours without
        // emitting clicked.
        QTest::mouseRelease(&cell, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(clicked, 1);
        QCOMPARE(back(), ui::vb_color(0x00C0FFC0));
        // The right button presses nothing.
        QTest::mousePress(&cell, Qt::RightButton);
        QVERIFY(!cell.is_pressed());
    }

    void a_label_hidden_while_pressed_comes_back_unpressed()
    {
        QWidget panel;
        panel.resize(100, 100);
        ui::Label cell(&panel);
        cell.setGeometry(0, 0, 40, 40);
        cell.set_back_color(0x00C0FFC0);
        cell.set_pressed_back_color(0x00FFFFFF);
        panel.show();
        int released = 0;
        int clicked = 0;
        connect(&cell, &ui::Label::released, this, [&released] { ++released; });
        connect(&cell, &ui::Label::clicked, this, [&clicked] { ++clicked; });
        QTest::mousePress(&cell, Qt::LeftButton);
        QVERIFY(cell.is_pressed());
        // The panel goes away under the held button (a choice made, a screen changed).
        panel.hide();
        // Hiding the parent must end the press and count as a release; the later full click then
        // brings released to 2, not 1.
        QVERIFY(!cell.is_pressed());
        QCOMPARE(released, 1);
        panel.show();
        QCOMPARE(cell.grab().toImage().pixelColor(20, 20), ui::vb_color(0x00C0FFC0));
        QTest::mouseClick(&cell, Qt::LeftButton);
        QCOMPARE(clicked, 1);
        QCOMPARE(released, 2);
    }

    void the_second_press_of_a_double_click_counts_only_where_the_first_landed_data()
    {
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("first_on_key");
        QTest::addColumn<int>("clicks");
        QTest::newRow("label key double-clicked") << true << true << 2;
        QTest::newRow("label key under a page that closed") << true << false << 0;
        QTest::newRow("button key double-clicked") << false << true << 2;
        QTest::newRow("button key under a page that closed") << false << false << 0;
    }

    // A choice that closes its page on the first click leaves a key under the pointer: the second
    // press of the pupil's double click arrives there as a double click and must press nothing.
    void the_second_press_of_a_double_click_counts_only_where_the_first_landed()
    {
        QFETCH(bool, label);
        QFETCH(bool, first_on_key);
        QFETCH(int, clicks);
        QWidget window;
        window.resize(200, 100);
        auto* choice = new ui::Label(&window);
        choice->setGeometry(0, 0, 200, 100);
        QWidget* key = nullptr;
        int clicked = 0;
        if (label) {
            auto* label_key = new ui::Label(&window);
            connect(label_key, &ui::Label::clicked, [&] { ++clicked; });
            key = label_key;
        } else {
            auto* button_key = new ui::CommandButton(&window);
            connect(button_key, &QPushButton::clicked, [&] { ++clicked; });
            key = button_key;
        }
        key->setGeometry(0, 0, 200, 100);
        // This plays the page that closes on its first click.
        connect(choice, &ui::Label::clicked, [&] { choice->hide(); });
        choice->raise();
        window.show();
        if (first_on_key) {
            choice->hide();
        }
        const QPointF at(10, 10);
        // Each event is sent straight to the widget with a rising timestamp, and the double-click
        // is sent as its own event type, not produced by Qt from timing. A release carries no held
        // buttons.
        const auto send = [&](QWidget* to, QEvent::Type type, quint64 time) {
            QMouseEvent event(type, at, to->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            event.setTimestamp(time);
            QApplication::sendEvent(to, &event);
        };
        QWidget* first = first_on_key ? key : choice;
        send(first, QEvent::MouseButtonPress, 10000);
        send(first, QEvent::MouseButtonRelease, 10050);
        // Whichever widget took the first press, the choice must now be hidden, leaving the key
        // under the pointer.
        QVERIFY(!choice->isVisible());
        send(key, QEvent::MouseButtonDblClick, 10120);
        send(key, QEvent::MouseButtonRelease, 10170);
        QCOMPARE(clicked, clicks);
    }

    void a_key_caption_fits_its_key_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("points");
        QTest::addColumn<QSize>("key");
        // An empty drawn means the row accepts any break that fits.
        QTest::addColumn<QString>("drawn"); // empty where any fitting break will do
        QTest::newRow("fits on one line") << QString("たしかめ") << 20 << QSize(200, 60) << QString("たしかめ");
        QTest::newRow("breaks before the bracket")
            << QString("たしかめ(1)") << 24 << QSize(92, 92) << QString("たしかめ\n(1)");
        QTest::newRow("breaks before a full-width bracket")
            << QString("たしかめ（２）") << 24 << QSize(92, 92) << QString("たしかめ\n（２）");
        QTest::newRow("long word in a small key") << QString("１つなおす") << 14 << QSize(36, 60) << QString();
        QTest::newRow("tall key") << QString("すすめる") << 28 << QSize(70, 200) << QString();
    }

    void a_key_caption_fits_its_key()
    {
        QFETCH(QString, caption);
        QFETCH(int, points);
        QFETCH(QSize, key);
        QFETCH(QString, drawn);
        const QFont face = ui::make_font(ui::gothic, points);
        const QRect area(QPoint(0, 0), key);
        const ui::CaptionFit fit = ui::fit_caption(face, area, caption);
        // The text, laid out with the returned font and flags, must lie wholly inside the key and
        // must never be set larger than the requested points.
        QVERIFY(area.contains(QFontMetrics(fit.font).boundingRect(area, fit.flags, fit.text)));
        QVERIFY(fit.font.pointSizeF() <= points);
        if (!drawn.isEmpty()) {
            QCOMPARE(fit.text, drawn);
        }
        // A caption whose single-line width already fits the key's width must keep its full size;
        // only the width is compared here.
        if (QFontMetrics(face).horizontalAdvance(caption) <= key.width()) {
            QCOMPARE(fit.font.pointSizeF(), double(points));
        }
    }

    // A caption is never broken inside a word: "な/お/す" or "たし/かめ" would read as other words.
    void a_key_caption_breaks_only_between_words_data()
    {
        QTest::addColumn<QString>("caption");
        // breaks lists the positions where a line break is allowed; {2} in "１つなおす" allows only
        // "１つ" / "なおす". An empty list allows no break at all, so a caption that is too wide must
        // shrink instead.
        QTest::addColumn<QList<int>>("breaks");
        QTest::addColumn<int>("points");
        QTest::addColumn<QSize>("key");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("one word in a narrow key shrinks")
            << QString("なおす") << QList<int>{} << 14 << QSize(30, 80) << QString("なおす");
        QTest::newRow("spaced letters stay on one line")
            << QString("た し か め") << QList<int>{} << 20 << QSize(60, 60) << QString("た し か め");
        QTest::newRow("a word in a square key shrinks")
            << QString("たしかめ") << QList<int>{} << 20 << QSize(60, 60) << QString("たしかめ");
        QTest::newRow("two words in a tall key break between them")
            << QString("１つなおす") << QList<int>{2} << 12 << QSize(40, 80) << QString("１つ\nなおす");
        QTest::newRow("two words in a wide key break between them")
            << QString("１つなおす") << QList<int>{2} << 24 << QSize(100, 90) << QString("１つ\nなおす");
        QTest::newRow("two words that fit stay on one line")
            << QString("１つなおす") << QList<int>{2} << 12 << QSize(200, 60) << QString("１つなおす");
    }
    void a_key_caption_breaks_only_between_words()
    {
        QFETCH(QString, caption);
        QFETCH(QList<int>, breaks);
        QFETCH(int, points);
        QFETCH(QSize, key);
        QFETCH(QString, drawn);
        const QRect area(QPoint(0, 0), key);
        const ui::CaptionFit fit = ui::fit_caption(ui::make_font(ui::gothic, points), area, caption, breaks);
        QCOMPARE(fit.text, drawn);
        // Qt's own word wrap must stay off, or Qt could break the caption at places that are not
        // allowed.
        QVERIFY(!(fit.flags & Qt::TextWordWrap));
        QVERIFY(area.contains(QFontMetrics(fit.font).boundingRect(area, fit.flags, fit.text)));
    }

    // Light marks stand out on a pale ground by a dark outline around their glyphs.
    void an_outlined_text_stands_out_on_a_pale_ground_data()
    {
        QTest::addColumn<bool>("outlined");
        QTest::newRow("plain") << false;
        QTest::newRow("outlined") << true;
    }
    void an_outlined_text_stands_out_on_a_pale_ground()
    {
        QFETCH(bool, outlined);
        ui::Label label;
        label.resize(120, 100);
        label.set_back_color(0x00FFFFFF);
        label.set_text_color(0x0000FFFF);
        if (outlined) {
            label.set_outline(0x00404040);
        }
        label.setFont(ui::make_font(ui::gothic, 48));
        label.setText(QStringLiteral("7"));
        const QImage image = label.grab().toImage();
        // Pixels darker than lightness 100 count as outline; pixels with red and green above 230
        // and blue below 60 count as the glyph's yellow.
        int dark = 0;
        int yellow = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                dark += pixel.lightness() < 100 ? 1 : 0;
                yellow += pixel.red() > 230 && pixel.green() > 230 && pixel.blue() < 60 ? 1 : 0;
            }
        }
        // The glyph keeps its own colour inside the outline.
        QVERIFY(yellow > 50);
        // The white ground and the yellow glyph both have high lightness, so more than 50 dark
        // pixels can come only from the outline.
        QCOMPARE(dark > 50, outlined);
    }

    void a_shrinking_label_fits_every_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("four digits fit") << QStringLiteral("8100") << false;
        QTest::newRow("nine digits do not") << QStringLiteral("123456789") << true;
        QTest::newRow("a long name") << QStringLiteral("ながいながいなまえのせいと") << true;
    }
    void a_shrinking_label_fits_every_text()
    {
        QFETCH(QString, text);
        QFETCH(bool, shrinks);
        ui::Label label;
        label.resize(200, 80);
        label.show();
        label.setFont(ui::make_font(ui::gothic, 40));
        label.set_shrink_to_fit(true);
        label.setText(text);
        // design_font keeps the size that was set, while font() is the size actually drawn after
        // shrinking.
        QCOMPARE(label.design_font().pointSize(), 40);
        QCOMPARE(label.font().pointSize() < 40, shrinks);
        QVERIFY(QFontMetrics(label.font()).horizontalAdvance(text) <= label.contentsRect().width());
        // A short text again, or a wider label, gets the whole size back.
        label.setText(QStringLiteral("1"));
        QCOMPARE(label.font().pointSize(), 40);
        label.setText(text);
        label.resize(2000, 80);
        QCOMPARE(label.font().pointSize(), 40);
        // A font set from outside is the new design size.
        label.resize(200, 80);
        // Setting a font from outside replaces the design size, and the fit is then worked out
        // again from 30 points.
        label.setFont(ui::make_font(ui::gothic, 30));
        QCOMPARE(label.design_font().pointSize(), 30);
        QVERIFY(QFontMetrics(label.font()).horizontalAdvance(text) <= label.contentsRect().width());
        // A label given its text while hidden fits it when it is shown.
        label.hide();
        label.setText(QStringLiteral("1"));
        label.setText(text);
        label.resize(120, 80);
        label.show();
        QVERIFY(QFontMetrics(label.font()).horizontalAdvance(text) <= label.contentsRect().width());
        QCOMPARE(label.font().pointSize() < 30, shrinks);
    }

    void a_print_panel_prints_coloured_lines_a_reader_can_read()
    {
        ui::PrintPanel panel(nullptr, QStringLiteral("picten"));
        panel.resize(300, 200);
        panel.setFont(ui::make_font(ui::gothic, 20, true));
        panel.print_line(QStringLiteral("せいかい"), 0x000000FF);
        panel.print_line(QStringLiteral("30　てん"), 0x00008000);
        QCOMPARE(panel.lines(), (QStringList{QStringLiteral("せいかい"), QStringLiteral("30　てん")}));
        // The accessible description is the lines joined by a newline, and it is emptied by wipe.
        QCOMPARE(panel.accessibleDescription(), QStringLiteral("せいかい\n30　てん"));
        // Each line in its own colour, the first at the top.
        const QImage image = panel.grab().toImage();
        // One line spacing is taken as the height of each printed line, so the first line is
        // looked for in rows 0 to line and the second in the band below.
        const int line = QFontMetrics(panel.font()).lineSpacing();
        // Scans the rows in [from, to) across the full width for an exact colour match.
        auto has = [&image](QColor color, int from, int to) {
            for (int y = from; y < to; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixelColor(x, y) == color) {
                        return true;
                    }
                }
            }
            return false;
        };
        QVERIFY(has(ui::vb_color(0x000000FF), 0, line));
        QVERIFY(!has(ui::vb_color(0x00008000), 0, line));
        QVERIFY(has(ui::vb_color(0x00008000), line, 2 * line));
        panel.wipe();
        QVERIFY(panel.lines().isEmpty());
        QCOMPARE(panel.accessibleDescription(), QString());
    }

    void a_rule_lies_between_its_ends_and_takes_no_clicks()
    {
        QWidget holder;
        holder.resize(400, 300);
        ui::Rule rule(&holder, QStringLiteral("Line1"));
        rule.set_ends(QPointF(52.5, 100), QPointF(300, 100));
        // The 52.5 end is stored as 52, as the comparison with QLineF(52, 100, 300, 100) shows.
        QCOMPARE(rule.ends(), QLineF(52, 100, 300, 100));
        QVERIFY(rule.geometry().contains(QPoint(52, 100)));
        QVERIFY(rule.geometry().contains(QPoint(300, 100)));
        QVERIFY(rule.height() <= 5);
        // The rule lets clicks pass through to whatever lies under it.
        QVERIFY(rule.testAttribute(Qt::WA_TransparentForMouseEvents));
        const QImage image = holder.grab().toImage();
        QCOMPARE(image.pixelColor(150, 100), QColor(Qt::black));
        // The row at 100 is black and the row 4 pixels below is not, so the drawn line is less
        // than 4 pixels thick below its ends.
        QVERIFY(image.pixelColor(150, 104) != QColor(Qt::black));
        rule.set_ends(QPointF(10, 10), QPointF(10, 90));
        // A vertical pair of ends swaps the shape: at most 5 wide and at least 80 high for 10 to
        // 90.
        QVERIFY(rule.width() <= 5 && rule.height() >= 80);
    }

    void digits_stand_on_a_keypad_as_on_a_calculator_data()
    {
        // cell is (column, row): 7 8 9 on top, 1 2 3 on the third row, and 0 alone in column 0 on
        // the fourth.
        QTest::addColumn<int>("digit");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("7 top left") << 7 << QPoint(0, 0);
        QTest::newRow("9 top right") << 9 << QPoint(2, 0);
        QTest::newRow("5 in the middle") << 5 << QPoint(1, 1);
        QTest::newRow("1 bottom left of the digits") << 1 << QPoint(0, 2);
        QTest::newRow("3") << 3 << QPoint(2, 2);
        QTest::newRow("0 under 1") << 0 << QPoint(0, 3);
    }
    void digits_stand_on_a_keypad_as_on_a_calculator()
    {
        QFETCH(int, digit);
        QFETCH(QPoint, cell);
        QCOMPARE(ui::keypad_cell(digit), cell);
    }

    void a_menu_shortcut_wins_over_a_text_box_data()
    {
        QTest::addColumn<bool>("inside");
        QTest::newRow("in a window of its own") << false;
        QTest::newRow("inside the program's window") << true;
    }
    // Ctrl+X would normally cut the selected text in a QLineEdit. After let_menu_shortcuts_win,
    // the menu item fires instead and the text stays "abc", both when the screen is its own window
    // and when it sits inside a ScreenWindow.
    void a_menu_shortcut_wins_over_a_text_box()
    {
        QFETCH(bool, inside);
        ui::ScreenWindow window;
        auto* screen = new QMainWindow;
        QMenu* menu = screen->menuBar()->addMenu(QStringLiteral("えらぶ"));
        int ended = 0;
        QAction* end =
            ui::add_item(menu, QStringLiteral("おわる"), QStringLiteral("end"), QKeySequence(Qt::CTRL | Qt::Key_X));
        connect(end, &QAction::triggered, [&ended] { ++ended; });
        auto* box = new QLineEdit(screen);
        screen->setCentralWidget(box);
        ui::let_menu_shortcuts_win(screen);
        // This holds the screen only in the stand-alone case; in the other case it is handed to
        // window.present.
        std::unique_ptr<QMainWindow> own;
        if (inside) {
            window.present(screen);
        } else {
            own.reset(screen);
            screen->show();
        }
        // Shortcuts are resolved against the active window, so the screen's top-level window is
        // made active before the key is sent.
        QApplication::setActiveWindow(screen->window());
        box->setFocus();
        box->setText(QStringLiteral("abc"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(ended, 1);
        QCOMPARE(box->text(), QStringLiteral("abc"));
        // Other keys keep their ordinary effect in the box.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString());
    }

    void keys_are_made_in_order_with_their_names()
    {
        QWidget holder;
        const auto keys =
            ui::make_keys(&holder, QStringLiteral("lbl2"), {QStringLiteral("一"), QStringLiteral("二")}, 0x0000FFFF);
        QCOMPARE(int(keys.size()), 2);
        // Each key is named as the given prefix, an underscore and its index, in the order the
        // texts were given.
        QCOMPARE(keys[1]->objectName(), QStringLiteral("lbl2_1"));
        QCOMPARE(keys[1]->text(), QStringLiteral("二"));
        ui::place_in_cells(keys[1], 50, 1, 3, 0.5);
        // The expected values are multiples of the 50 passed in: x 50 and y 150, a width of half
        // of 50, and a height of 50.
        QCOMPARE(keys[1]->geometry(), QRect(50, 150, 25, 50));
    }
};

QTEST_MAIN(TestUiPieces)
#include "test_ui_pieces.moc"
