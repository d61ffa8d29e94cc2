/*
 * The main window's background work: reminder scans, the online version and news check, the update
 * download, and the news windows. startCheck creates one OnlineCheck, whose findings are stored
 * and passed on as signals. The main window then calls runUpdate or checkNews. runUpdate disables
 * the main window, shows Tfmupdate and starts an UpdateDownload. downloadFinished either passes
 * the folder on through updateReady or undoes all of that. News windows are parentless and are
 * kept in m_news so the destructor can free those still open.
 */
#include "MainOnline.h"

#include "Tfmgg.h"
#include "Tfmupdate.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Messenger.h"
#include "db/SettingsStore.h"
#include "online/OnlineCheck.h"
#include "online/UpdateDownload.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"
#include "reminders/Reminders.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <utility>

namespace ledgora {

const QString MainOnline::UpdateQuestion = QStringLiteral("检测到有新的软件版本,现在就更新吗?");

MainOnline::MainOnline(Books &books, QWidget &main) : QObject(&main), m_books(books), m_main(main) {}

MainOnline::~MainOnline() {
    // Closed news windows delete themselves, which leaves their QPointer null; deleting null does
    // nothing.
    for (const QPointer<Tfmgg> &news : std::as_const(m_news))
        delete news.data();
}

void MainOnline::refreshLimits() {
    if (!m_books.isOpen())
        return;
    // If the read fails inside guarded, the previous limits stay in use.
    guarded([this] { m_limits = ReminderScan::storedLimits(m_books.db()); });
}

void MainOnline::scanReminders() {
    reminders::scan(m_books, m_limits, ReminderScan::AllPartners, &m_main);
}

void MainOnline::remindersFromMenu() {
    // scan returns false when nobody is listed; only the menu item says so, the timer stays
    // silent.
    if (!reminders::scan(m_books, m_limits, ReminderScan::AllPartners, &m_main))
        Messenger::instance().message(ReminderScan::NothingText);
}

void MainOnline::startCheck() {
    // m_check is never reset, so the check runs at most once per MainOnline.
    if (m_check)
        return;
    m_check = std::make_unique<OnlineCheck>(m_books.config().serviceHost(), m_timeoutMs);
    connect(m_check.get(), &OnlineCheck::newerVersionFound, this, [this](const QString &version) {
        m_newerVersion = version;
        emit newerVersionFound();
    });
    connect(m_check.get(), &OnlineCheck::newsDateFound, this, [this](const QString &date) {
        m_newsDate = date;
        emit newsDateFound();
    });
    m_check->start();
}

void MainOnline::runUpdate() {
    const Config config(AppPaths::home());
    // Without a key to check archives against, no update is ever applied, so none is offered.
    if (m_newerVersion.isEmpty() || m_download || config.updatePublicKey().trimmed().isEmpty())
        return;
    // Declining clears the version, so the same update is not offered again this run.
    if (!Messenger::instance().ask({UpdateQuestion})) {
        m_newerVersion.clear();
        return;
    }
    m_progress = std::make_unique<Tfmupdate>();
    // The progress window is centred on the main window's screen: centre of the available area
    // minus its own centre.
    if (const QScreen *screen = m_main.screen())
        m_progress->move(screen->availableGeometry().center() - m_progress->rect().center());
    m_progress->show();
    m_progress->repaint();
    // The main window stays disabled until the download fails or the program ends for the update.
    m_main.setEnabled(false);
    m_download = std::make_unique<UpdateDownload>(UpdateDownload::Settings{
        config.serviceHost(), config.downloadHost(), config.updatePublicKey(), m_timeoutMs});
    connect(m_download.get(), &UpdateDownload::progress, m_progress.get(), &Tfmupdate::setProgress);
    connect(m_download.get(), &UpdateDownload::finished, this, &MainOnline::downloadFinished,
            Qt::QueuedConnection);
    m_download->start(m_newerVersion);
}

void MainOnline::downloadFinished(bool ok, const QString &folder) {
    m_download.reset();
    if (ok) {
        // On success the progress window and the disabled main window are left as they are, for
        // the program end that applies the update.
        emit updateReady(folder);
        return;
    }
    m_progress.reset();
    m_newerVersion.clear();
    m_main.setEnabled(true);
    Messenger::instance().message(UpdateDownload::FailedText);
}

void MainOnline::checkNews() {
    if (m_newsDate.isEmpty() || !m_books.isOpen())
        return;
    guarded([this] {
        SettingsStore settings(m_books.db());
        // The stored news value marks the last date shown, so each news date opens the window
        // once.
        if (settings.value(QStringLiteral("news")) == m_newsDate)
            return;
        showNews();
        // Written after showNews, so a failure before this point shows the news again next time.
        settings.setValue(QStringLiteral("news"), m_newsDate);
    });
}

void MainOnline::showNews() {
    // Drop the null pointers of windows that have already closed before adding the new one.
    m_news.removeAll(QPointer<Tfmgg>());
    auto *window = new Tfmgg(Tfmgg::newsPage(m_books.config()));
    // Closing a news window does not by itself count toward quitting the application.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    m_news << window;
    window->show();
}

} // namespace ledgora
