#pragma once

#include <QLabel>

namespace ledgora {

// A text link of the shortcut board: RGB(16, 37, 127), turning RGB(0, 51, 204) and underlined
// under the mouse while enabled.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);

    bool hovered() const { return m_hovered; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateLook();

    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace ledgora
