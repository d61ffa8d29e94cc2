/*
 * Draws a fixed-height strip with a white-to-blue gradient and an optional picture on top, and
 * carries three child labels for the logo, the company name and the date. Each label setter
 * changes its label's content and then calls placeLabels. placeLabels puts the logo at the left,
 * the date against the right edge, and the company name in the gap between them. resizeEvent runs
 * the same layout again. The picture setters only store a value and repaint. keyedOut and dateText
 * are static helpers that use no banner state.
 */
#include "MainBanner.h"

#include <QBitmap>
#include <QLabel>
#include <QPainter>

namespace ledgora {

MainBanner::MainBanner(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("img_banner"));
    setFixedHeight(Height);

    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("img_logo"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setStyleSheet(QStringLiteral("background: transparent;"));

    m_company = new QLabel(this);
    m_company->setObjectName(QStringLiteral("lbl_company"));
    m_company->setStyleSheet(QStringLiteral("color: rgb(16, 37, 127); background: transparent;"));
    QFont companyFont = m_company->font();
    companyFont.setPixelSize(22);
    companyFont.setBold(true);
    m_company->setFont(companyFont);

    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("lbl_date"));
    m_date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_date->setStyleSheet(QStringLiteral("color: rgb(40, 70, 130); background: transparent;"));
    QFont dateFont = m_date->font();
    dateFont.setPixelSize(14);
    m_date->setFont(dateFont);
}

QString MainBanner::dateText(const QDate &date) {
    // MM and dd are the month and day with a leading zero, and yyyy is the four-digit year, so
    // month 3, day 5 becomes 03 and 05. An invalid QDate gives an empty string.
    return date.toString(QStringLiteral("MM月dd日，yyyy年"));
}

QPixmap MainBanner::keyedOut(const QPixmap &picture) {
    // A null pixmap is returned as it is, which also avoids sampling a pixel from an empty image.
    if (picture.isNull())
        return picture;
    // ARGB32 stores each scanline as an array of 32-bit QRgb values, so the loop below can read
    // and write pixels in place.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // The key colour is the pixel in column 0 of the last row, which is the bottom-left corner.
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Only the RGB bits are compared (mask 0xffffff), so a pixel matches the key whatever its
        // alpha. A match is set to 0, which is fully transparent.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xffffff) == (key & 0xffffff))
                line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

void MainBanner::setPicture(const QPixmap &picture) {
    m_picture = picture;
    update();
}

void MainBanner::setPictureStretched(bool stretched) {
    m_stretched = stretched;
    update();
}

void MainBanner::setLogo(const QPixmap &logo) {
    const int room = Height - 8;
    // The logo is shrunk to 8 px less than the banner height, which is 56 px for Height 64,
    // keeping its proportions. For example, a 120 px high logo is scaled to 56 px. A smaller logo
    // is never enlarged.
    m_logo->setPixmap(logo.height() > room ? logo.scaledToHeight(room, Qt::SmoothTransformation) : logo);
    placeLabels();
}

void MainBanner::setCompanyName(const QString &name) {
    m_company->setText(name);
    placeLabels();
}

void MainBanner::setDate(const QDate &date) {
    m_date->setText(dateText(date));
    placeLabels();
}

void MainBanner::placeLabels() {
    const QPixmap logo = m_logo->pixmap();
    const int logoWidth = logo.isNull() ? 0 : logo.width();
    // The logo label spans the full height at x 12, and its centre alignment centres the pixmap
    // vertically.
    m_logo->setGeometry(12, 0, logoWidth, height());
    // adjustSize runs first so that the width read on the next line fits the current date text.
    m_date->adjustSize();
    m_date->setGeometry(width() - m_date->width() - 20, 0, m_date->width(), height());
    // geometry().right() is x + width - 1, so a logo 100 px wide gives a right edge of 111 and a
    // name starting at 129. Without a logo the name starts at 16.
    const int left = logoWidth > 0 ? m_logo->geometry().right() + 18 : 16;
    // The width is clamped at 0 in case the name's start passes the date. For example, on a banner
    // 800 wide with a date 150 wide, the date sits at 630 and the name gets 630 - 16 - 129 = 485
    // px.
    m_company->setGeometry(left, 0, qMax(0, m_date->x() - 16 - left), height());
}

void MainBanner::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // White behind the logo, so that a logo on a white ground needs no keying to sit well.
    QLinearGradient fill(0, 0, width(), 0);
    fill.setColorAt(0, QColor(255, 255, 255));
    // The white stop is placed at 260 px as a fraction of the width, capped at 0.35. A width of
    // 1000 gives 0.26, while a width of 600 would give 0.43 and is capped. qMax(1, …) avoids
    // dividing by zero.
    fill.setColorAt(qMin(0.35, 260.0 / qMax(1, width())), QColor(255, 255, 255));
    fill.setColorAt(1, QColor(214, 232, 251));
    painter.fillRect(rect(), fill);
    // A vertical, mostly transparent overlay darkens the lower part over the horizontal fill.
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, QColor(255, 255, 255, 0));
    shade.setColorAt(1, QColor(190, 215, 245, 90));
    painter.fillRect(rect(), shade);
    // The picture is drawn after both gradients, so its opaque parts cover them. When not
    // stretched, it is drawn at its own size and anything beyond the banner is clipped.
    if (!m_picture.isNull()) {
        if (m_stretched)
            painter.drawPixmap(rect(), m_picture);
        else
            painter.drawPixmap(0, 0, m_picture);
    }
    painter.setPen(QColor(158, 190, 232));
    // A separator line runs along the last pixel row.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

void MainBanner::resizeEvent(QResizeEvent *event) {
    // placeLabels reads width() and height(), so it must run again after each resize.
    QWidget::resizeEvent(event);
    placeLabels();
}

} // namespace ledgora
