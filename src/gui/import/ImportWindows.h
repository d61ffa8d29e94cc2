#pragma once

namespace ledgora {

class Books;

namespace importwindows {

// Lets the partner window's "数据导入" open the import on these books.
void registerImportOpener(Books &books);

} // namespace importwindows

} // namespace ledgora
