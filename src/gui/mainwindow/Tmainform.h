#pragma once

#include <QMainWindow>
#include <QPixmap>

class QAction;
class QMenu;
class QLabel;

namespace ledgora {

// The program's working window.
class Tmainform : public QMainWindow {
    Q_OBJECT
public:
    explicit Tmainform(QWidget *parent = nullptr);

    void setLogo(const QPixmap &logo);
    void setBanner(const QPixmap &banner);
    bool databaseReady() const { return m_databaseReady; }

    // Brings the window to the front (a second start of the program asks for it).
    void activateFromOtherInstance();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void runShowSequence();

    QMenu *m_fileMenu = nullptr;
    QAction *m_logout = nullptr;
    QAction *m_logoutSeparator = nullptr;
    QAction *m_backup = nullptr;
    QAction *m_restore = nullptr;
    QAction *m_exit = nullptr;
    QLabel *m_logo = nullptr;
    QLabel *m_banner = nullptr;
    bool m_shownOnce = false;
    bool m_databaseReady = false;
};

} // namespace ledgora
