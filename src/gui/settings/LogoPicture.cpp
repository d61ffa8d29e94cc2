/*
 * Static helpers that load a logo file, optionally mask out its background colour and shrink it
 * into the banner box. A null picture passes through each step as null.
 */
#include "LogoPicture.h"

#include <QBitmap>
#include <QImage>

namespace ledgora {

QPixmap LogoPicture::load(const QString &file, bool transparent) {
    const QImage image(file);
    if (image.isNull())
        return QPixmap();
    return withTransparency(QPixmap::fromImage(image), transparent);
}

QPixmap LogoPicture::withTransparency(const QPixmap &picture, bool transparent) {
    if (!transparent || picture.isNull())
        return picture;
    const QImage image = picture.toImage();
    // The key colour is the bottom-left pixel (x 0, y height-1); every pixel of exactly that
    // colour becomes transparent.
    const QColor key = image.pixelColor(0, image.height() - 1);
    QPixmap out = picture;
    out.setMask(QBitmap::fromImage(image.createMaskFromColor(key.rgb(), Qt::MaskInColor)));
    return out;
}

QPixmap LogoPicture::fitted(const QPixmap &picture, QSize box) {
    // A picture already inside the box comes back untouched; a 200×55 picture in the 125×55 box
    // scales to about 125×34, keeping its aspect ratio.
    if (picture.isNull() || (picture.width() <= box.width() && picture.height() <= box.height()))
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace ledgora
