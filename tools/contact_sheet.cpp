// Renders every picture of the art set at the size it has on screen on a 1024 x 768 display (inner
// area 1024 x 743 below a menu bar) into one PNG, each with its file name, so the set can be looked
// at side by side. Usage: contact_sheet <output.png>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <vector>

namespace {

struct Shown {
    const char* file;
    int width;
    int height;
};

// u and w are the tenth of the inner height and width, h the fifth: the units the screens lay out in.
const std::vector<Shown> pictures = {
    {"title.svg", 366, 457},
    {"pointer.svg", 32, 32},
    {"icon.svg", 64, 64},
    {"icon.svg", 16, 16},
    {"multiplication_frame_0.svg", 222, 185},
    {"multiplication_frame_1.svg", 222, 185},
    {"multiplication_frame_2.svg", 222, 185},
    {"multiplication_frame_3.svg", 222, 185},
    {"multiplication_frame_4.svg", 222, 185},
    {"column_multiplication_decoration.svg", 186, 223},
    {"column_multiplication_pic4nen.svg", 410, 520},
    {"long_division_character.svg", 410, 297},
    {"long_division_fruit.svg", 160, 120},
    {"large_numbers_dekita.svg", 307, 372},
    {"large_numbers_ganba.svg", 307, 372},
    {"decimals_frame_0.svg", 148, 148},
    {"decimals_frame_1.svg", 148, 148},
    {"decimals_mark_right.svg", 148, 148},
    {"decimals_mark_wrong.svg", 148, 148},
    {"score_background.svg", 1024, 768},
    {"multiplication_background.svg", 1024, 743},
    {"division_background.svg", 1024, 743},
    {"division_ok.svg", 1024, 743},
    {"large_numbers_background.svg", 1024, 743},
    {"large_numbers_mode_background.svg", 1024, 743},
    {"decimals_main_background.svg", 1024, 743},
    {"decimals_column_background.svg", 1024, 743},
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: contact_sheet <output.png>\n");
        return 2;
    }
    constexpr int sheet_width = 2120;
    constexpr int gap = 16;
    constexpr int caption = 22;

    // Lay the pictures out in rows first, to know the sheet's height.
    std::vector<QRect> places;
    int x = gap;
    int y = gap;
    int row_height = 0;
    for (const Shown& shown : pictures) {
        if (x + shown.width + gap > sheet_width) {
            x = gap;
            y += row_height + caption + gap;
            row_height = 0;
        }
        places.emplace_back(x, y, shown.width, shown.height);
        x += shown.width + gap;
        row_height = std::max(row_height, shown.height);
    }
    QImage sheet(sheet_width, y + row_height + caption + gap, QImage::Format_ARGB32);
    sheet.fill(QColor(0xd0, 0xd0, 0xd0));
    QPainter painter(&sheet);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    int missing = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QString file = QString::fromLatin1(pictures[i].file);
        QSvgRenderer renderer(QStringLiteral(":/art/") + file);
        // A checker behind each picture shows where it is transparent.
        const QRect place = places[i];
        for (int cy = place.top(); cy < place.bottom(); cy += 8) {
            for (int cx = place.left(); cx < place.right(); cx += 8) {
                painter.fillRect(QRect(cx, cy, 8, 8).intersected(place),
                                 ((cx + cy) / 8) % 2 == 0 ? QColor(0xf4, 0xf4, 0xf4) : QColor(0xe0, 0xe0, 0xe0));
            }
        }
        if (!renderer.isValid()) {
            ++missing;
            painter.drawText(place, Qt::AlignCenter, QStringLiteral("missing"));
        } else {
            // Shapes that reach past the picture's edge are cut there, as a screen element cuts them.
            painter.save();
            painter.setClipRect(place);
            renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
            renderer.render(&painter, QRectF(place));
            painter.restore();
        }
        painter.drawText(QRect(place.left(), place.bottom() + 2, std::max(place.width(), 200), caption),
                         Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("%1  %2x%3").arg(file).arg(place.width()).arg(place.height()));
    }
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "contact_sheet: could not write %s\n", argv[1]);
        return 1;
    }
    return missing == 0 ? 0 : 1;
}
