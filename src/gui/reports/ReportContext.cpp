#include "ReportContext.h"

#include "db/SettingsStore.h"
#include "mainwindow/MainState.h"
#include "platform/AppClock.h"

namespace ledgora {

ReportContext ReportContext::read(Database &db) {
    const MainState &state = MainState::instance();
    ReportContext context;
    context.company = state.companyName.isEmpty() ? MainState::readCompanyName(db) : state.companyName;
    context.periodStart =
        state.periodStart.isValid() ? state.periodStart : SettingsStore(db).periodStart(AppClock::today());
    return context;
}

} // namespace ledgora
