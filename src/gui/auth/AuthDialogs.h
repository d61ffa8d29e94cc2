#pragma once

#include "books/Asker.h"

class QWidget;

namespace ledgora {

class Books;

// Shows the login window modally. On a pass the books' session holds the new user and true is
// returned; false when cancelled, escaped or after the third failure.
bool showLogin(Books &books, QWidget *parent = nullptr);
// The password confirmation that guards dangerous operations; true only for the current user's own password.
bool confirmPassword(Books &books, QWidget *parent);
// How a window answers a workflow's questions: each question in the message window, the password in
// the confirmation window above (closing it, or a wrong password it already said so of, declines).
Asker askInWindow(Books &books, QWidget *parent);
void changePassword(Books &books, QWidget *parent);
// The lock screen; returns when unlocked (ends the program on "退出程序").
void lockScreen(Books &books, QWidget *parent);

} // namespace ledgora
