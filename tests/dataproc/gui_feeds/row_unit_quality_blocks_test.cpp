// The ride-quality and vacuum blocks fed from row-unit packets, the
// demonstration ride quality and the ride quality sent to the down-force
// module.
#include <gtest/gtest.h>

#include <cmath>

#include "dataproc/gui_feeds/row_quality_blocks.h"
#include "row_quality_fixture.h"

namespace row_unit_quality_blocks_test {
namespace {

using namespace row_quality_fixture;
using veltrin::config::PlanterConfig_DownForce;

// A row whose module reports the given ride byte.
void ride_row(ThreadComm::DcRowUnitPacket& packet, int row, uint8_t ride_byte) {
  // A row counts only while its 0x80 report bit is set. A ride byte without that bit is ignored,
  // as row 3 shows in the first test.
  packet.entries[row].reports = 0x80;
  // The byte is the percentage lost, not the quality itself: 5 reads back as 100 - 5 = 95 %. The
  // value 255 means no ride byte and gives no data even though the row reports.
  packet.entries[row].velocity_pct = ride_byte;
}

// GoogleTest builds a new fixture for each test, so blocks_ starts without history and packet_
// without a reporting row. Within one test blocks_ keeps its blocks from one update to the next,
// which is how a spacing update can change the ride-quality status that follows it.
class RowUnitQualityBlocksTest : public RowQualityTest {
 protected:
  // Makes the spacing block's overall status normal (false) or alert (true).
  void set_spacing_flagged(bool flagged) {
    auto packet = rq_calc_packet();
    // 200 tenths of a percent is 20 % moderate misplacement, leaving 80 % good spacing, below the
    // 90 % limit; 0 leaves 100 %. Only row 0 gets a word, so it alone decides the status, and a
    // single update is enough to flag it.
    rq_set_word(packet, 0, 0, 0, flagged ? 200 : 0, 0, 4);
    blocks_.update_spacing_block(packet, config_, rq_reporting_rows(), 0, 0);
  }

