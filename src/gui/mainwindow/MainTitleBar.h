#pragma once

#include <QWidget>

class QLabel;
class QMenuBar;

namespace ledgora {

class CaptionButton;
class GlowButton;

// The main window's own title bar: the title text (drag to move, double-click to maximise or
// restore), the three caption buttons, and a second row with the upper menu bar on the left and
// the glow buttons on the right.
class MainTitleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int CaptionRowHeight = 24;
    static constexpr int Height = 50;
    static constexpr int UserButtonRightGap = 15;
    static constexpr int LockButtonGap = 5;

    explicit MainTitleBar(QWidget *parent = nullptr);

    // Puts the menu bar into the second row.
    void setMenuBar(QMenuBar *menuBar);
    void setUserCaption(const QString &caption);
    void setMaximisedLook(bool maximised);
    void setGlowButtonsVisible(bool visible);
    // Places the buttons against the window's edges again (after a resize or a change of frame).
    void placeButtons();

    QLabel *titleLabel() const { return m_title; }
    CaptionButton *minimiseButton() const { return m_minimise; }
    CaptionButton *maximiseButton() const { return m_maximise; }
    CaptionButton *closeButton() const { return m_close; }
    GlowButton *userButton() const { return m_user; }
    GlowButton *backupButton() const { return m_backup; }
    GlowButton *calculatorButton() const { return m_calculator; }
    GlowButton *calendarButton() const { return m_calendar; }
    GlowButton *passwordButton() const { return m_password; }
    GlowButton *lockButton() const { return m_lock; }

signals:
    void titleDoubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    GlowButton *addGlowButton(const QString &name, const QString &text);

    QLabel *m_title;
    CaptionButton *m_minimise;
    CaptionButton *m_maximise;
    CaptionButton *m_close;
    GlowButton *m_user;
    GlowButton *m_backup;
    GlowButton *m_calculator;
    GlowButton *m_calendar;
    GlowButton *m_password;
    GlowButton *m_lock;
    QMenuBar *m_menuBar = nullptr;
    bool m_dragging = false;
    QPoint m_lastDragPos;
};

} // namespace ledgora
