// The planting diagnostics report: who reports, how often, and what the
// report carries.
#include "dataproc/monitors/planting_diagnostics/planting_diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlantingDiagData.pb.h"
#include "options/options.h"
#include "support/scoped_option.h"

namespace {

struct SentReport {
  std::string path;
  veltrin::protobuf::PlantingDiagData report;
};

class PlantingDiagnosticsTest : public testing::Test {
 protected:
  PlantingDiagnostics::Sender recorder() {
    return [this](const std::string& path, const veltrin::protobuf::PlantingDiagData& report) {
      sent_.push_back({path, report});
    };
  }

  std::vector<SentReport> sent_;
  PlantingDiagnostics diagnostics_{recorder()};
};

PlantingDiagInputs display(uint32_t serial) {
  PlantingDiagInputs in;
  in.serial_number = serial;
  return in;
}

TEST_F(PlantingDiagnosticsTest, OnlyTheReportingSeriesSends) {
  struct Case {
    uint32_t serial;
    int omap;
    bool sends;
  };
  const Case cases[] = {
      {8'199'999, 0, false}, {8'200'000, 0, true},  {8'210'000, 0, true},   {8'299'999, 0, true},
      {8'300'000, 0, false}, {8'210'000, 1, false}, {8'219'999, 1, false}, {8'220'000, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serial);
    ScopedOption omap(opt::omap, c.omap);
    PlantingDiagnostics diagnostics(recorder());
    sent_.clear();
    diagnostics.send_planting_diag(1, display(c.serial));
    ASSERT_EQ(sent_.size(), c.sends ? 1u : 0u);
    if (c.sends) {
      EXPECT_EQ(sent_[0].path, "/orvane/diag/" + std::to_string(c.serial));
    }
  }
}

TEST_F(PlantingDiagnosticsTest, AReportFollowsTheLastOneAfterMoreThanTenMinutes) {
  const int64_t first = 5'000'000;
  const struct {
    int64_t now_us;
    uint32_t serial;
    std::size_t sent;
  } steps[] = {
      {first, 8'250'000, 1},
      {first + 600'000'000, 8'250'000, 1},
      {first + 600'000'001, 8'100'000, 1},  // not of the series: not sent, nothing noted
      {first + 600'000'002, 8'250'000, 2},
      {first + 1'200'000'002, 8'250'000, 2},
  };
  for (const auto& step : steps) {
    diagnostics_.send_planting_diag(step.now_us, display(step.serial));
    EXPECT_EQ(sent_.size(), step.sent) << step.now_us;
  }
}

TEST_F(PlantingDiagnosticsTest, TheReportCarriesTheDisplaysHealth) {
  PlantingDiagInputs in = display(8'200'001);
  in.wall_seconds = 1'777'906'800;
  in.disk_total_bytes = 7'818'182'656;
  in.disk_used_percent = 47.25f;
  in.gps_comm_quality_percent = 98.6f;
  in.sentence_rates = {5, 0, 1, 1, 5, 5, 0, 0, 1, 0};
  in.accessory_versions = {2, 7, 13, 4};
  diagnostics_.send_planting_diag(1, in);
  ASSERT_EQ(sent_.size(), 1u);
  const veltrin::protobuf::PlantingDiagData& report = sent_[0].report;
  EXPECT_EQ(report.system().time(), 1'777'906'800);
  EXPECT_EQ(report.system().disk_total_size(), 7'818'182'656u);
  EXPECT_EQ(report.system().disk_space_used_pct_x10(), 473u);
  EXPECT_EQ(report.gps().comm_quality_pct(), 99u);
  EXPECT_EQ(std::vector<uint32_t>(report.gps().nmea_message_frequency().begin(),
                                  report.gps().nmea_message_frequency().end()),
            (std::vector<uint32_t>{5, 0, 1, 1, 5, 5, 0, 0, 1, 0}));
  EXPECT_EQ(report.clm().firmware_version_major(), 2u);
  EXPECT_EQ(report.clm().firmware_version_minor(), 7u);
  EXPECT_EQ(report.clm().firmware_version_revision(), 13u);
  EXPECT_EQ(report.clm().hardware_version_major(), 4u);
}

}  // namespace
