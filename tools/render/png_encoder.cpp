#include "render/png_encoder.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <new>
#include <vector>

namespace chartview {

namespace {

// Fewer rows than this are not worth a thread of their own.
constexpr int kMinStripRows = 64;
// zlib's output is taken this many bytes at a time.
constexpr int kOutputStep = 64 * 1024;
constexpr qsizetype kMaxIdatBytes = 1 << 20;
// Length, type and CRC around a chunk's data.
constexpr qsizetype kChunkFrame = 12;
constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
// Opens a zlib stream: deflate with a 32 KiB window, made at the fastest level.
constexpr char kZlibHeader[] = "\x78\x01";

// Rows [firstRow, endRow) deflated on their own; the last strip ends the stream, the others
// end on a byte boundary, so that the strips joined in order are one deflate stream.
struct Strip {
    int firstRow = 0;
    int endRow = 0;
    bool last = false;
    QByteArray deflated;
    uLong adler = adler32(0, nullptr, 0);  // of the strip's rows as the stream holds them
    bool outOfMemory = false;
};

qsizetype rowBytes(const QImage& image) {
    return 1 + 3 * qsizetype(image.width());
}

// Red, green and blue of each pixel of row `y`.
void packRgb(const QImage& image, int y, unsigned char* rgb) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // Read once: QImage::width() is a call into Qt, which the loop would make for every pixel.
    const int width = image.width();
    for (int x = 0; x < width; ++x) {
        rgb[3 * x] = static_cast<unsigned char>(qRed(pixels[x]));
        rgb[3 * x + 1] = static_cast<unsigned char>(qGreen(pixels[x]));
        rgb[3 * x + 2] = static_cast<unsigned char>(qBlue(pixels[x]));
    }
}

// A row as the stream holds it, with filter type 2 ("up"): each byte less the one above it.
// Most rows of a chart repeat much of the row above, which leaves runs of zeros.
void filterUp(const std::vector<unsigned char>& rgb, const std::vector<unsigned char>& above,
              std::vector<unsigned char>& row) {
    row[0] = 2;
    for (size_t i = 0; i < rgb.size(); ++i) {
        row[1 + i] = static_cast<unsigned char>(rgb[i] - above[i]);
    }
}

void deflateRows(const QImage& image, Strip& strip) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::bad_alloc();  // the arguments are valid, so only memory can be missing
    }
    const auto end = qScopeGuard([&stream] { deflateEnd(&stream); });
    // Above the image's first row the filter sees zeros.
    std::vector<unsigned char> above(rowBytes(image) - 1, 0);
    std::vector<unsigned char> rgb(above.size());
    std::vector<unsigned char> row(rowBytes(image));
    std::vector<unsigned char> output(kOutputStep);
    if (strip.firstRow > 0) {
        packRgb(image, strip.firstRow - 1, above.data());
    }
    for (int y = strip.firstRow; y < strip.endRow; ++y) {
        packRgb(image, y, rgb.data());
        filterUp(rgb, above, row);
        std::swap(rgb, above);
        strip.adler = adler32(strip.adler, row.data(), row.size());
        stream.next_in = row.data();
        stream.avail_in = row.size();
        const int flush = y + 1 < strip.endRow ? Z_NO_FLUSH : strip.last ? Z_FINISH : Z_SYNC_FLUSH;
        do {
            stream.next_out = output.data();
            stream.avail_out = kOutputStep;
            deflate(&stream, flush);
            strip.deflated.append(reinterpret_cast<const char*>(output.data()),
                                  kOutputStep - stream.avail_out);
        } while (stream.avail_out == 0);
    }
}

// Runs on a pool thread, where an exception would end the process.
void deflateStrip(const QImage& image, Strip& strip) noexcept {
    try {
        deflateRows(image, strip);
    } catch (const std::bad_alloc&) {
        strip.outOfMemory = true;
    }
}

std::vector<Strip> stripsOf(int height, int threads) {
    const int count = std::clamp(height / kMinStripRows, 1, std::max(1, threads));
    std::vector<Strip> strips(count);
    for (int i = 0; i < count; ++i) {
        strips[i].firstRow = static_cast<int>(qint64(height) * i / count);
        strips[i].endRow = static_cast<int>(qint64(height) * (i + 1) / count);
        strips[i].last = i + 1 == count;
    }
    strips.front().deflated.append(kZlibHeader, 2);
    return strips;
}

