#pragma once

#include <QAbstractButton>

namespace ledgora {

// Minimise, maximise/restore or close on the title bar, with normal, hover and pressed looks.
class CaptionButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Minimise, Maximise, Close };

    CaptionButton(Kind kind, QWidget *parent = nullptr);

    // The maximise button shows the restore look while the window is maximised.
    void setRestoreLook(bool restore);
    bool restoreLook() const { return m_restore; }

    QSize sizeHint() const override { return {30, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Kind m_kind;
    bool m_restore = false;
    bool m_hovered = false;
};

} // namespace ledgora
