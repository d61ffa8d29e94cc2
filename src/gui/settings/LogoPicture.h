#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace ledgora {

// The company logo as the banner and the settings window draw it.
class LogoPicture {
public:
    static constexpr QSize BoxSize{125, 55};

    // The picture file, or a null pixmap when it does not load.
    static QPixmap load(const QString &file, bool transparent);
    // "过滤底色": the colour of the bottom-left pixel becomes transparent, as the old
    // picture boxes did it.
    static QPixmap withTransparency(const QPixmap &picture, bool transparent);
    // Scaled down to fit the box, never up.
    static QPixmap fitted(const QPixmap &picture, QSize box = BoxSize);
};

} // namespace ledgora
