// Draws the program's icon, resources/icons/app.svg, as PNG files at the
// sizes a desktop's menus and panels ask for, into the icon theme's layout:
//   <folder>/<size>x<size>/apps/kvendar.png
// Usage: kv_draw_icons <app.svg> <folder> <size>...

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <app.svg> <folder> <size>...\n", argv[0]);
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();  // pixels, square
        QImageReader reader(svg);
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        const QString path = folder.filePath(QStringLiteral("%1x%1/apps/kvendar.png").arg(size));
        if (image.isNull() || !folder.mkpath(QFileInfo(path).path()) || !image.save(path)) {
            std::fprintf(stderr, "%s: cannot draw %s at %d pixels: %s\n", argv[0], argv[1], size,
                         qPrintable(reader.errorString()));
            return 1;
        }
    }
    return 0;
}