  veltrin::config::PlanterConfig config_ = rq_planter(6);
  // The noise source is pinned to 1.0 so that demonstration figures would be repeatable; figures
  // taken from real ride bytes do not use it.
  RowQualityBlocks blocks_{[] { return 1.0; }};
  ThreadComm::DcRowUnitPacket packet_{};
};

TEST_F(RowUnitQualityBlocksTest, RideQualityIsFlaggedOnlyWhileTheSpacingBlockIsFlagged) {
  ride_row(packet_, 0, 5);               // 95 %
  ride_row(packet_, 1, 20);              // 80 %, below the 90 % limit
  ride_row(packet_, 2, 255);             // no ride byte
  packet_.entries[3].velocity_pct = 10;  // the row does not report
  // Both passes feed the same ride packet to the same object, so the change in status can come
  // only from the spacing block. The spacing update has to run first because the ride-quality
  // update reads the status it left behind.
  for (const bool flagged : {false, true}) {
    SCOPED_TRACE(flagged ? "spacing flagged" : "spacing normal");
    set_spacing_flagged(flagged);
    blocks_.update_ride_quality_block(packet_, config_, {});
    const RideQualityBlock b = last_posted<RideQualityBlock>(GUI_DATA_IN_RIDE_QUALITY);
    EXPECT_EQ(b.row_count, 6);
    EXPECT_FLOAT_EQ(b.alert_limit, 90.0f);
    EXPECT_FLOAT_EQ(b.rows[0].ride_quality, 95.0f);
    EXPECT_FLOAT_EQ(b.rows[1].ride_quality, 80.0f);
    // Only rows 0 and 1 have a figure: (95 + 80) / 2 = 87.5. That is already below the limit of
    // 90, yet the block stays normal until spacing is flagged.
    EXPECT_FLOAT_EQ(b.average, 87.5f);
    EXPECT_EQ(b.rows[1].status, flagged ? kQualityAlert : kQualityNormal);
    EXPECT_EQ(b.rows[0].status, flagged ? kQualityNormalOthersFlagged : kQualityNormal);
    EXPECT_EQ(b.status, flagged ? kQualityAlert : kQualityNormal);
    EXPECT_EQ(b.rows[2].status, kQualityNoData);
    EXPECT_EQ(b.rows[3].status, kQualityNoData);
    EXPECT_FLOAT_EQ(b.rows[3].ride_quality, 0.0f);
  }
}

// packet_ is still all zeros, so no row has its report bit. The average is then -1, which cannot
// be mistaken for a percentage.
TEST_F(RowUnitQualityBlocksTest, NoReportingRowGivesNoRideQuality) {
  blocks_.update_ride_quality_block(packet_, config_, {});
  const RideQualityBlock b = last_posted<RideQualityBlock>(GUI_DATA_IN_RIDE_QUALITY);
  EXPECT_EQ(b.status, kQualityNoData);
  EXPECT_FLOAT_EQ(b.average, -1.0f);

  // Posting again without an update must send the held block unchanged; the comparison covers
  // every byte of it.
  blocks_.post_ride_quality_block();
  const RideQualityBlock again = last_posted<RideQualityBlock>(GUI_DATA_IN_RIDE_QUALITY);
  EXPECT_EQ(std::memcmp(&again, &b, sizeof b), 0);
}

// The average, rounded to a whole percent, goes to a down-force module that
// is present unless the planter's down force is the Kalvorn system.
TEST_F(RowUnitQualityBlocksTest, DownForceModuleGetsTheAverageOnlyWhenPresentAndNotKalvorn) {
  struct Case {
    bool present;
    PlanterConfig_DownForce::DownForceSystem system;
    bool sent;
  };
  // Each refusal is tried alone: the third case has the module but the excluded system, the fourth
  // an accepted system but no module.
  const Case cases[] = {
      {true, PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_OTHER, true},
      {true, PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, true},
      {true, PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN, false},
      {false, PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_OTHER, false},
  };
  // The bytes give 88 % and 87 %, so the average falls exactly on a half and must round up to 88.
  ride_row(packet_, 0, 12);
  ride_row(packet_, 1, 13);  // average 87.5
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.present << " " << c.system);
    config_.mutable_down_force()->set_down_force_system(c.system);
    RideQualityContext context;
    context.down_force_module_present = c.present;
    blocks_.update_ride_quality_block(packet_, config_, context);
    // Reading the commands empties the command inbox, so each case sees only its own. Comparing
    // whole vectors also checks that exactly one command went out. The second case expects 88
    // again although the average has not changed since the first.
    EXPECT_EQ(ride_quality_commands(), c.sent ? std::vector<int32_t>{88} : std::vector<int32_t>{});
  }
}

// The call number starts at 1 and sets the phase, with a full wave about every 20 calls. For field
// "16" the first call gives 98 + 0.75 * sin(0.315) + 0.25, about 98.48.
double ride_demo_expected(double base, double amplitude, double noise, int call) {
  return base + amplitude * std::sin(0.99 * call / 3.14159) + noise;
}

// With a noise source fixed at its top, each reporting row shows the wave of
// its field; field "15" changes its wave every 60 updates.
TEST_F(RowUnitQualityBlocksTest, DemonstrationFiguresFollowTheFieldNumber) {
  struct Case {
    const char* field;
    float ground_speed;
    double base;
    double amplitude;
    double noise;
  };
  // Field "7" appears twice because its wave also depends on ground speed: the switch lies between
  // 6.7 and 6.8.
  const Case cases[] = {
      {"16", 0.0f, 98.0, 0.75, 0.25},
      {"7", 6.8f, 85.0, 2.5, 0.5},
      {"7", 6.7f, 97.5, 0.8, 0.25},
  };
  // The real figure would be 50 %, far from each wave below, so a match shows that the
  // demonstration replaced it. The row still has to report to get a figure.
  ride_row(packet_, 2, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " at " << c.ground_speed);
    // The wave's position is kept inside the object, so each case needs a new one for its calls to
    // count from 1.
    RowQualityBlocks blocks([] { return 1.0; });
    RideQualityContext context{true, 0, c.field, c.ground_speed, false};
    for (int call = 1; call <= 3; ++call) {
      blocks.update_ride_quality_block(packet_, config_, context);
      EXPECT_NEAR(blocks.ride_quality().rows[2].ride_quality, ride_demo_expected(c.base, c.amplitude, c.noise, call),
                  1e-4);
    }
    EXPECT_EQ(blocks.ride_quality().rows[1].status, kQualityNoData);  // not reporting: no figure drawn
  }

  // With the noise source at -1.0 the noise term turns negative, which checks the other end of its
  // range.
  RowQualityBlocks blocks([] { return -1.0; });
  const RideQualityContext field_15{true, 0, "15", 0.0f, false};
  // Calls 1 to 60 use the first wave, 61 to 120 the second, and 121 is the first call back on the
  // first wave. The phase runs on through both changes and does not restart.
  for (int call = 1; call <= 121; ++call) {
    blocks.update_ride_quality_block(packet_, config_, field_15);
    const bool first_wave = call <= 60 || call > 120;
    const double expected =
        first_wave ? ride_demo_expected(91.5, 2.0, -0.5, call) : ride_demo_expected(81.0, 2.5, -0.5, call);
    ASSERT_NEAR(blocks.ride_quality().rows[2].ride_quality, expected, 1e-4) << "call " << call;
  }
}

