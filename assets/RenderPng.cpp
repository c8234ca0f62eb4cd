// Renders an SVG picture to a square PNG of the given size, at build time, for the icon theme.
// Usage: render_png PICTURE.svg OUTPUT.png SIZE
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

auto main(int argc, char** argv) -> int
{
    if (argc != 4) {
        return EXIT_FAILURE;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgumentCount = 1;
    const QGuiApplication application(qtArgumentCount, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    int size = 0;
    const std::string_view sizeText(argv[3]);
    if (std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size).ec != std::errc{}) {
        return EXIT_FAILURE;
    }
    if (!renderer.isValid() || size <= 0) {
        return EXIT_FAILURE;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[2])) ? EXIT_SUCCESS : EXIT_FAILURE;
}
