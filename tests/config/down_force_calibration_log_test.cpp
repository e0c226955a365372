// The down-force calibration lines of the configuration being loaded.
#include "config/down_force/down_force_calibration_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "support/debug_log_lines.h"

namespace veltrin::config {
namespace {

// The first take_log_lines() discards what earlier code logged, so the result holds the lines of
// this one call.
std::vector<std::string> calibration_lines(const PlanterConfig& config) {
  take_log_lines();
  log_down_force_calibration(config);
  return take_log_lines();
}

TEST(DownForceCalibrationLogTest, NoRowsGiveTheHeadersAlone) {
  const std::vector<std::string> expected = {"Set down force calibration\n", "KV Gains:  \n", "KV Offsets:  \n"};
  EXPECT_EQ(calibration_lines(PlanterConfig()), expected);
}

TEST(DownForceCalibrationLogTest, RowsOfTheGivenConfigurationUpTo54) {
  PlanterConfig config;
  auto* load = config.mutable_sensors()->mutable_load();
  load->add_row();  // defaults 0.065 and 32000
  load->add_row()->set_gain(0.2f);
  load->mutable_row(1)->set_zero_offset(-12);
  // Rows 2 to 59 carry their own index as zero offset, so the printed numbers show which row came
  // last.
  for (int i = 2; i < 60; ++i) load->add_row()->set_zero_offset(i);
  const std::vector<std::string> lines = calibration_lines(config);
  ASSERT_EQ(lines.size(), 3u);
  // rfind with position 0 matches at the start of the string only, which makes this a prefix
  // check.
  EXPECT_EQ(lines[1].rfind("KV Gains:  0.065 0.200 0.065 ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("KV Offsets:  32000 -12 2 3 ", 0), 0u) << lines[2];
  // Row 53 is the 54th and must end the line; the six rows after it are left out.
  EXPECT_NE(lines[2].find(" 53 \n"), std::string::npos);
  EXPECT_EQ(lines[2].find(" 54 "), std::string::npos);
  // A gain prints with one decimal point and the header has none, so the points count the gains.
  EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), '.'), 54);
}

}  // namespace
}  // namespace veltrin::config
