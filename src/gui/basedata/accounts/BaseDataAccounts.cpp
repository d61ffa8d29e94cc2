#include "BaseDataAccounts.h"

#include "Tfmgxfy.h"
#include "Tfmjbqtsr.h"
#include "Tfmzh.h"
#include "common/Messenger.h"
#include "db/DataModule.h"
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

std::unique_ptr<CategoryWindow> categoryWindow(CategoryService::Kind kind, QWidget *parent) {
    Database &db = DataModule::instance().main();
    if (kind == CategoryService::Kind::Income)
        return std::make_unique<Tfmjbqtsr>(db, parent);
    return std::make_unique<Tfmgxfy>(db, parent);
}

void openCategories(CategoryService::Kind kind, QWidget *parent) {
    try {
        categoryWindow(kind, parent)->exec();
    } catch (const DbError &e) {
        Messenger::instance().message(e.message());
    }
}

} // namespace

void openIncomeCategories(QWidget *parent) {
    openCategories(CategoryService::Kind::Income, parent);
}

void openExpenseCategories(QWidget *parent) {
    openCategories(CategoryService::Kind::Expense, parent);
}

bool openOpeningWizard(QWidget *parent) {
    try {
        Tfmwizzard wizard(DataModule::instance().main(), parent);
        wizard.exec();
        return wizard.amountsSaved();
    } catch (const DbError &e) {
        Messenger::instance().message(e.message());
        return false;
    }
}

AccountChoice pickAccount(QWidget *parent, const Money &amount, const QString &memo) {
    if (accountPicker())
        return accountPicker()(parent, amount, memo);
    AccountChoice chosen;
    chosen.amount = amount;
    chosen.memo = memo;
    try {
        Tfmzh picker(DataModule::instance().main(), parent);
        picker.setAmount(amount);
        picker.setMemo(memo);
        picker.exec();
        static_cast<SubjectChoice &>(chosen) = picker.choice();
        chosen.amount = picker.amount();
        chosen.memo = picker.memo();
    } catch (const DbError &e) {
        Messenger::instance().message(e.message());
    }
    return chosen;
}

SubjectChoice pickCategory(QWidget *parent, CategoryService::Kind kind) {
    if (categoryPicker())
        return categoryPicker()(parent, kind);
    try {
        const std::unique_ptr<CategoryWindow> window = categoryWindow(kind, parent);
        window->setPickerMode(true);
        window->exec();
        return window->choice();
    } catch (const DbError &e) {
        Messenger::instance().message(e.message());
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
