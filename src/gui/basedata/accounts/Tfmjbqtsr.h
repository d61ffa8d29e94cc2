#pragma once

#include "CategoryWindow.h"

namespace ledgora {

// The income categories "其他收入".
class Tfmjbqtsr : public CategoryWindow {
    Q_OBJECT
public:
    explicit Tfmjbqtsr(Books &books, QWidget *parent = nullptr)
        : CategoryWindow(books, CategoryService::Kind::Income, parent) {}
};

} // namespace ledgora
