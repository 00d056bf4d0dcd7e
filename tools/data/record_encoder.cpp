/*
 * Lays a ChartRecord out as its file bytes: each label unit as a little-endian 16-bit value, and
 * each double's IEEE bit pattern as a little-endian 64-bit value, so NaN payloads survive.
 */
#include "data/record_encoder.h"

#include <QtEndian>

#include <bit>
#include <cstdint>

namespace chartview::data {

using namespace record_layout;

std::array<std::byte, kRecordSize> encodeRecord(const ChartRecord& record) {
    // Value-initialized, so every byte not written below, the unused blocks included, stays zero.
    std::array<std::byte, kRecordSize> bytes{};
    for (int i = 0; i < kLabelUnits; ++i) {
        qToLittleEndian(static_cast<quint16>(record.label[i]), bytes.data() + kLabelOffset + 2 * i);
    }
    qToLittleEndian(std::bit_cast<quint64>(record.value1), bytes.data() + kValue1Offset);
    qToLittleEndian(std::bit_cast<quint64>(record.value2), bytes.data() + kValue2Offset);
    return bytes;
}

}  // namespace chartview::data
