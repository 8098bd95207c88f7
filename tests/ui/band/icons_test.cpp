// The two icons as the program gets them from its resources, and the PNGs that
// are installed for the desktop: their file structure and that Qt reads them.
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <ostream>
#include <vector>

namespace {

// One expected picture of an icon: the side of its square in pixels and its colour depth.
struct Image {
    int size;
    int bitsPerPixel;
};

// The images are listed in the order of the file's directory, since the tests compare them by
// position.
struct IconCase {
    const char* resource;
    std::vector<Image> images;
};

// A file that cannot be opened gives an empty array, which the callers notice by its size.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ICO and BMP fields are little-endian, so the readers convert explicitly and work on any host.
// They do not check the range: the caller must know that the bytes exist.
quint16 u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint8 u8(const QByteArray& b, qsizetype at) { return quint8(b.at(at)); }

// What one BMP image inside an ICO must take: header, palette, colour rows and
// the 1-bit AND mask, every row padded to 32 bits.
qsizetype bmpBytes(const Image& image) {
    // Rounds a row up to whole 32-bit words, in bytes: 24 mask bits give 4 bytes, 48 give 8.
    const auto stride = [](int bits) { return (bits + 31) / 32 * 4; };
    // Up to 8 bits per pixel there is a full table of 4-byte colours, 1024 bytes at 8 bits; a
    // 32-bit image has none.
    const qsizetype palette = image.bitsPerPixel <= 8 ? (qsizetype(4) << image.bitsPerPixel) : 0;
    return 40 + palette + qsizetype(image.size) * stride(image.size * image.bitsPerPixel) +
           qsizetype(image.size) * stride(image.size);
}

void PrintTo(const IconCase& icon, std::ostream* os) { *os << icon.resource; }

class IconFileTest : public testing::TestWithParam<IconCase> {};

TEST_P(IconFileTest, HoldsItsImagesAsBitmapsInADirectoryThatAddsUp) {
    const IconCase& icon = GetParam();
    const QByteArray bytes = readAll(QString::fromLatin1(icon.resource));
    ASSERT_GE(bytes.size(), 6) << "the resource is missing";
    EXPECT_EQ(u16(bytes, 0), 0);
    EXPECT_EQ(u16(bytes, 2), 1);  // an icon, not a cursor
    ASSERT_EQ(u16(bytes, 4), icon.images.size());
    // The file starts with a 6-byte header and one 16-byte entry for each image. This must stop
    // the test, because the loop reads the entries without further checks.
    ASSERT_GE(bytes.size(), 6 + 16 * qsizetype(icon.images.size()));

    // The images must follow the directory without gaps, in its order. With four entries the first
    // one starts at 6 + 64 = 70.
    qsizetype expectedOffset = 6 + 16 * qsizetype(icon.images.size());
    for (size_t i = 0; i < icon.images.size(); ++i) {
        const Image& image = icon.images[i];
        SCOPED_TRACE(image.size);
        const qsizetype entry = 6 + 16 * qsizetype(i);
        EXPECT_EQ(u8(bytes, entry + 0), image.size);
        EXPECT_EQ(u8(bytes, entry + 1), image.size);
        EXPECT_EQ(u8(bytes, entry + 2), 0);  // 0: 256 colours or more
        EXPECT_EQ(u16(bytes, entry + 4), 1);
        EXPECT_EQ(u16(bytes, entry + 6), image.bitsPerPixel);
        const quint32 length = u32(bytes, entry + 8);
        const quint32 offset = u32(bytes, entry + 12);
        // For 48 pixels at 32 bits this is 40 + 48 * 192 + 48 * 8 = 9640, so the next image is due
        // at 70 + 9640 = 9710.
        EXPECT_EQ(length, bmpBytes(image));
        ASSERT_EQ(offset, expectedOffset);
        // Makes sure the 40 header bytes lie inside the file before they are read below.
        ASSERT_LE(qsizetype(offset) + 40, bytes.size());

        // BITMAPINFOHEADER; the height counts the colour rows and the mask.
        EXPECT_EQ(u32(bytes, offset + 0), 40u);
        EXPECT_EQ(u32(bytes, offset + 4), quint32(image.size));
        EXPECT_EQ(u32(bytes, offset + 8), quint32(2 * image.size));
        EXPECT_EQ(u16(bytes, offset + 12), 1);
        EXPECT_EQ(u16(bytes, offset + 14), image.bitsPerPixel);
        EXPECT_EQ(u32(bytes, offset + 16), 0u);  // uncompressed
        expectedOffset += length;
    }
    // After the last image the sum must equal the file size, so missing or trailing bytes show up
    // here.
    EXPECT_EQ(bytes.size(), expectedOffset);
}

TEST_P(IconFileTest, IsReadByQtAsTransparentRoundAPaintedMiddle) {
    const IconCase& icon = GetParam();
    // Naming the format makes Qt use its ICO plugin, so the test also fails where that plugin is
    // not available.
    QImageReader reader(QString::fromLatin1(icon.resource), "ico");
    ASSERT_EQ(reader.imageCount(), int(icon.images.size()));
    for (const Image& expected : icon.images) {
        SCOPED_TRACE(expected.size);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(expected.size, expected.size));
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        // Samples the middle column three quarters of the way down, which is (16, 24) in a
        // 32-pixel image.
        EXPECT_EQ(image.pixelColor(expected.size / 2, expected.size * 3 / 4).alpha(), 255);
        // Moves on to the next directory entry, so that the next pass reads the next expected
        // size.
        reader.jumpToNextImage();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Icons, IconFileTest,
    testing::Values(IconCase{":/icons/globe.ico", {{48, 32}, {32, 32}, {24, 32}, {16, 32}}},
                    IconCase{":/icons/padlock.ico", {{32, 8}}}),
    [](const testing::TestParamInfo<IconCase>& info) {
        // Test names may not contain slashes or dots, so the path is reduced to "globe" or
        // "padlock".
        return QFileInfo(QString::fromLatin1(info.param.resource)).baseName().toStdString();
    });

TEST(TrayIcon, IsOneComplete256ColourIconOf2238Bytes) {
    // The sum for one 32-pixel image at 8 bits: 22 bytes of header and entry, 40 of bitmap header,
    // 1024 of palette, 1024 of pixels and 128 of mask.
    EXPECT_EQ(readAll(QStringLiteral(":/icons/padlock.ico")).size(), 2238);
}

// Channel order is easy to get wrong when writing BGR bitmaps: the globe must
// come out blue and the padlock golden.
TEST(IconColours, GlobeIsBlueAndPadlockIsGolden) {
    const QImage globe(QStringLiteral(":/icons/globe.ico"));
    ASSERT_FALSE(globe.isNull());
    const QColor sea = globe.pixelColor(globe.width() / 2, globe.height() * 3 / 4);
    // The margins allow some change of shade but still fail if red and blue are swapped.
    EXPECT_GT(sea.blue(), sea.red() + 60);

    const QImage padlock(QStringLiteral(":/icons/padlock.ico"));
    ASSERT_FALSE(padlock.isNull());
    const QColor body = padlock.pixelColor(8, 22);
    EXPECT_GT(body.red(), body.blue() + 100);
    EXPECT_GT(body.green(), body.blue() + 60);
}

TEST(DesktopIcons, EachSizeIsASquareImageWithAlpha) {
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        // These are read from a folder on disk, not from the program's resources.
        const QImage image(
            QStringLiteral(LANZHOU_TEST_ICON_DIR "/hicolor/lanzhou-%1.png").arg(size));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    }
}

}  // namespace
