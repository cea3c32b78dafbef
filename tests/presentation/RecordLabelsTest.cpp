// The clock the record labels show: minutes and seconds, whatever the time.
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/RecordLabels.h"

TEST(RecordLabels, TheClockShowsMinutesAndSecondsForAnyTime) {
  const std::pair<double, const char*> cases[] = {
      {65.4, "1:05"},
      {-3, "0:00"},
      {NAN, "0:00"},
      // Far past any record: a large clock, never a negative one.
      {1e19, "16666666666:40"},
      {INFINITY, "16666666666:40"},
  };
  for (const auto& [seconds, shown] : cases) EXPECT_EQ(game::ClockTime(seconds), shown) << seconds;
}
