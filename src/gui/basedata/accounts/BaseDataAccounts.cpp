#include "BaseDataAccounts.h"

#include "Tfmgxfy.h"
#include "Tfmjbqtsr.h"
#include "Tfmzh.h"
#include "books/Books.h"
#include "common/Messenger.h"
#include "db/DbError.h"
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
    if (kind == CategoryService::Kind::Income)
        return std::make_unique<Tfmjbqtsr>(books, parent);
    return std::make_unique<Tfmgxfy>(books, parent);
}

void openCategories(Books &books, CategoryService::Kind kind, QWidget *parent) {
    if (!books.isOpen())
        return;
    try {
        categoryWindow(books, kind, parent)->exec();
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
    }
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
    try {
        Tfmwizzard wizard(books.db(), parent);
        wizard.exec();
        return wizard.amountsSaved();
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
        return false;
    }
}

AccountChoice pickAccount(Books &books, QWidget *parent, const Money &amount, const QString &memo) {
    if (accountPicker())
        return accountPicker()(parent, amount, memo);
    AccountChoice chosen;
    chosen.amount = amount;
    chosen.memo = memo;
    try {
        Tfmzh picker(books.db(), parent);
        picker.setAmount(amount);
        picker.setMemo(memo);
        picker.exec();
        static_cast<SubjectChoice &>(chosen) = picker.choice();
        chosen.amount = picker.amount();
        chosen.memo = picker.memo();
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
    }
    return chosen;
}

SubjectChoice pickCategory(Books &books, QWidget *parent, CategoryService::Kind kind) {
    if (categoryPicker())
        return categoryPicker()(parent, kind);
    try {
        const std::unique_ptr<CategoryWindow> window = categoryWindow(books, kind, parent);
        window->setPickerMode(true);
        window->exec();
        return window->choice();
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
        return {};
    }
}

AccountPicker setAccountPicker(AccountPicker picker) {
    return std::exchange(accountPicker(), std::move(picker));
}

CategoryPicker setCategoryPicker(CategoryPicker picker) {
    return std::exchange(categoryPicker(), std::move(picker));
}

} // namespace ledgora
