#include "render/png_encoder.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QtEndian>

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

namespace chartview {

namespace {

// Fewer rows than this are not worth a thread of their own.
constexpr int kMinStripRows = 64;
constexpr qsizetype kMaxIdatBytes = 1 << 20;
// Length and type before a chunk's data, CRC after it.
constexpr qsizetype kChunkHead = 8;
constexpr qsizetype kChunkTail = 4;
constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
// Opens a zlib stream: deflate with a 32 KiB window, made at a fast level.
constexpr char kZlibHeader[] = "\x78\x01";

// The CRC that closes a chunk: of its type and the `dataBytes` of data after it.
quint32 chunkCrc(const char* typeAndData, qsizetype dataBytes) {
    const auto* bytes = reinterpret_cast<const Bytef*>(typeAndData);
    return static_cast<quint32>(crc32(0, bytes, static_cast<uInt>(4 + dataBytes)));
}

// A strip's IDAT chunks, written in place as deflate fills them, so that no deflated byte
// is copied on its way to the file: each fresh page of memory costs time.
class ChunkWriter {
public:
    // Room for about `expectedBytes` of data; more is made when they run out.
    explicit ChunkWriter(qsizetype expectedBytes)
        : bytes_(expectedBytes + (expectedBytes / kMaxIdatBytes + 2) * (kChunkHead + kChunkTail),
                 Qt::Uninitialized) {
        open();
    }

    void append(QByteArrayView data) {
        makeRoom(data.size());
        std::copy(data.begin(), data.end(), bytes_.begin() + end_);
        end_ += data.size();
    }

    // Where deflate may write next, and how much: never past the current chunk's limit.
    Bytef* next() { return reinterpret_cast<Bytef*>(bytes_.data() + end_); }
    uInt room() {
        if (end_ - chunkAt_ - kChunkHead == kMaxIdatBytes) {
            close();
            open();
        }
        makeRoom(1);
        const qsizetype inChunk = kMaxIdatBytes - (end_ - chunkAt_ - kChunkHead);
        return static_cast<uInt>(std::min(inChunk, bytes_.size() - kChunkTail - end_));
    }
    void wrote(const Bytef* next) { end_ = reinterpret_cast<const char*>(next) - bytes_.data(); }

    // The chunks, the last one closed (an empty one left out).
    QByteArray finish() {
        if (end_ == chunkAt_ + kChunkHead) {
            end_ = chunkAt_;
        } else {
            close();
        }
        bytes_.truncate(end_);
        return std::move(bytes_);
    }

private:
    void open() {
        chunkAt_ = end_;
        makeRoom(kChunkHead);
        std::copy_n("IDAT", 4, bytes_.begin() + end_ + 4);
        end_ += kChunkHead;
    }

    void close() {
        const qsizetype length = end_ - chunkAt_ - kChunkHead;
        qToBigEndian(static_cast<quint32>(length), bytes_.data() + chunkAt_);
        qToBigEndian(chunkCrc(bytes_.constData() + chunkAt_ + 4, length), bytes_.data() + end_);
        end_ += kChunkTail;
    }

    // Keeps room for `bytes` and the chunk's CRC; growing is rare (data that hardly
    // compresses).
    void makeRoom(qsizetype bytes) {
        const qsizetype needed = end_ + bytes + kChunkTail;
        if (needed > bytes_.size()) {
            bytes_.resize(std::max(needed, bytes_.size() * 2));
        }
    }

    QByteArray bytes_;
    qsizetype end_ = 0;
    qsizetype chunkAt_ = 0;
};

// Where a row stands in its strip: within it, last of a strip after which more follow, or last
// of the picture.
enum class RowEnd { None, StripEnd, StreamEnd };

// Rows [firstRow, endRow) deflated on their own; the last strip ends the stream, the others
// end on a byte boundary, so that the strips joined in order are one deflate stream.
struct Strip {
    int firstRow = 0;
    int endRow = 0;
    bool last = false;
    QByteArray chunks;                     // complete IDAT chunks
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

// Room taken at first: a chart deflates to a small share of its bytes, a pie of many hatched
// slivers to about a sixth. Pages never written cost nothing, but the cap keeps a huge
// picture's claim on address space small; the chunks make more room if they must.
qsizetype expectedDeflatedBytes(const QImage& image, const Strip& strip) {
    constexpr qsizetype kMaxExpected = 16 << 20;
    return std::min(rowBytes(image) * (strip.endRow - strip.firstRow) / 4 + 64, kMaxExpected);
}

// A deflate stream at ISA-L's fastest level that keeps a history: about twice as fast as zlib's
// fastest, three times on a pie's slivers (which match like noise), for files of about the
// same size; and, as strips need, it can end one on a byte boundary with the stream open.
class Deflater {
public:
    // Throws std::bad_alloc.
    Deflater() : stream_(std::make_unique<isal_zstream>()), levelBuffer_(ISAL_DEF_LVL1_SMALL) {
        isal_deflate_init(stream_.get());
        stream_->level = 1;
        stream_->level_buf = levelBuffer_.data();
        stream_->level_buf_size = static_cast<std::uint32_t>(levelBuffer_.size());
    }

