// The configuration manager's view of the record comes from the published
// shared copy, member by member.
#include "dataproc/system_info/system_info_source.h"

#include <gtest/gtest.h>

#include "dataproc/system_info/recording_system_info_effects.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "dataproc/system_info/system_info_shared.h"

namespace {

TEST(SystemInfoSourceTest, MapsThePublishedRecord) {
  // Created first, so that it receives the effects of the publication below.
  const RecordingSystemInfoEffects effects;
  // Filled apart from the live record, so that the source can be read once before any of these
  // values are published.
  system_info_data info;
  info.system_mode = 2;
  info.hardware_version = 7;
  info.serial_number = 123456;
  info.flags = 0x01;
  info.storage_used_percent = 92.5f;
  info.rows[0].rum_state = 1;
  info.rows[12].rum_state = 3;  // lost still has a module
  // Any nonzero state counts as a module, so 1, 3 and 6 all become 1 in the result.
  info.rows[53].rum_state = 6;
  info.tk_slots[0].hardware_version = 4;
  info.tk_slots[3].hardware_version = 9;
  info.nbm.entry.periph_state = PERIPH_ACTIVE;
  info.feature_status[kFeatureKalvornDownForce] = kFeatureDetected;
  info.companion.value = 9812345;
  info.companion.link_flags = 0x03;

  // Only what was published counts.
  ThreadComm::SystemInfo before = system_info_source();
  EXPECT_EQ(before.serial_number, 0);

  system_info() = info;
  system_info().publish();
  // Clearing the live record after publishing proves that the values below come from the shared
  // copy.
  reset_system_info();
  const ThreadComm::SystemInfo out = system_info_source();
  EXPECT_EQ(out.application_mode, 2);
  EXPECT_EQ(out.hardware_version, 7);
  EXPECT_EQ(out.serial_number, 123456);
  EXPECT_TRUE(out.demo);
  EXPECT_FLOAT_EQ(out.data_drive_used_percent, 92.5f);
  std::array<int32_t, 54> rows{};
  rows[0] = rows[12] = rows[53] = 1;
  EXPECT_EQ(out.row_unit_modules, rows);
  // Slots 1 and 2 were never set and stay 0, so each version keeps the position of its slot.
  EXPECT_EQ(out.connector_hardware_versions, (std::array<int32_t, 4>{4, 0, 0, 9}));
  EXPECT_EQ(out.down_force_module, 1);
  EXPECT_EQ(out.module_presence, 0x02);
  EXPECT_EQ(out.accessory_serial_number, 9812345u);
  EXPECT_TRUE(out.accessory_present);
}

// The counterpart of the test above: configured instead of detected, and updating instead of
// active, leave both module answers at 0.
TEST(SystemInfoSourceTest, ConfiguredKalvornOrUpdatingNbmIsNoPresence) {
  const RecordingSystemInfoEffects effects;
  system_info().feature_status[kFeatureKalvornDownForce] = kFeatureConfigured;
  system_info().nbm.entry.periph_state = PERIPH_UPDATING;
  // Bits 1 to 5 are set and bit 0 is clear. The value 0x03 in the test above has bit 0 and reports
  // the accessory as present.
  system_info().companion.link_flags = 0x3E;  // flags without an active link
  system_info().publish();
  const ThreadComm::SystemInfo out = system_info_source();
  EXPECT_EQ(out.module_presence, 0);
  EXPECT_EQ(out.down_force_module, 0);
  EXPECT_FALSE(out.accessory_present);
}

}  // namespace
