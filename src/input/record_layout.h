#pragma once

#include <cstddef>

// Where each field of a data-file record lies: the one definition that the reader, the
// record encoder and the test fixtures share. All numbers are little-endian.
namespace chartview {

inline constexpr int kRecordSize = 400;
inline constexpr int kLabelUnits = 64;  // UTF-16 code units

namespace record_layout {

inline constexpr std::size_t kLabelOffset = 0;
inline constexpr std::size_t kLabelBytes = 2 * kLabelUnits;
inline constexpr std::size_t kExtra1Offset = kLabelOffset + kLabelBytes;  // read and ignored
inline constexpr std::size_t kExtraBytes = 128;
inline constexpr std::size_t kValue1Offset = kExtra1Offset + kExtraBytes;
inline constexpr std::size_t kValueBytes = 8;                              // an IEEE-754 double
inline constexpr std::size_t kExtra2Offset = kValue1Offset + kValueBytes;  // read and ignored
inline constexpr std::size_t kValue2Offset = kExtra2Offset + kExtraBytes;

static_assert(kExtra1Offset == 128 && kValue1Offset == 256 && kExtra2Offset == 264 &&
              kValue2Offset == 392);
static_assert(kValue2Offset + kValueBytes == kRecordSize, "the fields fill the record exactly");

}  // namespace record_layout

}  // namespace chartview
