#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace chartview {

// `image` (opaque, Format_RGB32, not null) as a PNG: 8-bit RGB, its dots per metre kept,
// each row stored less the row above and deflated at zlib's fastest level, in up to `threads`
// strips at once (the first on the calling thread, the others on Qt's global pool) joined
// into the one stream a PNG holds. A chart compresses about as well so as with a filter chosen
// row by row, at a third of the time. Returns the file in pieces, to be written one after
// another: the strips' chunks are never copied into one buffer. Throws std::bad_alloc when
// memory runs out.
std::vector<QByteArray> encodePng(const QImage& image, int threads);

}  // namespace chartview
