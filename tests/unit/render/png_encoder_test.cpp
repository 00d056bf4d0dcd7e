/*
 * Checks encodePng, which turns an image into PNG bytes in pieces, with a given number of threads.
 * The test joins the pieces and takes the PNG apart chunk by chunk, checking each CRC, the header,
 * the density and the chunk sizes. It then inflates the joined image data with its checksum,
 * rebuilds the pixels by hand, and finally reads the file back with Qt.
 */
#include <QImage>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "render/png_encoder.h"

namespace chartview {
namespace {

// A PNG taken apart by hand, so that every chunk's CRC and the zlib stream's own check are
// proven, which a lenient decoder might not insist on.
struct PngParts {
    // Chunk types in file order.
    std::vector<std::string> types;
    std::vector<quint32> idatLengths;
    QByteArray header;
    QByteArray density;
    QByteArray rows;  // the inflated stream: filter byte and RGB of each row
    // Empty unless taking the PNG apart failed, and then it names the first problem.
    std::string fault;
};

PngParts takeApart(const QByteArray& png) {
    PngParts parts;
    if (!png.startsWith("\x89PNG\r\n\x1a\n")) {
        parts.fault = "no signature";
        return parts;
    }
    QByteArray stream;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, 12 bytes plus the
    // data; the loop stops when fewer than 12 bytes remain.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray typeAndData = png.mid(at + 4, 4 + length);
        const quint32 crc = qFromBigEndian<quint32>(png.constData() + at + 8 + length);
        const auto* bytes = reinterpret_cast<const Bytef*>(typeAndData.constData());
        // The CRC covers the type and the data, but not the length.
        if (crc32(0, bytes, typeAndData.size()) != crc) {
            parts.fault = "bad CRC in chunk " + std::to_string(parts.types.size());
            return parts;
        }
        const std::string type = typeAndData.first(4).toStdString();
        const QByteArray data = typeAndData.sliced(4);
        parts.types.push_back(type);
        if (type == "IHDR") {
            parts.header = data;
        } else if (type == "pHYs") {
            parts.density = data;
        } else if (type == "IDAT") {
            // The image data may span several IDAT chunks; only their joined data forms one zlib
            // stream.
            stream += data;
            parts.idatLengths.push_back(length);
        }
        at += 12 + length;
    }
    // 64 MiB is ample for the largest case: 1400 pixels give 1 + 3 × 1400 = 4201 bytes a row,
    // about 2.5 MB for 600 rows.
    parts.rows.resize(64 << 20);
    uLongf size = parts.rows.size();
    // uncompress also checks the stream's Adler-32 checksum and fails if it is wrong.
    if (uncompress(reinterpret_cast<Bytef*>(parts.rows.data()), &size,
                   reinterpret_cast<const Bytef*>(stream.constData()), stream.size()) != Z_OK) {
        parts.fault = "the zlib stream does not inflate with its checksum";
    }
    // Shrinks the buffer to the inflated size that uncompress wrote back.
    parts.rows.resize(size);
    return parts;
}

// The picture the rows hold, each row unfiltered by its own filter type: none (0) or up (2).
// Another type, or too few bytes, gives a null image.
QImage picture(const QByteArray& rows, int width, int height) {
    // A filter byte, then three bytes per pixel: a width of 7 gives 22 bytes a row.
    const qsizetype rowBytes = 1 + 3 * qsizetype(width);
    if (rows.size() != rowBytes * height) {
        return {};
    }
    QImage image(width, height, QImage::Format_RGB32);
    // The row above the first one counts as all zeros for the up filter.
    QByteArray above(rowBytes - 1, '\0');
    for (int y = 0; y < height; ++y) {
        const char filter = rows[y * rowBytes];
        QByteArray rgb = rows.mid(y * rowBytes + 1, rowBytes - 1);
        if (filter == 2) {
            for (qsizetype i = 0; i < rgb.size(); ++i) {
                // Up filter: each byte adds the byte above it, wrapping at 256 through the char
                // cast.
                rgb[i] = char(rgb[i] + above[i]);
            }
        } else if (filter != 0) {
            return {};
        }
        for (int x = 0; x < width; ++x) {
            const auto* pixel = reinterpret_cast<const uchar*>(rgb.constData() + 3 * x);
            image.setPixel(x, y, qRgb(pixel[0], pixel[1], pixel[2]));
        }
        above = rgb;
    }
    return image;
}

// Noise in the left half (compresses not at all), flat colour and stripes in the right.
QImage testPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // Seeded from the size, so each case gets the same picture on every run.
    QRandomGenerator random(width * 7919 + height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Alpha is forced to 255, as Format_RGB32 expects; on the right, every 8 rows start
            // with 2 black ones.
            row[x] = x < width / 2 ? (random.generate() | 0xff000000u)
                                   : (y % 8 < 2 ? qRgb(0, 0, 0) : qRgb(40, 200, 90));
        }
    }
    return image;
}

TEST(PngEncoder, WritesEveryPixelAsRgbInChunksAndAStreamWhoseChecksumsHold) {
    struct Case {
        const char* name;
        int width;
        int height;
        int threads;
    };
    const Case cases[] = {
        {"one pixel", 1, 1, 1},
        {"odd width, three strips", 7, 200, 3},
        {"too few rows for more than one strip", 5, 127, 8},
        {"a chart's size, two strips", 779, 530, 2},
        // Over 1 MiB deflated in one strip: the data goes into several chunks.
        {"a noisy picture in one strip", 1400, 600, 1},
        {"more strips than threads of most machines", 300, 1000, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = testPicture(c.width, c.height);
        // 3780 and 7560 dots per metre are 0x0ec4 and 0x1d88, which the pHYs check below expects,
        // followed by unit 1, the metre.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(7560);
        QByteArray png;
        for (const QByteArray& piece : encodePng(image, c.threads)) {
            png += piece;
        }
        const PngParts parts = takeApart(png);
        ASSERT_EQ(parts.fault, "");
        EXPECT_EQ(parts.types.front(), "IHDR");
        EXPECT_EQ(parts.types.back(), "IEND");
        for (const quint32 length : parts.idatLengths) {
            EXPECT_GT(length, 0u);
            // No IDAT chunk is empty or over 1 MiB, so the noisy one-strip case must spread its
            // data over several chunks.
            EXPECT_LE(length, 1u << 20);
        }
        // IHDR holds the width and the height as 4 big-endian bytes each, then bit depth 8, colour
        // type 2 (RGB), and zero for compression, filter and interlace.
        EXPECT_EQ(parts.header.toHex(),
                  QByteArray::number(c.width, 16).rightJustified(8, '0') +
                      QByteArray::number(c.height, 16).rightJustified(8, '0') + "0802000000");
        EXPECT_EQ(parts.density.toHex(), "00000ec400001d8801");
        // The rebuilt pixels must equal the source exactly, since PNG loses nothing.
        EXPECT_EQ(picture(parts.rows, c.width, c.height), image);

        // Qt's own decoder must agree with the pixels and keep the vertical density.
        const QImage read = QImage::fromData(png, "png");
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), image);
        EXPECT_EQ(read.dotsPerMeterY(), 7560);
    }
}

}  // namespace
}  // namespace chartview
