/*
 * Maps between a CSV row's fields and a ChartRecord. recordFromFields parses the label through
 * unescapeLabel and each value through parseValue, padding the label with zero units. appendRow
 * goes the other way, dropping that padding, escaping the label and quoting it for CSV when
 * needed. looksLikeHeader tells pack whether a first row is column names by testing each value
 * field with namesSomething.
 */
#include "data/record_row.h"

#include "data/label_codec.h"
#include "data/value_codec.h"
#include "translation/user_language.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <string_view>

namespace chartview::data {

using namespace Qt::StringLiterals;

namespace {

constexpr std::size_t kFieldCount = 3;

// name only prefixes the message, giving for example "value2 is not a number".
std::variant<double, RowError> valueFromField(const std::string& field, const char* name) {
    auto parsed = parseValue(field);
    if (auto* error = std::get_if<ValueError>(&parsed)) {
        //: %1 is value1 or value2, %2 what is wrong with its value, e.g. "is not a number".
        return RowError{translate("RecordRow", "%1 %2")
                            .arg(QLatin1StringView(name), QString::fromStdString(error->message))
                            .toStdString()};
    }
    return std::get<double>(parsed);
}

std::variant<std::array<char16_t, kLabelUnits>, RowError> labelFromField(const std::string& field) {
    auto parsed = unescapeLabel(field);
    if (auto* error = std::get_if<LabelError>(&parsed)) {
        return RowError{std::move(error->message)};
    }
    const std::u16string& units = std::get<std::u16string>(parsed);
    // Counted in UTF-16 units, so each character outside the BMP takes two of the 64.
    if (units.size() > kLabelUnits) {
        return RowError{
            translate("RecordRow", "label has %1 UTF-16 code units; a record holds at most 64")
                .arg(units.size())
                .toStdString()};
    }
    // Zero-initialized, so the units after the label are the padding.
    std::array<char16_t, kLabelUnits> label{};
    std::ranges::copy(units, label.begin());
    return label;
}

void appendCsvField(std::string_view text, std::string& out) {
    // Only a comma, quote, CR or LF needs quoting; any other text, backslash escapes included,
    // goes out as it is.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    // Each quote is doubled: a"b,c becomes "a""b,c".
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

std::u16string_view withoutPadding(const std::array<char16_t, kLabelUnits>& label) {
    const std::u16string_view units(label.data(), label.size());
    const std::size_t last = units.find_last_not_of(u'\0');
    return last == std::u16string_view::npos ? std::u16string_view{} : units.substr(0, last + 1);
}

// Words a spreadsheet or database writes for a missing or undefined value: a row that holds
// them is data, whatever its other fields hold.
bool isMissingValueWord(QStringView word) {
    static const QStringList words = {u"nan"_s, u"inf"_s,  u"infinity"_s, u"n/a"_s,
                                      u"na"_s,  u"null"_s, u"none"_s};
    return words.contains(word, Qt::CaseInsensitive);
}

// Whether a value field of a first row is a column name rather than a value.
bool namesSomething(const std::string& field) {
    // Trimmed, so " Sales " is read as Sales and " 12 " as a number.
    const QString text = QString::fromUtf8(field).trimmed();
    // toUcs4 joins surrogate pairs, so a letter outside the BMP counts too; a field with no
    // letter, such as "2024", never names anything.
    if (!std::ranges::any_of(QStringView(text).toUcs4(),
                             [](char32_t c) { return QChar::isLetter(c); })) {
        return false;
    }
    QStringView word = text;
    // One sign is stripped so that "+N/A" is still a missing-value word, and "+1e5", which
    // parseValue refuses for its '+', is still seen as the number 1e5.
    if (word.startsWith(u'-') || word.startsWith(u'+')) {
        word = word.sliced(1);
    }
    const auto isNumber = [](QStringView candidate) {
        return std::holds_alternative<double>(parseValue(candidate.toUtf8().toStdString()));
    };
    // "1e5" holds a letter but is a number; "Value 1" holds one and is neither, so it names
    // something.
    return !isMissingValueWord(word) && !isNumber(text) && !isNumber(word);
}

}  // namespace

std::variant<ChartRecord, RowError> recordFromFields(const std::vector<std::string>& fields) {
    if (fields.size() != kFieldCount) {
        return RowError{translate("RecordRow", "expected 3 fields (label,value1,value2), found %1")
                            .arg(fields.size())
                            .toStdString()};
    }
    ChartRecord record;
    // All three fields are parsed before any error is looked at, so the error returned is the
    // first in row order, whichever fields fail.
    auto label = labelFromField(fields[0]);
    auto value1 = valueFromField(fields[1], "value1");
    auto value2 = valueFromField(fields[2], "value2");
    // Report the first bad field in row order.
    for (auto* error : {std::get_if<RowError>(&label), std::get_if<RowError>(&value1),
                        std::get_if<RowError>(&value2)}) {
        if (error) {
            return std::move(*error);
        }
    }
    record.label = std::get<0>(label);
    record.value1 = std::get<double>(value1);
    record.value2 = std::get<double>(value2);
    return record;
}

bool looksLikeHeader(const std::vector<std::string>& fields) {
    // The label field is not tested; only the two value fields decide.
    return fields.size() == kFieldCount && namesSomething(fields[1]) && namesSomething(fields[2]);
}

void appendRow(const ChartRecord& record, std::string& out) {
    appendCsvField(escapeLabel(withoutPadding(record.label)), out);
    out += ',';
    // formatValue's text holds no comma, quote or line break, so values are never quoted.
    out += formatValue(record.value1);
    out += ',';
    out += formatValue(record.value2);
    out += '\n';
}

}  // namespace chartview::data
