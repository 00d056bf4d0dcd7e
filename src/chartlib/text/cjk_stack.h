#pragma once

#include <QString>
#include <QStringView>

namespace ChartLib {

// Whether `text`, past its leading blanks, is made only of Han, kana and full-width forms
// (and holds at least one): a text that reads well stacked one character per line.
bool isCjkOnly(QStringView text);

// `text` stacked: "\n" between its characters (marks kept with the character they belong to),
// the leading blanks kept on the first line.
QString stackedText(const QString& text);

}  // namespace ChartLib
