/*
 * Computes the 24 solar terms from the sun's apparent longitude. apparentLongitude sums the
 * truncated VSOP87 series for the earth's heliocentric longitude, turns it geocentric and adds
 * nutation and aberration. julianEphemerisDay starts from a guess and steps until the sun reaches
 * the term's angle. moment converts that instant to China's civil time through ChinaTime, and
 * datesOfYear and termOn read dates from it. Nothing is shared between calls but the constant
 * tables.
 */
#include "SolarTerms.h"

#include "ChinaTime.h"

#include <cmath>
#include <numbers>

namespace ledgora {

namespace {

// series evaluates each term as amplitude * cos(phase + frequency * tau), with tau in Julian
// millennia from J2000.
struct Term {
    double amplitude;
    double phase;
    double frequency;
};

// Periodic terms of the earth's heliocentric longitude (VSOP87D, as truncated in Meeus,
// "Astronomical Algorithms", appendix III), in units of 1e-8 radian.
constexpr Term L0[] = {
    {175347046, 0, 0},           {3341656, 4.6692568, 6283.07585},
    {34894, 4.6261, 12566.1517}, {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},      {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},   {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},  {1273, 2.0371, 529.691},
    {1199, 1.1096, 1577.3435},   {990, 5.233, 5884.927},
    {902, 2.045, 26.298},        {857, 3.508, 398.149},
    {780, 1.179, 5223.694},      {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},     {492, 4.205, 775.523},
    {357, 2.92, 0.067},          {317, 5.849, 11790.629},
    {284, 1.899, 796.298},       {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},      {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},      {202, 2.458, 6069.777},
    {156, 0.833, 213.299},       {132, 3.411, 2942.463},
    {126, 1.083, 20.775},        {115, 0.645, 0.98},
    {103, 0.636, 4694.003},      {102, 0.976, 15720.839},
    {102, 4.267, 7.114},         {99, 6.21, 2146.17},
    {98, 0.68, 155.42},          {86, 5.98, 161000.69},
    {85, 1.3, 6275.96},          {85, 3.67, 71430.7},
    {80, 1.81, 17260.15},        {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},         {74, 3.5, 3154.69},
    {74, 4.68, 801.82},          {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},         {61, 1.82, 7084.9},
    {57, 2.78, 6286.6},          {56, 4.39, 14143.5},
    {56, 3.47, 6279.55},         {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},         {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},         {41, 5.37, 8429.24},
    {41, 2.4, 19651.05},         {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},        {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},         {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},        {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},         {25, 3.16, 4690.48},
};
// The L1 to L5 tables are multiplied by tau once to five times in apparentLongitude's nested sum.
constexpr Term L1[] = {
    {628331966747, 0, 0},       {206059, 2.678235, 6283.07585},
    {4303, 2.6351, 12566.1517}, {425, 1.59, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},         {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.4, 796.3},           {36, 0.47, 775.52},
    {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},        {19, 4.97, 213.3},
    {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},        {12, 2.08, 4694.0},
    {11, 0.77, 553.57},         {10, 1.3, 6286.6},
    {10, 4.24, 1349.87},        {9, 2.7, 242.73},
    {9, 5.64, 951.72},          {8, 5.3, 2352.87},
    {6, 2.65, 9437.76},         {6, 4.67, 4690.48},
};
constexpr Term L2[] = {
    {52919, 0, 0},     {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.3},  {16, 3.68, 155.42},        {10, 0.76, 18849.23},    {9, 2.06, 77713.77},
    {7, 0.83, 775.52}, {5, 4.66, 1577.34},        {4, 1.03, 7.11},         {4, 3.44, 5573.14},
    {3, 5.14, 796.3},  {3, 6.05, 5507.55},        {3, 1.19, 242.73},       {3, 6.12, 529.69},
    {3, 0.31, 398.15}, {3, 2.28, 553.57},         {2, 4.38, 5223.69},      {2, 3.75, 0.98},
};
constexpr Term L3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},         {17, 5.49, 12566.15}, {3, 5.2, 155.42},
    {1, 4.72, 3.52},        {1, 5.3, 18849.23}, {1, 5.97, 242.73},
};
constexpr Term L4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr Term L5[] = {{1, 3.14, 0}};

// N is deduced from the array, so each table is passed without a separate count.
template <std::size_t N> double series(const Term (&terms)[N], double tau) {
    double sum = 0;
    for (const Term &t : terms)
        sum += t.amplitude * std::cos(t.phase + t.frequency * tau);
    return sum;
}

// j2000 is the Julian Day of the J2000 epoch; tropicalYear turns an angle into days at 360 degrees
// per 365.2422 days, about 1.0146 days per degree.
constexpr double pi = std::numbers::pi;
constexpr double j2000 = 2451545.0;
constexpr double tropicalYear = 365.2422;

double radians(double degrees) {
    return degrees * pi / 180.0;
}

// fmod keeps the sign of its first argument, so -30 stays -30 and becomes 330, while 725 becomes
// 5.
double normalise(double degrees) {
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// Difference target - actual folded into (-180, 180].
double angleDifference(double target, double actual) {
    // Folding lets the search cross 0 degrees the short way: target 0 with actual 359 gives
    // fmod(-359) = -359, then +360 = 1.
    double d = std::fmod(target - actual, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d <= -180.0)
        d += 360.0;
    return d;
}

// Indexed like julianEphemerisDay: entry i belongs to longitude 285 + 15i, taken modulo 360.
const char *const names[SolarTerms::Count] = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};

