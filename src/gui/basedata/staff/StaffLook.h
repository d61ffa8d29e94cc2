#pragma once

class QWidget;

namespace ledgora::stafflook {

// The program's window background, RGB(239, 247, 253).
void prepare(QWidget *window);

} // namespace ledgora::stafflook
