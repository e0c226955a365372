// The row-control conditions over the GUI data: row control from the
// presence byte or the first Lintrel module, drives from a signed count or
// a serial drive, swath sections from the first entries of the status.
#include "gui/sections/core/row_control_conditions.h"

#include <gtest/gtest.h>

#include "gui/sections/row_control_fixture.h"

namespace Gui::test {
namespace {

TEST(RowControlConditionsTest, ThePresenceByteDecidesWhileEitherLowBitIsSet) {
  struct Case {
    uint8_t presence;
    uint8_t lintrel_state;
    bool present;
  };
  // With bit 0 or bit 1 set, bit 1 is the answer: 0x1 is absent even with an active module, 0x2
  // and 0x3 are present without one. 0x0 and 0x4 have both bits clear, so the state of module 0
  // decides.
  const Case cases[] = {
      {0x0, PERIPH_ACTIVE, true},  {0x0, 0, false}, {0x1, PERIPH_ACTIVE, false},
      {0x2, 0, true},              {0x3, 0, true},  {0x4, PERIPH_ACTIVE, true},
  };
  for (const Case& c : cases) {
    system_info_data info{};
    info.feature_status[kFeatureKrotorDrives] = c.presence;
    info.lnm[0].periph_state = c.lintrel_state;
    // The casts to int print the bytes as numbers; a uint8_t would be streamed as a character.
    EXPECT_EQ(row_control_present(info), c.present) << int{c.presence} << " " << int{c.lintrel_state};
  }
}

TEST(RowControlConditionsTest, ANegativeDriveCountIsNoDriveButASerialDriveIs) {
  system_info_data info{};
  info.feature_status[kFeatureKrotorDrives] = kFeatureDetected;
  vr_drive_state_t drives{};
  // Read as a signed byte, 0xFF is -1, so a plain test for non-zero would wrongly report drives.
  drives.detected_tanks = 0xFF;
  EXPECT_FALSE(drives_detected(info, drives));
  drives.detected_tanks = 2;
  EXPECT_TRUE(drives_detected(info, drives));
  drives.detected_tanks = 0;
  // The tank count is back at 0, so this entry alone must be found; index 3 shows that the search
  // goes past the first serial entry.
  drives.serial[3].enabled = 1;
  EXPECT_TRUE(drives_detected(info, drives));
  info.feature_status[kFeatureKrotorDrives] = kFeatureConfigured;
  EXPECT_FALSE(drives_detected(info, drives)) << "no row control";
}

TEST(RowControlConditionsTest, SwathSectionsCountOnlyTheFirstEntries) {
  system_info_data info{};
  info.feature_status[kFeatureKrotorDrives] = kFeatureDetected;
  veltrin::config::PlanterConfig config = swath_planter(8, 4, 2);
  SwathSectionStatus swath{};
  // Index 2 is the third entry, so it counts only from a section count of 3; with 2 the scan stops
  // one short of it.
  swath.controller_sections[2].flag_a = 1;
  EXPECT_FALSE(swath_sections_detected(info, swath, config)) << "entry count 0";
  swath.controller_section_count = 2;
  EXPECT_FALSE(swath_sections_detected(info, swath, config)) << "detected beyond the count";
  swath.controller_section_count = 3;
  EXPECT_TRUE(swath_sections_detected(info, swath, config));
  swath.controller_section_count = 1000;
  EXPECT_TRUE(swath_sections_detected(info, swath, config)) << "a count past the entries is cut";
  // The status still reports a detected section; the disabled control style alone changes the
  // answer.
  config.mutable_swath_control()->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_DISABLED);
  EXPECT_FALSE(swath_sections_detected(info, swath, config));
}

}  // namespace
}  // namespace Gui::test
