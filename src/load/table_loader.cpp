/*
 * Turns a data file's path into a filled ChartTable or a ProcessFailure, in three ordered steps:
 * take the file length, size the table against the memory budget, then stream the records into it.
 * sizeTable decides from the length alone, before any read, whether a table can exist and fit.
 * loadChartTable then gives readRecords a callback that places each packed block into that same
 * table. Memory running out is caught on its own at the table's allocation and during reading,
 * each with its own message.
 */
#include "load/table_loader.h"

#include <new>
#include <optional>

#include "input/record_reader.h"
#include "load/memory_budget.h"
#include "translation/user_language.h"

namespace chartview {

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

ProcessFailure failure(ExitStatus status, const std::string& path, const std::string& reason) {
    return {status, path + ": " + reason};
}

QString mebibytes(double bytes) {
    // Rounds to the nearest whole MiB: 1572864 bytes (1.5 MiB) gives 2, and 1.4 MiB gives 1.
    return QStringLiteral("%1 MiB").arg(static_cast<long long>(bytes / kMiB + 0.5));
}

std::string neededText(double needed) {
    return translate("TableLoader", "too large for memory (its chart needs %1)")
        .arg(mebibytes(needed))
        .toStdString();
}

// Sizes the table for the file's length, or says why no table can be made.
std::variant<ChartTable, ProcessFailure> sizeTable(ChartLib::ChartType chartType,
                                                   const std::string& path, std::int64_t length) {
    // The length gives a fractional last index, which ChartTable rounds; a negative result means
    // not even one record fits.
    const std::int64_t n = ChartTable::lastIndexFor(lastIndexFor(length));
    if (n < 0) {
        return failure(
            ExitStatus::DataError, path,
            translate("TableLoader", "too short for a chart (%1 bytes; at least 200 needed)")
                .arg(length)
                .toStdString());
    }
    const double needed = static_cast<double>(ChartTable::bytesFor(chartType, n));
    const std::optional<std::uint64_t> available = availableMemoryBytes();
    // The 32-bit index limit is checked whatever the memory. The memory check applies only when
    // some bound could be read; otherwise the allocation itself decides.
    if (n > ChartTable::maxLastIndex(chartType) ||
        (available && needed > static_cast<double>(*available))) {
        return failure(ExitStatus::DataError, path,
                       available
                           ? translate("TableLoader",
                                       "too large for memory (its chart needs %1, %2 available)")
                                 .arg(mebibytes(needed), mebibytes(static_cast<double>(*available)))
                                 .toStdString()
                           : neededText(needed));
    }
    // Passing the checks above does not promise the allocation, so a refusal here is reported too,
    // without an available figure.
    try {
        return ChartTable(chartType, n);
    } catch (const std::bad_alloc&) {
        return failure(ExitStatus::DataError, path, neededText(needed));
    }
}

}  // namespace

std::variant<ChartTable, ProcessFailure> loadChartTable(const std::string& path,
                                                        ChartLib::ChartType chartType,
                                                        const ThreadStarter& start) {
    const auto length = takeFileLength(path);
    if (const auto* lengthFailure = std::get_if<LengthFailure>(&length)) {
        return failure(ExitStatus::NoInput, path, lengthFailure->reason);
    }
    const std::int64_t fileLength = std::get<std::int64_t>(length);
    auto sized = sizeTable(chartType, path, fileLength);
    auto* table = std::get_if<ChartTable>(&sized);
    if (table == nullptr) {
        // Returns the failure variant unchanged.
        return sized;
    }
    try {
        // Any failure while the file is open (open, read, short read, close) ends the run with
        // an I/O status and no message.
        const bool read = readRecords(
            path, recordCountFor(fileLength),
            [table](std::int64_t first, std::span<const std::byte> packed) {
                // The callback holds a pointer into `sized`, which lives until the read has
                // finished.
                table->placePacked(first, packed);
            },
            start, ChartTable::packRecords);
        if (!read) {
            return ProcessFailure{ExitStatus::IoError, {}};
        }
    } catch (const std::bad_alloc&) {
        // The reading's own buffers, taken once the table has its memory.
        return failure(ExitStatus::DataError, path,
                       translate("TableLoader", "too large for memory (ran out while reading it)")
                           .toStdString());
    }
    // `sized` now holds the filled table, which goes to the caller.
    return sized;
}

}  // namespace chartview
