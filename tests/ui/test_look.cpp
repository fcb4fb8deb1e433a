/*
 * Checks the program's look against fixed expectations. It covers colour words turned into
 * colours, font sizes scaled by display height, rounding, the installed font faces, label borders,
 * full-screen placement, the bundled pictures and pointer, pictures drawn before their first
 * paint, crisp horizontal strokes, pictures keeping their proportions, and the menu bar's overflow
 * arrows. Most tests grab a widget into an image and check pixels. Table-driven tests feed rows
 * from their _data slot.
 */
#include "test_services.h"
#include "ui/look.h"
#include "ui/picture_pixels.h"
#include "ui/widgets.h"
#include "ui/window_placement.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QTest>

class TestLook : public QObject {
    Q_OBJECT
private slots:
    void colour_words_are_blue_green_red_data()
    {
        QTest::addColumn<uint>("word");
        QTest::addColumn<QColor>("color");
        // The word's low byte is red, the next byte green and the next blue. So 0x000080FF gives
        // red 255, green 128 and blue 0.
        QTest::newRow("light blue") << 0x00FF0000u << QColor(0, 0, 255);
        QTest::newRow("light red") << 0x000000FFu << QColor(255, 0, 0);
        QTest::newRow("yellow") << 0x0000FFFFu << QColor(255, 255, 0);
        QTest::newRow("title orange") << 0x000080FFu << QColor(255, 128, 0);
        QTest::newRow("teal") << 0x00C0C000u << QColor(0, 192, 192);
    }
    void colour_words_are_blue_green_red()
    {
        QFETCH(uint, word);
        QFETCH(QColor, color);
        QCOMPARE(ui::vb_color(word), color);
    }

    void scaled_font_sizes_data()
    {
        QTest::addColumn<double>("k");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("points");
        QTest::newRow("k points at 569") << 80.0 << 569 << 569 << 80;
        // Away from the base height, the points are k times height over base, floored. 80 × 743 /
        // 569 ≈ 104.46 gives 104, and 42 × 300 / 569 ≈ 22.14 gives 22.
        QTest::newRow("floored, never rounded up") << 80.0 << 743 << 569 << 104;
        // 120 × 569 / 579 ≈ 117.9 floors to 117, not 118.
        QTest::newRow("the score divides by 579") << 120.0 << 569 << 579 << 117;
        QTest::newRow("small display") << 42.0 << 300 << 569 << 22;
    }
    void scaled_font_sizes()
    {
        QFETCH(double, k);
        QFETCH(int, height);
        QFETCH(int, base);
        QFETCH(int, points);
        QCOMPARE(ui::scaled_points(k, height, base), points);
    }

