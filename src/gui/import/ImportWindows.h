#pragma once

class QWidget;

namespace ledgora {

class Books;

namespace importwindows {

// The partner window's "数据导入": the import on these books, modal; true when it ran.
bool openImport(Books &books, QWidget *parent);

} // namespace importwindows

} // namespace ledgora
