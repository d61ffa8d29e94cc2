#pragma once

class QWidget;

namespace ledgora {

// Shows the login window modally. On a pass the login state (AppState) holds the new user and
// true is returned; false when cancelled, escaped or after the third failure.
bool showLogin(QWidget *parent = nullptr);
// The password confirmation that guards dangerous operations; true only for the current user's own password.
bool confirmPassword(QWidget *parent);
void changePassword(QWidget *parent);
// The lock screen; returns when unlocked (ends the program on "退出程序").
void lockScreen(QWidget *parent);

} // namespace ledgora