    void rounding_halves_to_even_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        // Exact halves go to the even neighbour: 2.5 to 2, 3.5 to 4, 18.5 to 18 and −0.5 to 0.
        // Anything past a half rounds away, so 2.51 gives 3.
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("18.5") << 18.5 << 18;
        QTest::newRow("2.51") << 2.51 << 3;
        QTest::newRow("-0.5") << -0.5 << 0;
    }
    void rounding_halves_to_even()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(ui::round_even(value), rounded);
    }

    void the_named_faces_map_to_installed_japanese_faces()
    {
        // The faces are installed before make_font, so the named faces resolve to the installed
        // families.
        ui::install_font_faces();
        for (const QString& face : {ui::gothic, ui::mincho, ui::pgothic}) {
            const QFontInfo info(ui::make_font(face, 12));
            // The family actually used is checked by its name's prefix, and a failure prints the
            // family found.
            QVERIFY2(info.family().startsWith(QStringLiteral("BIZ UD")), qPrintable(info.family()));
            // One family alone: a second would have the font system look up stand-ins at once.
            QCOMPARE(QFont::substitutes(face).size(), 1);
        }
    }

    void a_label_border_switches_at_run_time()
    {
        ui::Label label;
        label.resize(40, 30);
        label.set_back_color(0x00FFFFC0);
        // The corner pixel is the one a 1-pixel border would cover, so it shows the border's black
        // or the back colour.
        auto corner = [&label] { return label.grab().toImage().pixelColor(0, 0); };
        QVERIFY(!label.has_border());
        QCOMPARE(corner(), ui::vb_color(0x00FFFFC0));
        label.set_border(true);
        QVERIFY(label.has_border());
        QCOMPARE(corner(), QColor(Qt::black));
        label.set_border(false);
        QCOMPARE(corner(), ui::vb_color(0x00FFFFC0));
    }

    void a_full_screen_window_covers_the_display()
    {
        QWidget window;
        window.move(40, 30);
        window.resize(100, 100);
        // The window is placed before it is shown. The check uses frameGeometry, so any window
        // frame is counted inside the display's rectangle.
        ui::place_full_screen(&window);
        window.show();
        QCOMPARE(window.frameGeometry(), QGuiApplication::primaryScreen()->geometry());
        // Placing it again keeps it there and adds nothing.
        const QRect inner = window.geometry();
        ui::place_full_screen(&window);
        QCOMPARE(window.geometry(), inner);
        QCOMPARE(window.frameGeometry(), QGuiApplication::primaryScreen()->geometry());
        // After two placements the window holds exactly one child object.
        QCOMPARE(window.children().size(), 1);
    }

    void every_picture_is_there_and_renders()
    {
        const QDir art(QStringLiteral(":/art"));
        // Pictures are listed from the resource folder. The named ones and the five multiplication
        // frames, 0 to 4, must all be present.
        const QStringList pictures = art.entryList({QStringLiteral("*.svg")});
        QVERIFY(pictures.contains(QStringLiteral("pointer.svg")));
        QVERIFY(pictures.contains(QStringLiteral("title.svg")));
        for (int i = 0; i < 5; ++i) {
            QVERIFY(pictures.contains(QStringLiteral("multiplication_frame_%1.svg").arg(i)));
        }
        for (const QString& name : pictures) {
            ui::Picture picture;
            picture.resize(64, 48);
            picture.set_picture(art.filePath(name));
            const QImage image = picture.grab().toImage();
            bool painted = false;
            // Every fourth pixel in both directions is sampled, 16 × 12 points on a 64 × 48
            // picture. One pixel that is not fully transparent is enough to count as painted.
            for (int y = 0; y < image.height() && !painted; y += 4) {
                for (int x = 0; x < image.width() && !painted; x += 4) {
                    painted = qAlpha(image.pixel(x, y)) != 0;
                }
            }
            QVERIFY2(painted, qPrintable(name));
        }
        QCOMPARE(ui::pointer_cursor().hotSpot(), QPoint(2, 2));
        QVERIFY(!ui::pointer_cursor().pixmap().isNull());
        // The pointer drawn at build time is the pointer picture as it draws now.
        QImage drawn(32, 32, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QSvgRenderer pointer(QStringLiteral(":/art/pointer.svg"));
        QPainter painter(&drawn);
        pointer.render(&painter, QRectF(0, 0, 32, 32));
        painter.end();
        QCOMPARE(ui::pointer_picture(), drawn);
    }

    void a_picture_drawn_on_the_side_is_the_picture_drawn_in_place_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("painted");
        QTest::addColumn<QSize>("size");
        QTest::newRow("as shown") << QStringLiteral(":/art/title.svg") << QStringLiteral(":/art/title.svg")
                                  << QSize(120, 150);
        QTest::newRow("another picture before the paint")
            << QStringLiteral(":/art/title.svg") << QStringLiteral(":/art/pointer.svg") << QSize(120, 150);
        QTest::newRow("resized before the paint")
            << QStringLiteral(":/art/title.svg") << QStringLiteral(":/art/title.svg") << QSize(90, 60);
    }
    void a_picture_drawn_on_the_side_is_the_picture_drawn_in_place()
    {
        QFETCH(QString, shown);
        QFETCH(QString, painted);
        QFETCH(QSize, size);
        QWidget window;
        window.resize(400, 300);
        auto* picture = new ui::Picture(&window);
        picture->set_back_color(0x00FFC080);
        picture->set_picture(shown);
        // The picture gets its place before show(). Each data row then changes the picture, the
        // size or neither before the first grab.
        picture->setGeometry(10, 20, 120, 150);
        window.show();
        // The picture is being drawn on the side now; what changes before its first paint counts.
        picture->set_picture(painted);
        picture->resize(size);
        const auto frame = [](QWidget& widget) {
            return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        // This first grab is the first paint, made after the changes above.
        const QImage first = frame(*picture);

        ui::Picture in_place;
        in_place.set_back_color(0x00FFC080);
        in_place.set_picture(painted);
        in_place.resize(size);
        const QImage expected = frame(in_place);
        QCOMPARE(first.size(), expected.size());
        // Drawn into an image of its own and then copied, an edge pixel may round one step apart.
        int worst = 0;
        for (int y = 0; y < first.height(); ++y) {
            for (int x = 0; x < first.width(); ++x) {
                const QRgb a = first.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
        // Later paints draw the picture themselves, as before.
        QCOMPARE(frame(*picture), expected);
    }

    // The faces are made for legibility and drawn with their own hinting: the horizontal stroke of
    // 一 lies on whole pixel rows, without the grey edge row of a stroke drawn between them.
    void a_horizontal_stroke_is_crisp_at_every_size_data()
    {
        QTest::addColumn<int>("points");
        for (const int points : {10, 12, 16, 20, 30, 42}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 pt").arg(points))) << points;
        }
    }
    void a_horizontal_stroke_is_crisp_at_every_size()
    {
        QFETCH(int, points);
        ui::install_font_faces();
        const QFont font = ui::make_font(ui::gothic, points);
        const QFontMetrics metrics(font);
        // The image leaves 4 pixels of white around the glyph on every side. The text is drawn at
        // that margin plus the ascent, so its top sits 4 pixels in.
        QImage image(metrics.horizontalAdvance(QStringLiteral("一")) + 8, metrics.height() + 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(4, 4 + metrics.ascent(), QStringLiteral("一"));
        painter.end();
        // Down the middle column: every inked row is either nearly full ink or a single soft row
        // at most; a stroke placed between rows shows two grey rows.
        const int x = image.width() / 2;
        int grey = 0;
        for (int y = 0; y < image.height(); ++y) {
            const int level = qGray(image.pixel(x, y));
            // Grey levels strictly between 40 and 215 count as a soft row. More than one such row
            // fails.
            grey += level > 40 && level < 215 ? 1 : 0;
        }
        QVERIFY2(grey <= 1, qPrintable(QString::number(grey)));
    }

    // The right mark is a ring whose outer edge is 170 of its 200 units across, in the middle.
    void a_picture_keeps_its_proportions_data()
    {
        QTest::addColumn<bool>("background");
        QTest::addColumn<QSize>("place");
        QTest::addColumn<QRect>("ring"); // where the ring's red lies, to within 2 pixels
        // Fitted whole into a 100-pixel height, the ring is about 85 pixels across, 170 of 200.
        // Centred, it starts near 150 − 43 = 107 across and 7 down, within the 2-pixel tolerance.
        QTest::newRow("figure in a wide place: whole, in the middle")
            << false << QSize(300, 100) << QRect(107, 7, 86, 86);
        QTest::newRow("figure in a tall place") << false << QSize(100, 300) << QRect(7, 107, 86, 86);
        // Covering a 300-pixel width, the picture's units become 1.5 pixels. The ring becomes
        // about 256 across, starting near 22, and its top and bottom fall outside the 100-pixel
        // height, so the red spans 0 to 99.
        QTest::newRow("background in a wide place: covers, cut above and below")
            << true << QSize(300, 100) << QRect(22, 0, 256, 100);
        QTest::newRow("background in a tall place: covers, cut left and right")
            << true << QSize(100, 300) << QRect(0, 22, 100, 256);
        QTest::newRow("background in a place of its own shape") << true << QSize(200, 200) << QRect(15, 15, 170, 170);
    }
    void a_picture_keeps_its_proportions()
    {
        QFETCH(bool, background);
        QFETCH(QSize, place);
        QFETCH(QRect, ring);
        ui::Picture picture;
        picture.resize(place);
        const QString mark = QStringLiteral(":/art/decimals_mark_right.svg");
        background ? picture.set_background(mark) : picture.set_picture(mark);
        const QImage image = picture.grab().toImage();
        QRect red;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Only clearly red pixels count: mostly opaque, strongly red and weakly green.
                // Soft edges are left out.
                if (pixel.alpha() > 128 && pixel.red() > 180 && pixel.green() < 120) {
                    // Uniting each red pixel's 1 × 1 rectangle gives the bounding box of the red.
                    red |= QRect(x, y, 1, 1);
                }
            }
        }
        const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
        QVERIFY2(
            near(red.left(), ring.left()) && near(red.top(), ring.top()) && near(red.right(), ring.right()) &&
                near(red.bottom(), ring.bottom()),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(red.x()).arg(red.y()).arg(red.width()).arg(red.height())));
    }

    void the_menu_bar_overflow_arrow_is_drawn_when_asked_for()
    {
        // The program style is installed first, so the arrows come from it and not from the
        // default style.
        ui::install_program_style();
        const auto arrow = [](QStyle::StandardPixmap which) {
            return QApplication::style()->standardIcon(which).pixmap(16, 16).toImage();
        };
        const QImage across = arrow(QStyle::SP_ToolBarHorizontalExtensionButton);
        const QImage down = arrow(QStyle::SP_ToolBarVerticalExtensionButton);
        const auto inked = [](const QImage& image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
                }
            }
            return count;
        };
        QCOMPARE(across.size(), QSize(16, 16));
        // More than 10 opaque pixels in each 16 × 16 arrow counts as drawn, and the across and
        // down arrows must differ.
        QVERIFY(inked(across) > 10);
        QVERIFY(inked(down) > 10);
        QVERIFY(down != across);
    }
};

// QTEST_MAIN creates the application object the widget tests need and runs every private slot of
// TestLook.
QTEST_MAIN(TestLook)
#include "test_look.moc"
