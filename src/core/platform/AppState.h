#pragma once

#include <QString>

namespace ledgora {

// Process-wide state from login to exit.
struct AppState {
    QString userNumber;       // 职员编号
    QString userName;         // 职员姓名
    bool isSys = false;       // the user's pro is "sys"
    bool restricted = false;  // the main database is missing: only restore and exit
    bool internetTime = false;
    bool dateConfirmed = false;

    static AppState &instance();
};

} // namespace ledgora
