#pragma once

#include <QString>
#include <QtGlobal>

namespace ledgora {

// What a posting attempt came to. Only Posted wrote anything.
struct PostingResult {
    enum class Outcome {
        Posted,   // the voucher is in the books
        Refused,  // `message` says why; show it and keep the window as it is
        Declined, // the user answered no to a question; nothing to show
    };

    Outcome outcome = Outcome::Refused;
    QString message;
    qint64 registerId = 0; // `customer_lc` `编号` of the new header row
    QString number;
    bool booksOpened = false; // this posting put the books into use (hide the opening-balance shortcut)

    bool posted() const { return outcome == Outcome::Posted; }
};

} // namespace ledgora
