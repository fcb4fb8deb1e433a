// Draws the two small pictures that are needed before any screen paints, once, at build time, and
// writes them as pixels into a C++ source: the program icon, at the sizes an X window manager is
// handed, and the pointer of clickable elements. The program then shows them without parsing a
// picture or loading an image plugin.
//
// Usage: make_picture_pixels icon.svg pointer.svg picture_pixels.cpp
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

// Writes the picture drawn at size × size as an array of premultiplied ARGB words.
void write_pixels(QTextStream& text, QSvgRenderer& renderer, const QString& name, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    text << "const std::uint32_t " << name << "[] = {";
    for (int y = 0; y < size; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        text << "\n";
        for (int x = 0; x < size; ++x) {
            text << "0x" << QString::number(line[x], 16) << "u,";
        }
    }
    text << "\n};\n\n";
}

QString image_of(const QString& name, int size)
{
    return QStringLiteral("QImage(reinterpret_cast<const uchar*>(%1), %2, %2, QImage::Format_ARGB32_Premultiplied)")
        .arg(name)
        .arg(size);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        return 2;
    }
    QGuiApplication application(argc, argv);
    QSvgRenderer icon(QString::fromLocal8Bit(argv[1]));
    QSvgRenderer pointer(QString::fromLocal8Bit(argv[2]));
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!icon.isValid() || !pointer.isValid() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return 1;
    }
    QTextStream text(&out);
    text << "// Written by make_picture_pixels from art/icon.svg and art/pointer.svg: do not edit.\n"
         << "#include \"ui/picture_pixels.h\"\n\n#include <QPixmap>\n\n#include <cstdint>\n\n"
         << "namespace ui {\nnamespace {\n\n";
    const int sizes[] = {16, 32, 64, 128};
    for (const int size : sizes) {
        write_pixels(text, icon, QStringLiteral("icon_%1").arg(size), size);
    }
    write_pixels(text, pointer, QStringLiteral("pointer_32"), 32);
    text << "} // namespace\n\n"
         << "QIcon window_icon()\n{\n    QIcon icon;\n";
    for (const int size : sizes) {
        text << "    icon.addPixmap(QPixmap::fromImage(" << image_of(QStringLiteral("icon_%1").arg(size), size)
             << "));\n";
    }
    text << "    return icon;\n}\n\n"
         << "QImage pointer_picture()\n{\n    return " << image_of(QStringLiteral("pointer_32"), 32)
         << ";\n}\n\n} // namespace ui\n";
    return text.status() == QTextStream::Ok ? 0 : 1;
}
