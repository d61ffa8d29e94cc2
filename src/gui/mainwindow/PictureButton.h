#pragma once

#include <QAbstractButton>
#include <QMap>
#include <QPixmap>

namespace ledgora {

// A shortcut button drawn with three pictures of the interface's picture list: normal, hover
// (only while enabled) and greyed (while disabled).
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(int normal, int hover, int greyed, QWidget *parent = nullptr);

    void setPictureList(const QMap<int, QByteArray> &pictures);
    // The index in the picture list of the picture drawn now.
    int shownPicture() const;

    QSize sizeHint() const override { return {96, 96}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int m_normal;
    int m_hover;
    int m_greyed;
    bool m_hovered = false;
    QMap<int, QPixmap> m_pixmaps;
};

} // namespace ledgora