TEST_F(RowUnitQualityBlocksTest, DemonstrationNeedsDemoModeInNormalSystemMode) {
  ride_row(packet_, 0, 30);
  // The first context has demo mode off, the second has it on but a system mode other than 0.
  // Field "16" would show about 98 %, so the 70 % from byte 30 proves the real figure was used.
  const RideQualityContext cases[] = {{false, 0, "16", 0.0f, false}, {true, 3, "16", 0.0f, false}};
  for (const RideQualityContext& context : cases) {
    blocks_.update_ride_quality_block(packet_, config_, context);
    EXPECT_FLOAT_EQ(blocks_.ride_quality().rows[0].ride_quality, 70.0f);
  }
}

// The first reading of each kind fills a sensor; codes 10 and 11 have the
// wide scale.
TEST_F(RowUnitQualityBlocksTest, VacuumReadingsFillTheirSensorWithTheirScale) {
  struct Case {
    const char* name;
    int code;
    int raw;
    bool first;
    bool second;
    float vacuum;
    int status;
  };
  // Codes 1 and 2 convert as (raw - 25) * 0.137, codes 10 and 11 as (raw - 128) * 0.274. Raw 61
  // gives 4.93 and 62 gives 5.07, on either side of the low limit; 244 gives 31.78 and 245 gives
  // 32.06, on either side of the high one. An alert needs only one update.
  const Case cases[] = {
      {"code 1", 1, 100, true, false, 75 * 0.137f, kQualityNormal},
      {"code 10", 10, 200, true, false, 72 * 0.274f, kQualityNormal},
      {"code 2", 2, 150, false, true, 125 * 0.137f, kQualityNormal},
      {"code 11 below band", 11, 140, false, true, 12 * 0.274f, kQualityAlert},
      {"negative stored as 0", 1, 20, true, false, 0.0f, kQualityAlert},
      {"other code", 3, 100, false, false, 0.0f, kQualityNoData},
      {"just below 5", 1, 61, true, false, 36 * 0.137f, kQualityAlert},
      {"just above 5", 1, 62, true, false, 37 * 0.137f, kQualityNormal},
      {"just below 32", 10, 244, true, false, 116 * 0.274f, kQualityNormal},
      {"just above 32", 10, 245, true, false, 117 * 0.274f, kQualityAlert},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int place = 0; place < 2; ++place) {  // the module record, then an extra sensor word
      ThreadComm::DcRowUnitPacket packet{};
      if (place == 0) {
        // The code sits in the low bits; 0xC0 sets the two top bits to check that they do not
        // disturb it.
        packet.entries[0].flags = static_cast<uint8_t>(0xC0 | c.code);
        packet.entries[0].sensor_value = static_cast<uint8_t>(c.raw);
      } else {
        packet.details[0].sensor_type[2] = static_cast<uint16_t>(c.code);
        packet.details[0].sensor_average[2] = static_cast<uint16_t>(c.raw);
      }
      RowQualityBlocks blocks;
      blocks.update_vacuum_block(packet, config_);
      const VacuumRow& row = blocks.vacuum().rows[0];
      EXPECT_EQ(row.first_sensor, c.first ? 1 : 0);
      EXPECT_EQ(row.second_sensor, c.second ? 1 : 0);
      EXPECT_FLOAT_EQ(row.vacuum, c.vacuum);
      EXPECT_EQ(row.status, c.status);
      EXPECT_EQ(blocks.vacuum().status, c.status);
    }
  }
}

