/*
 * Runs pack. packCsv reads the whole CSV into memory, opens the output, and lets writeRecords turn
 * each row into a record and write its bytes, skipping the first row when skipsFirstRow says so.
 * It commits the output only after that. The input is read before the output is opened, so an
 * unreadable input never touches the output path, and any failure after opening returns without a
 * commit. Each failure becomes a CommandOutcome whose status picks the exit code and whose message
 * names the path as given, or standard input or output for "-".
 */
#include "data/pack_command.h"

#include "data/csv_reader.h"
#include "data/record_encoder.h"
#include "data/record_row.h"
#include "shared_io/output_file.h"
#include "translation/user_language.h"

#include <QFile>

#include <optional>
#include <string_view>
#include <variant>

namespace chartview::data {

namespace {

// The name of a path in error lines: "-" is a standard stream.
std::string inputName(const std::string& path) {
    return path == kStandardStream ? translate("chartview-data", "standard input").toStdString()
                                   : path;
}
std::string outputName(const std::string& path) {
    return path == kStandardStream ? translate("chartview-data", "standard output").toStdString()
                                   : path;
}

// Used only for input, so the name comes from inputName.
CommandOutcome fileFailure(ExitStatus status, const std::string& path, const QFileDevice& file) {
    return {status, inputName(path) + ": " + file.errorString().toStdString()};
}

CommandOutcome outputFailure(const std::string& path, const io::OutputFailure& failure) {
    // An empty message, so finish prints nothing for this outcome.
    if (failure.readerGone) {
        return {ExitStatus::OutputClosed, {}};
    }
    // Failing while writing means the output was already open, an I/O error; failing at any other
    // stage means it could not be created.
    const bool opened = failure.stage == io::OutputFailure::Stage::Write;
    return {opened ? ExitStatus::IoError : ExitStatus::CantCreate,
            outputName(path) + ": " + failure.reason};
}

CommandOutcome rowFailure(const std::string& csvPath, std::int64_t line,
                          const std::string& message) {
    return {ExitStatus::DataError,
            inputName(csvPath) + ":" + std::to_string(line) + ": " + message};
}

std::variant<QByteArray, CommandOutcome> readWholeFile(const std::string& path) {
    QFile file;
    if (path == kStandardStream) {
        // Read to its end however it arrives: from a pipe, a terminal or a file.
        file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(QFile::decodeName(path.c_str()));
        file.open(QIODevice::ReadOnly);
    }
    // A path that is missing or cannot be opened stops here with NoInput, before anything is read.
    if (!file.isOpen()) {
        return fileFailure(ExitStatus::NoInput, path, file);
    }
    QByteArray bytes = file.readAll();
    // A read error partway through also counts as NoInput, so part of an input is never packed.
    if (file.error() != QFileDevice::NoError) {
        return fileFailure(ExitStatus::NoInput, path, file);
    }
    return bytes;
}

// Whether the first row `fields` is left out of the records.
bool skipsFirstRow(HeaderRule header, const std::vector<std::string>& fields) {
    switch (header) {
        case HeaderRule::Detect:
            return looksLikeHeader(fields);
        case HeaderRule::Skip:
            return true;
        case HeaderRule::Keep:
            return false;
    }
    // Reached only for a value outside the three named rules, which then keeps the row.
    return false;
}

// Writes the record of every row to `out`; the first bad row ends the writing.
std::optional<CommandOutcome> writeRecords(CsvReader& reader, HeaderRule header,
                                           const std::string& csvPath, const std::string& outPath,
                                           io::OutputFile& out) {
    // first is true only for the first reader step; a CsvError on that step is still an error and
    // is never taken for a header.
    for (bool first = true;; first = false) {
        auto step = reader.next();
        if (std::holds_alternative<CsvEnd>(step)) {
            return std::nullopt;
        }
        if (const auto* error = std::get_if<CsvError>(&step)) {
            return rowFailure(csvPath, error->line, error->message);
        }
        const CsvRow& row = std::get<CsvRow>(step);
        if (first && skipsFirstRow(header, row.fields)) {
            continue;
        }
        const auto record = recordFromFields(row.fields);
        if (const auto* error = std::get_if<RowError>(&record)) {
            return rowFailure(csvPath, row.line, error->message);
        }
        const auto bytes = encodeRecord(std::get<ChartRecord>(record));
        // The record bytes are viewed as chars only to fit write's string_view parameter.
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (const auto failure = out.write(text)) {
            return outputFailure(outPath, *failure);
        }
    }
}

}  // namespace

CommandOutcome packCsv(const std::string& csvPath, const std::string& outPath, HeaderRule header) {
    auto input = readWholeFile(csvPath);
    if (auto* failure = std::get_if<CommandOutcome>(&input)) {
        return std::move(*failure);
    }
    const QByteArray& csv = std::get<QByteArray>(input);
    io::OutputFile out;
    if (const auto failure = out.open(outPath)) {
        return outputFailure(outPath, *failure);
    }
    // The view points into csv, which lives until packCsv returns and so outlasts reader.
    CsvReader reader(std::string_view(csv.constData(), static_cast<std::size_t>(csv.size())));
    if (auto failure = writeRecords(reader, header, csvPath, outPath, out)) {
        return std::move(*failure);
    }
    // Reached only after the reader's end with every row written; every earlier return leaves the
    // output uncommitted.
    if (const auto failure = out.commit()) {
        return outputFailure(outPath, *failure);
    }
    return {};
}

}  // namespace chartview::data
