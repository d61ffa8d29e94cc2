#pragma once

#include "db/Outcome.h"

#include <QString>
#include <QtGlobal>

namespace ledgora {

// What a posting attempt came to: posted, or refused, declined at a question or failed, and then
// nothing was written (show it and keep the window as it is).
struct PostingResult : Outcome {
    qint64 registerId = 0; // `customer_lc` `编号` of the new header row
    QString number;
    bool booksOpened = false; // this posting put the books into use (hide the opening-balance shortcut)

    bool posted() const { return ok(); }
};

} // namespace ledgora