TEST_F(RowUnitQualityBlocksTest, VacuumTakesEachSensorOnceAndSumsUpTheRows) {
  config_.mutable_planter()->set_meter_type(veltrin::config::PlanterConfig_Planter::METER_TYPE_OTHER);
  // Row 0 gets its first sensor from the module record, which wins over the extra words. The
  // ignored code 10 reading would be 122 * 0.274 = 33.4, out of band, so using it would show in
  // the row's status as well.
  packet_.entries[0].flags = 1;
  packet_.entries[0].sensor_value = 100;   // 10.275, the first sensor
  packet_.details[0].sensor_type[0] = 10;  // a second first-sensor reading: ignored
  packet_.details[0].sensor_average[0] = 250;
  packet_.details[0].sensor_type[1] = 11;  // the second sensor
  packet_.details[0].sensor_average[1] = 150;
  packet_.details[1].sensor_type[0] = 2;
  packet_.details[1].sensor_average[0] = 40;  // 2.055: out of band
  packet_.details[5].sensor_type[0] = 1;
  packet_.details[5].sensor_average[0] = 100;
  // This reading would be 5 * 0.137 = 0.685 and would become the lowest if row 6 were counted.
  packet_.details[6].sensor_type[0] = 1;  // beyond the planter's six rows
  packet_.details[6].sensor_average[0] = 30;

  for (int update = 1; update <= 2; ++update) {
    blocks_.update_vacuum_block(packet_, config_);
    const VacuumBlock b = last_posted<VacuumBlock>(GUI_DATA_IN_VACUUM);
    EXPECT_EQ(b.rows[0].first_sensor, 1);
    EXPECT_EQ(b.rows[0].second_sensor, 1);
    EXPECT_FLOAT_EQ(b.rows[0].vacuum, 75 * 0.137f);
    EXPECT_EQ(b.rows[0].status, kQualityNormalOthersFlagged);
    EXPECT_EQ(b.rows[1].status, kQualityAlert);
    // The run counts consecutive updates out of band, so sending the same packet twice gives 1 and
    // then 2.
    EXPECT_EQ(b.rows[1].out_of_band_run, update);
    EXPECT_EQ(b.rows[6].status, kQualityNoData);
    EXPECT_EQ(b.status, kQualityAlert);
    EXPECT_FLOAT_EQ(b.lowest, 15 * 0.137f);
    // The three rows with a reading average 7.535, which is within the limits, so the overall
    // alert comes from row 1 and not from the average.
    EXPECT_FLOAT_EQ(b.average, (75 * 0.137f + 15 * 0.137f + 75 * 0.137f) / 3.0f);
    EXPECT_EQ(b.low_limit, 5);
    EXPECT_EQ(b.high_limit, 32);
    EXPECT_EQ(b.row_count, 6);
    EXPECT_EQ(b.meter_type, veltrin::config::PlanterConfig_Planter::METER_TYPE_OTHER);
  }

  packet_.details[1].sensor_average[0] = 100;  // back in band
  blocks_.update_vacuum_block(packet_, config_);
  EXPECT_EQ(blocks_.vacuum().rows[1].out_of_band_run, 0);
  EXPECT_EQ(blocks_.vacuum().status, kQualityNormal);
  EXPECT_EQ(blocks_.vacuum().rows[1].status, kQualityNormal);

  blocks_.update_vacuum_block(ThreadComm::DcRowUnitPacket{}, config_);
  EXPECT_EQ(blocks_.vacuum().status, kQualityNoData);
  // The figure is -1 and not 0, because 0 is a value a real reading can be stored as.
  EXPECT_FLOAT_EQ(blocks_.vacuum().average, -1.0f);
  EXPECT_FLOAT_EQ(blocks_.vacuum().lowest, -1.0f);
}

}  // namespace
}  // namespace row_unit_quality_blocks_test
