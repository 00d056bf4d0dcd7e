/*
 * Renders the bundled SVG into transparent square images at six sizes and gathers them as pixmaps
 * of one QIcon. An SVG that fails to load gives an empty icon.
 */
#include "app/window_icon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace chartview {

using namespace Qt::StringLiterals;

QIcon chartviewIcon() {
    QSvgRenderer renderer(u":/icons/chartview.svg"_s);
    QIcon icon;
    if (!renderer.isValid()) {
        return icon;
    }
    for (const int side : {16, 24, 32, 48, 64, 128}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace chartview
