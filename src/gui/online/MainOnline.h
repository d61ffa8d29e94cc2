#pragma once

#include "reminders/ReminderScan.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;

namespace ledgora {

class Books;
class OnlineCheck;
class Tfmgg;
class Tfmupdate;
class UpdateDownload;

// The main window's reminder, update and news work: what its one-shot timers and the two menu items
// 应收应付提醒 and 最新消息 start. It tells the main window what it found through its signals.
class MainOnline : public QObject {
    Q_OBJECT
public:
    static const QString UpdateQuestion; // "检测到有新的软件版本,现在就更新吗?"

    // `main` is the main window: the reminder list's owner, disabled while an update downloads.
    MainOnline(Books &books, QWidget &main);
    ~MainOnline() override;

    // The main window's copies of the two reminder limits, read at show and after a settings change.
    void refreshLimits();
    const ReminderScan::Limits &limits() const { return m_limits; }

    // The reminder timer: every partner, silent when nobody is listed.
    void scanReminders();
    // 应收应付提醒: says so when nobody is listed (also while a reminder window is open).
    void remindersFromMenu();
    // The update-check timer: starts the background check once per run.
    void startCheck();
    // The update timer: asks, then downloads, verifies and hands the archive over.
    void runUpdate();
    // The news timer: opens the news window when the news date differs from the stored `news`.
    void checkNews();
    // 帮助 › 最新消息.
    void showNews();

    // How long a request may wait for data (30 s unless a test shortens it).
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    QString newerVersion() const { return m_newerVersion; }
    QString newsDate() const { return m_newsDate; }
    OnlineCheck *check() const { return m_check.get(); }

signals:
    // The check found a newer version: the update is to be offered shortly.
    void newerVersionFound();
    // The check found the news date: the news are to be looked at shortly.
    void newsDateFound();
    // The update archive is downloaded and verified in `folder`: the program ends to apply it.
    void updateReady(const QString &folder);

private:
    void downloadFinished(bool ok, const QString &folder);

    Books &m_books;
    QWidget &m_main;
    ReminderScan::Limits m_limits;
    QString m_newerVersion;
    QString m_newsDate;
    int m_timeoutMs = 30000;
    std::unique_ptr<OnlineCheck> m_check;
    std::unique_ptr<UpdateDownload> m_download;
    std::unique_ptr<Tfmupdate> m_progress;
    // News windows have no parent, so that a main window disabled by a download leaves them usable.
    QList<QPointer<Tfmgg>> m_news;
};

} // namespace ledgora
