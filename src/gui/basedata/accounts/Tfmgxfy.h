#pragma once

#include "CategoryWindow.h"

namespace ledgora {

// The expense categories "费用支出".
class Tfmgxfy : public CategoryWindow {
    Q_OBJECT
public:
    explicit Tfmgxfy(Database &db, QWidget *parent = nullptr)
        : CategoryWindow(db, CategoryService::Kind::Expense, parent) {}
};

} // namespace ledgora
