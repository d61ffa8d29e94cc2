#pragma once

#include "BookChanges.h"
#include "BookState.h"
#include "BooksLock.h"
#include "ServerSeat.h"
#include "auth/Session.h"
#include "basedata/partners/PartnerGroupTree.h"
#include "db/Database.h"
#include "platform/Config.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace ledgora {

// The open books of the running program: the main and the side database, the state the books keep
// about themselves, the logged-in user, and what is cached from them. Start-up and ledgora-cli open
// it; services and windows are handed it. Before the databases go (close, or a reopen after restore,
// rebuild or compaction) it announces `aboutToClose`, so that nothing keeps a database past a close.
class Books : public QObject {
    Q_OBJECT
public:
    explicit Books(QObject *parent = nullptr);
    ~Books() override;

    // Opens the books that `config` names: the server's database (`database/url`), or data/data.dat of
    // the program folder and then data/sdata.dat; brings the main books up to the current layout. Throws
    // DbError (books of a newer layout are refused); the books are closed then. The books stay held
    // (BooksLock) from here until this object goes or holds another folder.
    void open(const QString &home, const Config &config);
    // Holds the books of `home` without opening them (the restricted start, before a restore); the
    // configuration is then the folder's. Throws DbError while another process holds them alone.
    void hold(const QString &home);
    // Closes the databases; the session stays, so a reopen continues with the same user. The books
    // stay held.
    void close();
    // Opens the same folder again, then announces `reopened`. Throws DbError.
    void reopen();
    bool isOpen() const { return m_main != nullptr; }
    // The books opened or held are on a database server (the configuration names one).
    bool onServer() const;
    // What an operation that only file books support says on server books.
    static const QString ServerBooksText;
    // What a program hears when another one replaced the server books under it.
    static const QString ReplacedText;
    // Rewrites the main books into the least space they need (after a year-end, or when the user asks
    // for maintenance); the books stay open. Throws DbError, the books unchanged then.
    void compact();
    const QString &home() const { return m_home; }
    // The program folder's configuration (`ledgora.conf` and its environment overrides), as read when
    // the books were opened or held.
    const Config &config() const { return m_config; }
    // This process's hold on the books; only after open() or hold().
    BooksLock &lock() const;
    // Whether another process holds these books too (so an operation needing them alone would refuse).
    bool othersHold() const;
    // The refusal of an operation that needs the books alone while others hold them: on server books it
    // names who works on them. Throws DbError.
    QString inUseText() const;
    // Who works on the books now, this program first: on server books every seat; on file books this
    // program alone. Throws DbError.
    std::vector<ServerSeat::Seat> seats() const;
    bool holds(const QString &home) const { return m_lock && m_lock->held() && m_lock->home() == home; }

    // Why the main books could not be brought fully up to date at the last opening; empty when they
    // were. The caller shows it; the books are usable either way.
    const QString &layoutNotice() const { return m_layoutNotice; }

    // The open databases; only while isOpen(). Server books have no side database: side() throws
    // DbError with ServerBooksText there.
    Database &db() const;
    Database &side() const;
    BookState state() const { return BookState(db()); }

    // Makes `user` the current one after a passed login; on server books the seat shows the user.
    void logIn(const UserRecord &user);
    Session &session() { return m_session; }
    const Session &session() const { return m_session; }
    // Whether the logged-in user holds the right (a column of `customer_qx`). Throws DbError.
    bool can(const QString &right) const { return m_session.can(db(), right); }

    // The partner groups' tree, built on first use and kept until invalidated or the books close.
    // Throws DbError.
    const PartnerGroupTree::Node &partnerTree();
    // Partner and group edits make the tree be built again on next use.
    void invalidatePartnerTree();
    // Changes whenever the kept tree is dropped: a tree widget filled at another count is stale.
    quint64 partnerTreeCount() const { return m_partnerTreeCount; }

signals:
    // After every commit of the main books that wrote rows: what it changed. Windows that show the
    // books refresh from it.
    void changed(ledgora::BookChanges what);
    void aboutToClose();
    void reopened();
    // Another program replaced these server books as a whole (a restore or a rebuild): this program must
    // not write into them again and goes back to the login.
    void replaced();

private:
    void openWith(const QString &home, const Config &config);
    // On server books: takes this program's seat and hears the other seats' commits.
    void sitDown();
    QString seatUser() const;

    QString m_home;
    Config m_config;
    std::unique_ptr<BooksLock> m_lock;
    std::unique_ptr<Database> m_main;
    std::unique_ptr<Database> m_side;
    QString m_layoutNotice;
    Session m_session;
    QDateTime m_openedAt;
    ServerSeat *m_seatHeard = nullptr;
    std::optional<PartnerGroupTree::Node> m_partnerTree;
    quint64 m_partnerTreeCount = 1;
};

} // namespace ledgora
