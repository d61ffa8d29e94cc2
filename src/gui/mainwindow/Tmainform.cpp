#include "Tmainform.h"

#include "common/Messenger.h"
#include "db/DataModule.h"
#include "db/SettingsStore.h"
#include "platform/AppPaths.h"
#include "platform/AppState.h"
#include "platform/Config.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace ledgora {

Tmainform::Tmainform(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Tmainform"));
    setWindowTitle(QStringLiteral("Ledgora    1.7"));
    setMinimumSize(640, 480);
    buildMenus();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnl_board"));
    auto *layout = new QVBoxLayout(central);
    m_banner = new QLabel(central);
    m_banner->setObjectName(QStringLiteral("img_banner"));
    m_logo = new QLabel(central);
    m_logo->setObjectName(QStringLiteral("img_logo"));
    layout->addWidget(m_banner);
    layout->addWidget(m_logo);
    layout->addStretch();
    setCentralWidget(central);
    setStyleSheet(QStringLiteral("QMainWindow { background: rgb(239, 247, 253); }"));

    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setGeometry(area.x() + 1, area.y() + 1, area.width(), area.height());
    }
}

void Tmainform::buildMenus() {
    m_fileMenu = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    m_logout = m_fileMenu->addAction(QStringLiteral("注销<&O>"));
    m_logout->setObjectName(QStringLiteral("mi_logout"));
    m_logoutSeparator = m_fileMenu->addSeparator();
    m_backup = m_fileMenu->addAction(QStringLiteral("数据备份<&B>"));
    m_backup->setObjectName(QStringLiteral("mi_backup"));
    m_restore = m_fileMenu->addAction(QStringLiteral("数据恢复<&R>"));
    m_restore->setObjectName(QStringLiteral("mi_restore"));
    m_exit = m_fileMenu->addAction(QStringLiteral("退出<&X>"));
    m_exit->setObjectName(QStringLiteral("mi_exit"));

    const auto notYet = [] { Messenger::instance().message(QStringLiteral("该功能尚未开放")); };
    connect(m_logout, &QAction::triggered, this, notYet);
    connect(m_backup, &QAction::triggered, this, notYet);
    connect(m_restore, &QAction::triggered, this, notYet);
    connect(m_exit, &QAction::triggered, this, &QWidget::close);
}

void Tmainform::setLogo(const QPixmap &logo) { m_logo->setPixmap(logo); }
void Tmainform::setBanner(const QPixmap &banner) { m_banner->setPixmap(banner); }

void Tmainform::activateFromOtherInstance() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void Tmainform::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    runShowSequence();
}

void Tmainform::runShowSequence() {
    if (AppState::instance().restricted) {
        m_logout->setVisible(false);
        m_logoutSeparator->setVisible(false);
        m_backup->setVisible(false);
        return;
    }
    try {
        DataModule::instance().open(AppPaths::home(), Config(AppPaths::home()));
        SettingsStore settings(DataModule::instance().main());
        if (settings.value(QStringLiteral("winstate")) != QLatin1String("0"))
            setWindowState(windowState() | Qt::WindowMaximized);
        settings.writeVersionStamps();
        m_databaseReady = true;
    } catch (const DbError &e) {
        Messenger::instance().message(e.message());
    }
}

void Tmainform::closeEvent(QCloseEvent *event) {
    if (!AppState::instance().restricted && m_databaseReady) {
        try {
            SettingsStore(DataModule::instance().main())
                .setFlag(QStringLiteral("winstate"), isMaximized());
        } catch (const DbError &e) {
            Messenger::instance().message(e.message());
        }
    }
    event->accept();
}

} // namespace ledgora
