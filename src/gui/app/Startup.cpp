#include "Startup.h"

#include "SplashWindow.h"
#include "archive/ZipArchive.h"
#include "auth/AuthDialogs.h"
#include "common/Guarded.h"
#include "common/Messenger.h"
#include "datacare/RestoreService.h"
#include "db/EngineCodes.h"
#include "db/EngineFactory.h"
#include "db/SettingsStore.h"
#include "mainwindow/Tmainform.h"
#include "online/InternetTime.h"
#include "online/ServiceClient.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"
#include "platform/InstallRecords.h"
#include "platform/SingleInstance.h"
#include "platform/StartupCheck.h"
#include "platform/Version.h"
#include "printing/VoucherPrinting.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

namespace ledgora {

const QString Startup::ApplicationTitle = QStringLiteral("Ledgora ") + QString::fromLatin1(version::Title);

Startup::Startup() = default;
Startup::~Startup() = default;

bool Startup::prepare() {
    const QString home = AppPaths::home();
    const Config config(home);
    StartupFacts &state = m_facts;
    // A restore cut short is finished or undone before anything looks at the data folder.
    RestoreService::recover(home);
    const StartupCheck::Outcome outcome = StartupCheck::checkFiles(home, EngineFactory::onServer(config));
    if (outcome != StartupCheck::Outcome::Ok)
        Messenger::instance().message(StartupCheck::message(outcome));
    if (StartupCheck::stops(outcome))
        return false;
    state.restricted = outcome == StartupCheck::Outcome::MainDatabaseMissing;

    try {
        m_interface = InterfaceArchive::unpack(AppPaths::interfaceArchive(), config.interfacePassword());
        qApp->setStyleSheet(m_interface.styleSheet);
    } catch (const ArchiveError &e) {
        Messenger::instance().message(QStringLiteral("文件interface.rez已损坏，程序无法正常启动。\n") +
                                      e.message());
        return false;
    }
    // Without books too: the restore offered in that mode needs to know who else is here. Server books take
    // their seat with the opening below, where a server out of reach may be tried again.
    if (!EngineFactory::onServer(config) && !guarded([&] { m_books.hold(home); }))
        return false;
    if (state.restricted)
        return true;
    // Damaged or read-only books stop the program here, before anyone logs in; books on a server out of
    // reach may be tried again.
    for (;;) {
        try {
            m_books.open(home, config);
            state.internetTime = SettingsStore(m_books.db()).flag(QStringLiteral("internetdatetime"));
            return true;
        } catch (const DbError &error) {
            if (!EngineCodes::isConnectionLost(error)) {
                Messenger::instance().showOutcome(Outcome::failure(error));
                return false;
            }
            qWarning().noquote() << "database error" << error.detail();
            if (!Messenger::instance().retry(error.message()))
                return false;
        }
    }
}

Tmainform *Startup::createMainWindow() {
    const QString home = AppPaths::home();
    const Config config(home);
    StartupFacts &state = m_facts;

    SplashWindow splash;
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    if (state.internetTime && !state.restricted) {
        splash.setStatus(QStringLiteral("正在从Internet时间服务器获取全球标准格林尼治时间 +8(北京时间)..."));
        state.dateConfirmed = InternetTime::fetchAtStartup(config.serviceHost());
    }
    splash.setStatus(QStringLiteral("正在加载软件界面(OfficeBlue)..."));
    m_main = std::make_unique<Tmainform>(m_books, m_facts);
    QPixmap logo;
    logo.loadFromData(m_interface.logo);
    m_main->setLogo(logo);
    m_main->setPictures(m_interface.pictures);

    splash.setStatus(QStringLiteral("正在初始化程序..."));
    if (QFileInfo::exists(AppPaths::banner()))
        m_main->setBanner(QPixmap(AppPaths::banner()));
    InstallRecords::write(home);
    if (m_instance)
        QObject::connect(m_instance.get(), &SingleInstance::activationRequested, m_main.get(),
                         &Tmainform::activateFromOtherInstance);
    splash.hide();
    return m_main.get();
}

QTranslator *Startup::installQtTranslation() {
    // Dates, month names and sizes in Qt's own dialogs follow the default locale, not the translation.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto *translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

int Startup::run(QStringList arguments) {
    installQtTranslation();
    AppPaths::initFromArguments(arguments);
    m_instance = std::make_unique<SingleInstance>(SingleInstance::defaultName());
    if (!prepare())
        return 1;
    if (!m_facts.restricted && !showLogin(m_books))
        return 0;
    // A second instance ends only after its user has logged in; the one seen at start may have ended
    // meanwhile (it started this run again after a restore), and then this run carries on alone.
    if (m_instance->anotherIsRunning() && (m_instance->activateOther() || !m_instance->claim()))
        return 0;
    createMainWindow()->show();
    return QApplication::exec();
}

} // namespace ledgora
