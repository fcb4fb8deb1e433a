// Draws the program icon as the PNG files of the desktops' icon theme, at the usual sizes, for the
// package: OUTDIR/<n>x<n>/apps/harokazu3.png.
//
// Usage: make_icon_files icon.svg OUTDIR
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        return 2;
    }
    QGuiApplication application(argc, argv);
    QSvgRenderer icon(QString::fromLocal8Bit(argv[1]));
    if (!icon.isValid()) {
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        icon.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        if (!out.mkpath(folder) || !image.save(out.filePath(folder + QStringLiteral("/harokazu3.png")), "PNG")) {
            return 1;
        }
    }
    return 0;
}
