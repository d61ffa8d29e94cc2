#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace ledgora {

class Books;

// Shows the draft list modally (业务处理 › 草稿 and the drafts shortcut). The type filter stays as it
// was last time unless `expenseFilter` first chooses "<费用处理草稿>".
void showDrafts(Books &books, QWidget *parent, bool expenseFilter);

// Asks "查找单据" for a document number: the typed text, or nullopt when the user cancelled.
std::optional<QString> askDocumentNumber(QWidget *parent);

} // namespace ledgora
