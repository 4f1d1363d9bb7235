// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace quenador {
namespace {

// Local time is the zone's: the cases are in UTC and in a zone an hour
// ahead, where the day begins an hour earlier.
class SystemClockTest : public ::testing::Test {
 protected:
  void use_zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  void TearDown() override {
    unsetenv("TZ");
    tzset();
  }
};

TEST_F(SystemClockTest, DateAndTicksOfAMoment) {
  struct Case {
    const char* tz;
    std::time_t seconds;
    long ns;
    CalendarDate date;
    std::uint32_t ticks;
  };
  for (const Case& c : std::vector<Case>{
           {"UTC0", 0, 0, {1970, 1, 1}, 0},
           {"UTC0", 887'414'400, 0, {1998, 2, 14}, 0},                 // midnight
           {"UTC0", 887'414'400 + 1, 0, {1998, 2, 14}, 18},            // a second: 18.2 ticks
           {"UTC0", 887'414'400 + 3600, 500'000'000, {1998, 2, 14}, 65529},
           {"UTC0", 887'414'400 + 86'399, 999'999'999, {1998, 2, 14}, 1572479},  // the last tick of the day
           {"UTC0", 951'782'400, 0, {2000, 2, 29}, 0},
           {"CET-1", 887'414'400 - 3600, 0, {1998, 2, 14}, 0},         // local midnight, an hour ahead
           {"CET-1", 887'414'400 - 3601, 0, {1998, 2, 13}, 1572461},
       }) {
    use_zone(c.tz);
    const CalendarDate d = date_at(c.seconds);
    EXPECT_EQ(d.year, c.date.year) << c.tz << " " << c.seconds;
    EXPECT_EQ(d.month, c.date.month) << c.tz << " " << c.seconds;
    EXPECT_EQ(d.day, c.date.day) << c.tz << " " << c.seconds;
    EXPECT_EQ(ticks_at(c.seconds, c.ns), c.ticks) << c.tz << " " << c.seconds;
  }
}

}  // namespace
}  // namespace quenador
