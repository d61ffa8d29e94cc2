/*
 * Reads the company name and the first day of the open period, as of the application clock's
 * today, from one BookState over the database.
 */
#include "ReportContext.h"

#include "books/BookState.h"
#include "platform/AppClock.h"

namespace ledgora {

ReportContext ReportContext::read(Database &db) {
    const BookState state(db);
    ReportContext context;
    context.company = state.companyName();
    context.periodStart = state.periodStart(AppClock::today());
    return context;
}

} // namespace ledgora
