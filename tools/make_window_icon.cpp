// Draws the program icon once, at build time, at the sizes an X window manager is handed, and
// writes them as pixels into a C++ source. The program then shows its window icon without parsing
// a picture or loading an image plugin while it starts.
//
// Usage: make_window_icon icon.svg window_icon_pixels.cpp
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        return 2;
    }
    QGuiApplication application(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!renderer.isValid() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return 1;
    }
    QTextStream text(&out);
    text << "// Written by make_window_icon from art/icon.svg: do not edit.\n"
         << "#include <QIcon>\n#include <QImage>\n#include <QPixmap>\n\n#include <cstdint>\n\n"
         << "namespace ui {\nnamespace {\n\n";
    const int sizes[] = {16, 32, 64, 128};
    for (const int size : sizes) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        text << "const std::uint32_t icon_" << size << "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            text << "\n";
            for (int x = 0; x < size; ++x) {
                text << "0x" << QString::number(line[x], 16) << "u,";
            }
        }
        text << "\n};\n\n";
    }
    text << "} // namespace\n\n"
         << "// The window icon at 16, 32, 64 and 128 pixels, as the picture would be drawn at each.\n"
         << "QIcon window_icon()\n{\n    QIcon icon;\n";
    for (const int size : sizes) {
        text << "    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(icon_" << size << "), "
             << size << ", " << size << ", QImage::Format_ARGB32_Premultiplied)));\n";
    }
    text << "    return icon;\n}\n\n} // namespace ui\n";
    return text.status() == QTextStream::Ok ? 0 : 1;
}
