#pragma once

#include "CategoryWindow.h"

namespace ledgora {

// The expense categories "费用支出".
class Tfmgxfy : public CategoryWindow {
    Q_OBJECT
public:
    explicit Tfmgxfy(Books &books, QWidget *parent = nullptr)
        : CategoryWindow(books, CategoryService::Kind::Expense, parent) {}
};

} // namespace ledgora
