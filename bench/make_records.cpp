// Writes a record file of COUNT records for the benchmarks. Value1 is a sawtooth, Value2 a
// slower one; the labels are of one of three kinds:
//   latin (default)  "Item n" padded with zero units, one byte a unit where it fits
//   japanese         "項目 n" padded with zero units, two bytes a unit
//   full             "Item n " then 語 up to all 64 units: the most a label can take
// Usage: make_records COUNT FILE [latin|japanese|full]
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/record_encoder.h"

namespace {

enum class LabelKind { Latin, Japanese, Full };

std::u16string benchLabel(LabelKind kind, long long index) {
    const std::string number = std::to_string(index);
    std::u16string label = kind == LabelKind::Japanese ? u"項目 " : u"Item ";
    label.append(number.begin(), number.end());  // digits: one unit each
    if (kind == LabelKind::Full) {
        label += u' ';
        label.resize(chartview::kLabelUnits, u'語');
    }
    return label;
}

chartview::ChartRecord benchRecord(LabelKind kind, long long index) {
    chartview::ChartRecord record;
    const std::u16string label = benchLabel(kind, index);
    std::copy(label.begin(), label.end(), record.label.begin());
    record.value1 = static_cast<double>(index % 1000) * 13.0;
    record.value2 = static_cast<double>(index % 777) * 17.0;
    return record;
}

}  // namespace

int main(int argc, char** argv) {
    const char* kindName = argc == 4 ? argv[3] : "latin";
    const LabelKind kind = std::strcmp(kindName, "japanese") == 0 ? LabelKind::Japanese
                           : std::strcmp(kindName, "full") == 0   ? LabelKind::Full
                                                                  : LabelKind::Latin;
    if ((argc != 3 && argc != 4) ||
        (kind == LabelKind::Latin && std::strcmp(kindName, "latin") != 0)) {
        std::fputs("usage: make_records COUNT FILE [latin|japanese|full]\n", stderr);
        return 64;
    }
    const long long count = std::atoll(argv[1]);
    QSaveFile file(QFile::decodeName(argv[2]));
    if (count < 0 || !file.open(QIODevice::WriteOnly)) {
        std::fputs("make_records: cannot write the file\n", stderr);
        return 73;
    }
    constexpr long long kChunk = 4096;
    QByteArray chunk(kChunk * chartview::kRecordSize, '\0');
    for (long long first = 0; first < count; first += kChunk) {
        const long long n = std::min(kChunk, count - first);
        for (long long i = 0; i < n; ++i) {
            const auto bytes = chartview::data::encodeRecord(benchRecord(kind, first + i));
            std::memcpy(chunk.data() + i * chartview::kRecordSize, bytes.data(), bytes.size());
        }
        file.write(chunk.constData(), n * chartview::kRecordSize);
    }
    return file.commit() ? 0 : 74;
}
