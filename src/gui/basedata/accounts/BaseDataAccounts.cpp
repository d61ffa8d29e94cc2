/*
 * Opens the category, opening-balance and account windows on the open books and hands their
 * answers back, running each window inside guarded. The two pickers can be replaced by test
 * functions kept in function-local statics; while one is set, the real window is never built.
 */
#include "BaseDataAccounts.h"

#include "Tfmgxfy.h"
#include "Tfmjbqtsr.h"
#include "Tfmzh.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "opening/Tfmwizzard.h"

#include <memory>
#include <utility>

namespace ledgora {

namespace {

AccountPicker &accountPicker() {
    static AccountPicker picker;
    return picker;
}

CategoryPicker &categoryPicker() {
    static CategoryPicker picker;
    return picker;
}

std::unique_ptr<CategoryWindow> categoryWindow(Books &books, CategoryService::Kind kind, QWidget *parent) {
    // Income gets Tfmjbqtsr and every other kind gets Tfmgxfy.
    if (kind == CategoryService::Kind::Income)
        return std::make_unique<Tfmjbqtsr>(books, parent);
    return std::make_unique<Tfmgxfy>(books, parent);
}

void openCategories(Books &books, CategoryService::Kind kind, QWidget *parent) {
    if (!books.isOpen())
        return;
    guarded([&] { categoryWindow(books, kind, parent)->exec(); });
}

} // namespace

void openIncomeCategories(Books &books, QWidget *parent) {
    openCategories(books, CategoryService::Kind::Income, parent);
}

void openExpenseCategories(Books &books, QWidget *parent) {
    openCategories(books, CategoryService::Kind::Expense, parent);
}

bool openOpeningWizard(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return false;
    // Stays false when guarded stops before the wizard can be asked about its amounts.
    bool saved = false;
    guarded([&] {
        Tfmwizzard wizard(books.db(), parent);
        wizard.exec();
        saved = wizard.amountsSaved();
    });
    return saved;
}

AccountChoice pickAccount(Books &books, QWidget *parent, const Money &amount, const QString &memo) {
    if (accountPicker())
        return accountPicker()(parent, amount, memo);
    // Filled before the window runs, so a failed or cancelled picker still returns the caller's
    // amount and memo, with accepted left false.
    AccountChoice chosen;
    chosen.amount = amount;
    chosen.memo = memo;
    guarded([&] {
        Tfmzh picker(books.db(), parent);
        picker.setAmount(amount);
        picker.setMemo(memo);
        picker.exec();
        // Assigns through the base, so only accepted, id and name are overwritten here.
        static_cast<SubjectChoice &>(chosen) = picker.choice();
        chosen.amount = picker.amount();
        chosen.memo = picker.memo();
    });
    return chosen;
}

SubjectChoice pickCategory(Books &books, QWidget *parent, CategoryService::Kind kind) {
    if (categoryPicker())
        return categoryPicker()(parent, kind);
    SubjectChoice chosen;
    guarded([&] {
        const std::unique_ptr<CategoryWindow> window = categoryWindow(books, kind, parent);
        window->setPickerMode(true);
        window->exec();
        chosen = window->choice();
    });
    return chosen;
}

AccountPicker setAccountPicker(AccountPicker picker) {
    // std::exchange stores the new function and returns the one it replaces; an empty function
    // makes the `if` above fall through to the real window.
    return std::exchange(accountPicker(), std::move(picker));
}

CategoryPicker setCategoryPicker(CategoryPicker picker) {
    return std::exchange(categoryPicker(), std::move(picker));
}

} // namespace ledgora
