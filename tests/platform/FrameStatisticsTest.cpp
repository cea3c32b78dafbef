// Frame-time statistics: nearest-rank quantiles and the report's lines.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/FrameStatistics.h"

using engine::FrameStatistics;

// Feeds hand-made samples to FrameStatistics and checks what comes out: first the static Quantile
// on plain lists, then the text Report writes after frames went in through Add.
TEST(FrameStatistics, QuantilesTakeTheNearestRank) {
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
  struct Case {
    std::vector<double> samples;
    double q, expected;
  };
  // The rank is q times the count, rounded up: for {3, 1, 2} at 0.5 that is 1.5, so rank 2 of the
  // sorted list. A q of 0 still yields the smallest sample, and an empty list yields 0.
  const Case cases[] = {
      {hundred, 0.5, 50}, {hundred, 0.99, 99}, {hundred, 1.0, 100}, {hundred, 0.0, 1},
      {{7}, 0.99, 7},     {{}, 0.5, 0},        {{3, 1, 2}, 0.5, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FrameStatistics::Quantile(c.samples, c.q), c.expected)
        << c.samples.size() << " samples, q " << c.q;
}

TEST(FrameStatistics, ReportShowsDrawingOnlyWhenSomethingWasDrawn) {
  FrameStatistics headless;
  // Seconds go in and milliseconds come out: 0.002 is printed as 2.000.
  for (int i = 0; i < 10; ++i) headless.Add({0.002, 0.001, 0});
  std::ostringstream out;
  headless.Report(out);
  EXPECT_NE(out.str().find("over 10 frames"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("logic       2.000    2.000"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("drawing"), std::string::npos) << out.str();

  FrameStatistics window;
  window.Add({0.001, 0.001, 0.004});
  std::ostringstream drawn;
  window.Report(drawn);
  EXPECT_NE(drawn.str().find("drawing     4.000"), std::string::npos) << drawn.str();
}
