#pragma once

namespace ledgora {

// Moments of new moon (Meeus, "Astronomical Algorithms", chapter 49; within a minute for 1900-2100).
class NewMoon {
public:
    // Julian Ephemeris Day of lunation k; k = 0 is the new moon of 6 January 2000.
    static double julianEphemerisDay(int k);
    // The lunation whose new moon is the last one at or before the moment.
    static int lunationAtOrBefore(double julianEphemerisDay);
};

} // namespace ledgora
