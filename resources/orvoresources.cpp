#include "orvoresources.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>

namespace {
QString g_labelFamily;
}

void OrvoResources::initialise() {
    // qt_add_resources links object libraries that register themselves; this
    // function exists so that users have one symbol to depend on.
}

QImage OrvoResources::image(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage picture = reader.read();
    if (picture.isNull())
        picture.load(path);
    return picture;
}

QString OrvoResources::registerLabelFont() {
    QFile font{QLatin1String(kLabelFont)};
    if (!font.open(QIODevice::ReadOnly))
        return {}; // a missing font is skipped silently
    const int id = QFontDatabase::addApplicationFontFromData(font.readAll());
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    g_labelFamily = families.isEmpty() ? QString() : families.first();
    return g_labelFamily;
}

QString OrvoResources::labelFontFamily() {
    return g_labelFamily;
}

QFont OrvoResources::labelFont(qreal pointSize) {
    QFont font(g_labelFamily);
    font.setStyleName(QStringLiteral("Condensed"));
    font.setStretch(QFont::Condensed);
    font.setPointSizeF(pointSize);
    return font;
}
