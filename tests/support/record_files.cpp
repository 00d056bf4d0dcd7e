/*
 * Builds binary record files for tests in the layout that record_layout describes, and writes them
 * into a temporary folder that TempFiles holds. Each record is kRecordSize bytes: the label as
 * little-endian UTF-16 units, zero-padded to kLabelUnits, and two little-endian doubles. Any byte
 * no field covers keeps extraFill.
 */
#include "support/record_files.h"

#include <QFile>
#include <QtEndian>

#include <cstring>
#include <stdexcept>

#include "input/record_layout.h"

namespace chartview::testing {

namespace {
using namespace record_layout;

void putDouble(char* at, double value) {
    quint64 bits = 0;
    // The double's bit pattern goes out unchanged, including negative zero and NaN payloads.
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, at);
}
}  // namespace

QByteArray encodeRecord(const TestRecord& record) {
    if (record.label.size() > kLabelUnits) {
        throw std::invalid_argument("label longer than 64 code units");
    }
    QByteArray bytes(kRecordSize, record.extraFill);
    for (int i = 0; i < kLabelUnits; ++i) {
        const char16_t unit = i < static_cast<int>(record.label.size()) ? record.label[i] : 0;
        qToLittleEndian(static_cast<quint16>(unit), bytes.data() + kLabelOffset + 2 * i);
    }
    putDouble(bytes.data() + kValue1Offset, record.value1);
    putDouble(bytes.data() + kValue2Offset, record.value2);
    return bytes;
}

QByteArray encodeFile(const std::vector<TestRecord>& records, int trailing) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(records.size()) * kRecordSize + trailing);
    for (const TestRecord& record : records) {
        bytes += encodeRecord(record);
    }
    // The trailing bytes, all 0x5a, follow the last whole record.
    bytes += QByteArray(trailing, '\x5a');
    return bytes;
}

TempFiles::TempFiles() {
    // A folder that cannot be made stops the test at construction rather than at its first write.
    if (!dir_.isValid()) {
        throw std::runtime_error("cannot make a temporary folder");
    }
}

std::string TempFiles::path(const QString& name) const {
    return QFile::encodeName(dir_.filePath(name)).toStdString();
}

std::string TempFiles::write(const QString& name, const QByteArray& bytes) {
    QFile file(dir_.filePath(name));
    // A short write counts as a failure as well.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write test file");
    }
    return path(name);
}

std::vector<TestRecord> numberedRecords(int count) {
    std::vector<TestRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Record i is labelled R followed by i, with values i and 2i; for example, record 3 is R3,
        // 3.0, 6.0.
        std::u16string label = u"R" + QString::number(i).toStdU16String();
        records.push_back({label, static_cast<double>(i), 2.0 * i});
    }
    return records;
}

}  // namespace chartview::testing
