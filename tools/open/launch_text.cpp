/*
 * Builds the viewer's argument text by joining eight fields with '|', and gives nothing for a file
 * path holding '|', which would split into extra fields.
 */
#include "open/launch_text.h"

#include <QFileInfo>
#include <QStringList>

namespace chartview::open {

using namespace Qt::StringLiterals;

std::optional<QString> launchText(const QString& file, ChartChoice chart,
                                  const SeriesNames& names) {
    if (file.contains(u'|')) {
        return std::nullopt;
    }
    const QString name = QFileInfo(file).fileName();
    const QString kind = chart == ChartChoice::Pie ? u"1"_s : u"0"_s;
    return QStringList{file, name, name, u"0"_s, kind, names.first, names.second, u"1"_s}.join(
        u'|');
}

}  // namespace chartview::open