    // Deflates `row` into `chunks`; a row that ends a strip ends it on a byte boundary with
    // the stream left open (a sync flush), one that ends the picture closes the stream.
    void deflate(std::span<unsigned char> row, ChunkWriter& chunks, RowEnd end) {
        stream_->next_in = row.data();
        stream_->avail_in = static_cast<std::uint32_t>(row.size());
        stream_->flush = end == RowEnd::StripEnd ? SYNC_FLUSH : NO_FLUSH;
        stream_->end_of_stream = end == RowEnd::StreamEnd;
        do {
            stream_->avail_out = chunks.room();
            stream_->next_out = chunks.next();
            // Only arguments made here could be refused, and they are valid.
            isal_deflate(stream_.get());
            chunks.wrote(stream_->next_out);
        } while (stream_->avail_out == 0);
    }

private:
    std::unique_ptr<isal_zstream> stream_;  // 80 KiB: too large for a pool thread's stack
    std::vector<std::uint8_t> levelBuffer_;
};

void deflateRows(const QImage& image, Strip& strip) {
    Deflater deflater;
    ChunkWriter chunks(expectedDeflatedBytes(image, strip));
    if (strip.firstRow == 0) {
        chunks.append(kZlibHeader);
    }
    // Above the image's first row the filter sees zeros.
    std::vector<unsigned char> above(rowBytes(image) - 1, 0);
    std::vector<unsigned char> rgb(above.size());
    std::vector<unsigned char> row(rowBytes(image));
    if (strip.firstRow > 0) {
        packRgb(image, strip.firstRow - 1, above.data());
    }
    for (int y = strip.firstRow; y < strip.endRow; ++y) {
        packRgb(image, y, rgb.data());
        filterUp(rgb, above, row);
        std::swap(rgb, above);
        strip.adler = adler32(strip.adler, row.data(), row.size());
        const RowEnd end = y + 1 < strip.endRow ? RowEnd::None
                           : strip.last         ? RowEnd::StreamEnd
                                                : RowEnd::StripEnd;
        deflater.deflate(row, chunks, end);
    }
    strip.chunks = chunks.finish();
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
    appendBigEndian(png, chunkCrc(png.constData() + typeAt, data.size()));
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

// The signature and the chunks before the data.
QByteArray fileHead(const QImage& image) {
    QByteArray head(kSignature, 8);
    appendChunk(head, "IHDR", headerData(image));
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        appendChunk(head, "pHYs", densityData(image));
    }
    return head;
}

// The Adler-32 that closes the stream, in a chunk of its own since it is known only when
// every strip is done, and the closing chunk.
QByteArray fileTail(const std::vector<Strip>& strips, qsizetype bytesPerRow) {
    QByteArray adler;
    appendBigEndian(adler, static_cast<quint32>(adlerOfAll(strips, bytesPerRow)));
    QByteArray tail;
    appendChunk(tail, "IDAT", adler);
    appendChunk(tail, "IEND", {});
    return tail;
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

std::vector<QByteArray> encodePng(const QImage& image, int threads) {
    std::vector<Strip> strips = stripsOf(image.height(), threads);
    deflateStrips(image, strips);
    if (std::ranges::any_of(strips, &Strip::outOfMemory)) {
        throw std::bad_alloc();
    }
    std::vector<QByteArray> pieces{fileHead(image)};
    for (Strip& strip : strips) {
        pieces.push_back(std::move(strip.chunks));
    }
    pieces.push_back(fileTail(strips, rowBytes(image)));
    return pieces;
}

}  // namespace chartview
