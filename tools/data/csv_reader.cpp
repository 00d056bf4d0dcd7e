/*
 * A pull parser for comma-separated text: each next() call reads one row from a string_view and
 * returns the row with the line it started on, an end marker or an error. consume() runs a
 * four-state machine per character (field start, unquoted, quoted, a quote seen inside quotes),
 * while consumeOutsideQuotes handles commas and line ends and endOfLine handles CRLF. After an
 * error the position jumps to the end, so every later call returns CsvEnd.
 */
#include "data/csv_reader.h"

#include "translation/user_language.h"

#include <utility>

namespace chartview::data {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

CsvReader::CsvReader(std::string_view text) : text_(text) {
    // A leading UTF-8 byte order mark is skipped once, so it never becomes part of the first
    // field.
    if (text_.starts_with(kByteOrderMark)) {
        at_ = kByteOrderMark.size();
    }
}

std::variant<CsvRow, CsvEnd, CsvError> CsvReader::next() {
    // The row takes line_ as it stands before its first character, so a row whose quoted field
    // spans several lines is named by its first line.
    row_ = CsvRow{line_, {}};
    field_.clear();
    state_ = State::FieldStart;
    while (at_ < text_.size()) {
        switch (consume(text_[at_++])) {
            case Step::Continue:
                break;
            case Step::RowDone:
                return std::move(row_);
            case Step::Failed:
                return fail(std::move(failure_));
        }
    }
    return finishAtEnd();
}

CsvReader::Step CsvReader::consume(char c) {
    if (c == '\n') {
        ++line_;  // inside quotes too: errors name lines as an editor shows them
    }
    switch (state_) {
        case State::Quoted:
            if (c == '"') {
                state_ = State::QuoteInQuoted;
            } else {
                field_ += c;
            }
            return Step::Continue;
        case State::QuoteInQuoted:
            // Two quotes in a row inside a quoted field stand for one quote: "a""b" yields a"b.
            if (c == '"') {
                field_ += '"';
                state_ = State::Quoted;
                return Step::Continue;
            }
            // After a closing quote only a comma or a line end may follow; e.g. "ab"c fails here.
            if (c != ',' && c != '\n' && c != '\r') {
                failure_ = translate("CsvReader", "text after a closing quote").toStdString();
                return Step::Failed;
            }
            return consumeOutsideQuotes(c);
        case State::Unquoted:
            if (c == '"') {
                failure_ = translate("CsvReader", "quote inside an unquoted field").toStdString();
                return Step::Failed;
            }
            return consumeOutsideQuotes(c);
        case State::FieldStart:
            if (c == '"') {
                state_ = State::Quoted;
                return Step::Continue;
            }
            return consumeOutsideQuotes(c);
    }
    return Step::Continue;
}

CsvReader::Step CsvReader::consumeOutsideQuotes(char c) {
    switch (c) {
        case ',':
            endField();
            state_ = State::FieldStart;
            return Step::Continue;
        case '\n':
            endField();
            return Step::RowDone;
        case '\r':
            return endOfLine();
        default:
            field_ += c;
            state_ = State::Unquoted;
            return Step::Continue;
    }
}

CsvReader::Step CsvReader::endOfLine() {
    // A CR must be followed at once by an LF; a lone CR, including one as the last byte, fails,
    // while a CR inside quotes is kept as data.
    if (at_ == text_.size() || text_[at_] != '\n') {
        failure_ = translate("CsvReader", "carriage return without a line feed").toStdString();
        return Step::Failed;
    }
    ++at_;
    // The LF is consumed here rather than by consume(), so its line is counted here.
    ++line_;
    endField();
    return Step::RowDone;
}

std::variant<CsvRow, CsvEnd, CsvError> CsvReader::finishAtEnd() {
    // Only a quoted field still open fails; one whose closing quote was the last character
    // (QuoteInQuoted) ends normally.
    if (state_ == State::Quoted) {
        return fail(translate("CsvReader", "unterminated quoted field").toStdString());
    }
    // Nothing read since the last row ended: the document ends with a line break, or is empty.
    if (state_ == State::FieldStart && row_.fields.empty()) {
        return CsvEnd{};
    }
    // A last row without a final line break is still returned: "a,b" gives a and b, and "a," gives
    // a and an empty field.
    endField();
    return std::move(row_);
}

void CsvReader::endField() {
    // A moved-from string has unspecified contents, so clear() makes it empty for the next field.
    row_.fields.push_back(std::move(field_));
    field_.clear();
}

CsvError CsvReader::fail(std::string message) {
    at_ = text_.size();  // nothing after a malformed row is read
    return CsvError{row_.line, std::move(message)};
}

}  // namespace chartview::data
