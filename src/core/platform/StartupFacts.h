#pragma once

namespace ledgora {

// What the start-up found before the main window opens.
struct StartupFacts {
    bool restricted = false; // the main database is missing: only restore and exit
    bool internetTime = false;
    bool dateConfirmed = false;
};

} // namespace ledgora
