#pragma once

#include <cstdlib>
#include <ctime>

// Local dates in these tests are Japan's (UTC+9, no summer time), whatever the
// machine's zone.
inline void UseJapanTime() {
    setenv("TZ", "JST-9", 1);
    tzset();
}