// toJulianDay gives the day number that begins at noon, so subtracting 0.5 gives the midnight that
// starts the date: 2000-01-01 gives 2451544.5.
double julianDayOf(const QDate &date) {
    return static_cast<double>(date.toJulianDay()) - 0.5;
}

} // namespace

// An index outside 0..23 gives a null string.
QString SolarTerms::name(int index) {
    if (index < 0 || index >= Count)
        return QString();
    return QString::fromUtf8(names[index]);
}

double SolarTerms::apparentLongitude(double julianEphemerisDay) {
    // tau counts Julian millennia of 365250 days from J2000; t is the same span in centuries,
    // which the nutation and anomaly polynomials use.
    const double tau = (julianEphemerisDay - j2000) / 365250.0;
    const double t = tau * 10.0;
    // A nested sum L0 + tau(L1 + tau(L2 + ...)) in units of 1e-8 radian; dividing by 1e8 gives
    // radians.
    const double heliocentric =
        (series(L0, tau) +
         tau * (series(L1, tau) +
                tau * (series(L2, tau) +
                       tau * (series(L3, tau) + tau * (series(L4, tau) + tau * series(L5, tau)))))) /
        1e8;
    // Geocentric longitude, then the conversion of VSOP87 to the FK5 frame.
    double longitude = heliocentric * 180.0 / pi + 180.0 - 0.09033 / 3600.0;

    // Nutation in longitude, short series (good to about 0.5").
    const double omega = radians(125.04452 - 1934.136261 * t);
    const double sunMean = radians(280.4665 + 36000.7698 * t);
    const double moonMean = radians(218.3165 + 481267.8813 * t);
    // Each coefficient is in arcseconds and the sum is divided by 3600 to give degrees; together
    // the terms can reach at most 17.20 + 1.32 + 0.23 + 0.21 = 18.96 arcseconds.
    const double nutation = (-17.20 * std::sin(omega) - 1.32 * std::sin(2 * sunMean) -
                             0.23 * std::sin(2 * moonMean) + 0.21 * std::sin(2 * omega)) /
                            3600.0;

    // Aberration needs the sun's distance; the equation of the centre gives it closely enough.
    const double e = 0.016708634 - 0.000042037 * t;
    // The anomaly is held in radians, but centre comes out in degrees, which is why the distance
    // formula converts it again.
    const double anomaly = radians(357.52911 + 35999.05029 * t);
    const double centre = (1.914602 - 0.004817 * t) * std::sin(anomaly) +
                          (0.019993 - 0.000101 * t) * std::sin(2 * anomaly) +
                          0.000289 * std::sin(3 * anomaly);
    // The ellipse's radius at the true anomaly, which is the mean anomaly plus the equation of the
    // centre.
    const double distance = 1.000001018 * (1 - e * e) / (1 + e * std::cos(anomaly + radians(centre)));
    // At distance 1 this is -20.4898/3600, about -0.00569 degrees.
    const double aberration = -20.4898 / 3600.0 / distance;

    // The corrections can push the sum below 0 or past 360, so it is normalised afterwards.
    longitude += nutation + aberration;
    return normalise(longitude);
}

double SolarTerms::julianEphemerisDay(int year, int index) {
    // Index 0 gives 285, index 5 gives 360, which becomes 0, and index 23 gives 630, which becomes
    // 270.
    const double target = normalise(285.0 + 15.0 * index);
    // 小寒 falls about 5 January; the terms are some 15.2 days apart.
    double jde = julianDayOf(QDate(year, 1, 5)) + index * tropicalYear / Count;
    // Each pass converts the remaining angle into days at the mean rate. The loop stops once a
    // step falls below 1e-7 day (about 8.6 ms), or after 20 passes.
    for (int i = 0; i < 20; ++i) {
        // Because the difference is folded, a step never exceeds half a tropical year in either
        // direction.
        const double step = angleDifference(target, apparentLongitude(jde)) * tropicalYear / 360.0;
        jde += step;
        if (std::abs(step) < 1e-7)
            break;
    }
    // When 20 passes do not converge, the last estimate is returned as it stands.
    return jde;
}

// julianEphemerisDay would accept any index through normalise, so the range is checked here and
// yields an invalid QDateTime instead.
QDateTime SolarTerms::moment(int year, int index) {
    if (index < 0 || index >= Count)
        return QDateTime();
    return ChinaTime::fromJulianEphemerisDay(julianEphemerisDay(year, index));
}

// Each term is computed on its own, and its date is the one in China's civil time, which can
// differ from the UTC date of the same moment.
std::array<QDate, SolarTerms::Count> SolarTerms::datesOfYear(int year) {
    std::array<QDate, Count> dates;
    for (int i = 0; i < Count; ++i)
        dates[static_cast<std::size_t>(i)] = moment(year, i).date();
    return dates;
}

// Only one candidate term is computed for a given day: the one for its half of the month.
QString SolarTerms::termOn(const QDate &date) {
    if (!date.isValid())
        return QString();
    // Every month holds two terms, the first before the 10th and the second after the 17th.
    const int index = (date.month() - 1) * 2 + (date.day() >= 15 ? 1 : 0);
    return moment(date.year(), index).date() == date ? name(index) : QString();
}

} // namespace ledgora
