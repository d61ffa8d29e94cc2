#pragma once

class QWidget;

namespace ledgora {

class Books;

// Shows the draft list modally (业务处理 › 草稿 and the drafts shortcut). The type filter stays as it
// was last time unless `expenseFilter` first chooses "<费用处理草稿>".
void showDrafts(Books &books, QWidget *parent, bool expenseFilter);

} // namespace ledgora
