#pragma once

#include "TestHome.h"
#include "books/Books.h"
#include "platform/Config.h"

namespace ledgora::test {

// Opens the books of the program folder `home` with `user` logged in.
inline void openBooks(Books &books, const QString &home, const UserRecord &user) {
    books.open(home, Config(home));
    books.logIn(user);
}

// Names the company and starts the open period as the reports' titles and choosers read them.
inline void nameCompanyAndPeriod(Database &db, const QString &company, const QDate &periodStart) {
    db.exec(QStringLiteral("UPDATE customer_coinfo SET cval=? WHERE cname='公司名称'"), {company});
    db.exec(QStringLiteral("UPDATE setting SET restr=? WHERE setname='lastjc'"),
            {periodStart.toString(QStringLiteral("yyyy-M-d"))});
}

// A fresh program folder with its books open and a user logged in (the super user unless told).
class OpenBooks {
public:
    explicit OpenBooks(const UserRecord &user = {QStringLiteral("admin"), QStringLiteral("超级管理员"),
                                                 true}) {
        openBooks(books, home.path(), user);
    }

    TestHome home;
    Books books;
    Database &db() { return books.db(); }
};

} // namespace ledgora::test
