#pragma once

#include <QAbstractButton>

namespace ledgora {

// A flat caption on the title bar that lights up under the mouse.
class GlowButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit GlowButton(const QString &text, QWidget *parent = nullptr);

    // RGB(232, 243, 253) at rest, black under the mouse.
    QColor captionColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hovered = false;
};

} // namespace ledgora
