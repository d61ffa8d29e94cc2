#pragma once

#include <QFlags>
#include <QStringList>

namespace ledgora {

// What a committed write changed, as the windows that show the books care: each window refreshes
// from the changes it shows.
enum class BookChange {
    Vouchers = 0x1, // postings, reversals, drafts: the ledgers and the register
    Partners = 0x2, // partners, their groups and profiles
    Settings = 0x4, // the settings and the company details
    Closing = 0x8,  // month-ends, their undo, year-ends
    BaseData = 0x10 // accounts, categories, staff, rights and everything else
};
Q_DECLARE_FLAGS(BookChanges, BookChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(BookChanges)

// The changes a commit made, from the tables whose rows it wrote.
BookChanges changesOf(const QStringList &tables);

} // namespace ledgora