// The Adler-32 of every row, which closes the zlib stream.
uLong adlerOfAll(const std::vector<Strip>& strips, qsizetype bytesPerRow) {
    uLong adler = strips.front().adler;
    for (size_t i = 1; i < strips.size(); ++i) {
        const qsizetype bytes = bytesPerRow * (strips[i].endRow - strips[i].firstRow);
        adler = adler32_combine(adler, strips[i].adler, bytes);
    }
    return adler;
}

void appendBigEndian(QByteArray& bytes, quint32 value) {
    char data[4];
    qToBigEndian(value, data);
    bytes.append(data, 4);
}

void appendChunk(QByteArray& png, const char* type, QByteArrayView data) {
    appendBigEndian(png, static_cast<quint32>(data.size()));
    const qsizetype typeAt = png.size();
    png.append(type, 4);
    png.append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(png.constData() + typeAt);
    appendBigEndian(png, crc32(0, checked, static_cast<uInt>(png.size() - typeAt)));
}

QByteArray headerData(const QImage& image) {
    QByteArray data;
    appendBigEndian(data, static_cast<quint32>(image.width()));
    appendBigEndian(data, static_cast<quint32>(image.height()));
    // 8 bits a sample, RGB, deflate, adaptive filtering (each row names its own), no interlace.
    data.append("\x08\x02\x00\x00\x00", 5);
    return data;
}

QByteArray densityData(const QImage& image) {
    QByteArray data;
    appendBigEndian(data, static_cast<quint32>(image.dotsPerMeterX()));
    appendBigEndian(data, static_cast<quint32>(image.dotsPerMeterY()));
    data.append('\x01');  // the unit is the metre
    return data;
}

qsizetype idatBytes(const std::vector<Strip>& strips) {
    qsizetype bytes = 0;
    for (const Strip& strip : strips) {
        const qsizetype chunks = (strip.deflated.size() + kMaxIdatBytes - 1) / kMaxIdatBytes;
        bytes += strip.deflated.size() + chunks * kChunkFrame;
    }
    return bytes;
}

// The file around the joined strips, each strip's data in chunks of at most 1 MiB.
QByteArray pngFile(const QImage& image, std::vector<Strip>& strips) {
    const QByteArray header = headerData(image);
    const bool hasDensity = image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0;
    const QByteArray density = hasDensity ? densityData(image) : QByteArray();
    QByteArray png;
    // The signature, then IHDR, pHYs and IEND around the data.
    png.reserve(8 + 3 * kChunkFrame + header.size() + density.size() + idatBytes(strips));
    png.append(kSignature, 8);
    appendChunk(png, "IHDR", header);
    if (hasDensity) {
        appendChunk(png, "pHYs", density);
    }
    for (Strip& strip : strips) {
        const QByteArrayView data(strip.deflated);
        for (qsizetype at = 0; at < data.size(); at += kMaxIdatBytes) {
            appendChunk(png, "IDAT", data.sliced(at, std::min(kMaxIdatBytes, data.size() - at)));
        }
        strip.deflated = QByteArray();
    }
    appendChunk(png, "IEND", {});
    return png;
}

// Strips after the first on the pool, the first on this thread; returns when all are done,
// also when starting one throws.
void deflateStrips(const QImage& image, std::vector<Strip>& strips) {
    QSemaphore finished;
    int started = 0;
    const auto waitForStarted = qScopeGuard([&] { finished.acquire(started); });
    for (size_t i = 1; i < strips.size(); ++i) {
        QThreadPool::globalInstance()->start([&image, &strip = strips[i], &finished] {
            deflateStrip(image, strip);
            finished.release();
        });
        ++started;
    }
    deflateStrip(image, strips.front());
}

}  // namespace

QByteArray encodePng(const QImage& image, int threads) {
    std::vector<Strip> strips = stripsOf(image.height(), threads);
    deflateStrips(image, strips);
    if (std::ranges::any_of(strips, &Strip::outOfMemory)) {
        throw std::bad_alloc();
    }
    appendBigEndian(strips.back().deflated,
                    static_cast<quint32>(adlerOfAll(strips, rowBytes(image))));
    return pngFile(image, strips);
}

}  // namespace chartview
