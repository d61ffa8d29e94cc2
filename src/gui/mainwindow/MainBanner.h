#pragma once

#include <QDate>
#include <QPixmap>
#include <QWidget>

class QLabel;

namespace ledgora {

// The strip under the title bar: the company logo and name, today's date, and the optional
// banner picture behind them.
class MainBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 64;

    explicit MainBanner(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    // Stretched over the whole banner, or drawn at its own size from the top left.
    void setPictureStretched(bool stretched);
    bool pictureStretched() const { return m_stretched; }
    void setLogo(const QPixmap &logo);
    void setCompanyName(const QString &name);
    void setDate(const QDate &date);

    // "mm月dd日，yyyy年".
    static QString dateText(const QDate &date);
    // The picture with every pixel of its bottom-left corner's colour made transparent.
    static QPixmap keyedOut(const QPixmap &picture);

    QLabel *logoLabel() const { return m_logo; }
    QLabel *companyLabel() const { return m_company; }
    QLabel *dateLabel() const { return m_date; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLabels();

    QPixmap m_picture;
    bool m_stretched = false;
    QLabel *m_logo;
    QLabel *m_company;
    QLabel *m_date;
};

} // namespace ledgora
