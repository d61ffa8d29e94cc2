#pragma once

#include "AccountChoice.h"
#include "SubjectChoice.h"
#include "basedata/CategoryService.h"
#include "money/Money.h"

#include <functional>

class QWidget;

namespace ledgora {

class Books;

// Entry points of the account, category and opening-balance windows, on the open books.
// Database errors are shown in the program's message window.

// 基本信息 › "收入科目" and "支出科目": the category windows as editors.
void openIncomeCategories(Books &books, QWidget *parent);
void openExpenseCategories(Books &books, QWidget *parent);

// "期初建帐". True when "完成" stored new opening amounts; the caller re-reads `createion` for the link.
bool openOpeningWizard(Books &books, QWidget *parent);

// The account picker for a voucher line; the amount and memo come back unchanged.
AccountChoice pickAccount(Books &books, QWidget *parent, const Money &amount = Money(),
                          const QString &memo = QString());
// The income or expense category window in picker mode: only a category without sub-categories.
SubjectChoice pickCategory(Books &books, QWidget *parent, CategoryService::Kind kind);

// Seams for tests of the voucher windows: replace a picker; each returns the one set before
// (an empty function puts the real window back).
using AccountPicker = std::function<AccountChoice(QWidget *, const Money &, const QString &)>;
using CategoryPicker = std::function<SubjectChoice(QWidget *, CategoryService::Kind)>;
AccountPicker setAccountPicker(AccountPicker picker);
CategoryPicker setCategoryPicker(CategoryPicker picker);

} // namespace ledgora
