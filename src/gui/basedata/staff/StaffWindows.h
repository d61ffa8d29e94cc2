#pragma once

class QWidget;

namespace ledgora {

class Books;

// Opens the staff window (基本信息 › 内部职员 and the staff shortcut) for a user who holds the right
// `内部职员qx`. True when the logged-in user's own rights or record changed, so that the main window
// applies the rights (and shows the user's name and number) again.
bool openStaff(Books &books, QWidget *parent);

} // namespace ledgora
