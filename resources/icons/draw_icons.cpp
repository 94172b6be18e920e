// Draws the program's icons from resources/icons/korvat-editor.svg: the
// Windows icon with 16, 24, 32, 48 and 256 pixel images (each a PNG, which
// Windows Vista and later read) and the 32 and 256 pixel PNGs of the window
// and the Linux desktop. Run by scripts/draw-icons.sh; its output is kept in
// resources/, so building the program never needs it.
//
//   draw_icons SVG ICO PNG32 PNG256

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

QImage Draw(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(0, 0, size, size));
    return image;
}

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void PutLittle16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void PutLittle32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

// An ICO file: the header, one directory entry per image, then the images.
QByteArray Ico(const std::vector<std::pair<int, QByteArray>>& images) {
    QByteArray out;
    PutLittle16(out, 0);
    PutLittle16(out, 1);  // an icon
    PutLittle16(out, static_cast<quint16>(images.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (const auto& [size, png] : images) {
        out.append(static_cast<char>(size >= 256 ? 0 : size));  // 0 stands for 256
        out.append(static_cast<char>(size >= 256 ? 0 : size));
        out.append('\0');  // no palette
        out.append('\0');
        PutLittle16(out, 1);   // planes
        PutLittle16(out, 32);  // bits per pixel
        PutLittle32(out, static_cast<quint32>(png.size()));
        PutLittle32(out, offset);
        offset += static_cast<quint32>(png.size());
    }
    for (const auto& image : images) out.append(image.second);
    return out;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: draw_icons SVG ICO PNG32 PNG256\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "draw_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<std::pair<int, QByteArray>> images;
    for (const int size : {16, 24, 32, 48, 256}) images.emplace_back(size, Png(Draw(svg, size)));
    const bool written = Write(QString::fromLocal8Bit(argv[2]), Ico(images)) &&
                         Draw(svg, 32).save(QString::fromLocal8Bit(argv[3]), "PNG") &&
                         Draw(svg, 256).save(QString::fromLocal8Bit(argv[4]), "PNG");
    if (!written) {
        std::fprintf(stderr, "draw_icons: cannot write the icons\n");
        return 1;
    }
    return 0;
}
