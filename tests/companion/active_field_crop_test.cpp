// The active field and crop the companion is told of: the selection copied,
// and the hybrids by tank or by row as the drive system and hybrid mode say.
#include "companion/active_field_crop.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "accessorysync.pb.h"
#include "PlanterConfig.pb.h"

namespace {

namespace as = veltrin::accessorysync::protobuf;
using veltrin::companion::active_field_crop;
using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

// One hybrid as a test wants it. Element i of rows says whether row i plants it, and the list may
// be shorter than that of another hybrid.
struct SeededHybrid {
  const char* name;
  // A value of -1 stands for a hybrid that is not in use.
  int32_t active;
  uint32_t tank;
  std::vector<bool> rows;
};

// A configuration whose active crop "Corn" holds the hybrids, each in the
// slot of its position.
ThreadComm::ConfigData data_with(Planter::DriveSystem drive, VariableRate::KsortHybridMode mode,
                                 std::initializer_list<SeededHybrid> hybrids) {
  auto config = std::make_shared<PlanterConfig>();
  config->mutable_planter()->set_drive_system(drive);
  config->mutable_variable_rate()->set_ksort_hybrid_mode(mode);
  // Points at the second crop, "Corn". "Soybeans" comes first so that code which takes the first
  // crop instead of the active one fails.
  config->set_crop_active_index(1);
  config->add_crop()->mutable_ryzel()->set_name("Soybeans");
  auto* crop = config->add_crop();
  crop->mutable_ryzel()->set_name("Corn");
  for (const SeededHybrid& seeded : hybrids) {
    auto* hybrid = crop->add_seed_hybrid();
    hybrid->mutable_ryzel()->set_name(seeded.name);
    hybrid->set_active(seeded.active);
    hybrid->set_active_tank(seeded.tank);
    for (const bool row : seeded.rows) hybrid->add_row_active(row);
    // The hybrid was just added, so the size less one is its own index: slot 0 refers to hybrid 0,
    // slot 1 to hybrid 1.
    crop->add_seed_active_index(crop->seed_hybrid_size() - 1);
  }
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(config, std::make_shared<const veltrin::config::CTDependencyList>());
  data.selected_field.mutable_client()->set_name("Client");
  // Set on the client alone. The test can then see that the flag is copied and that it does not
  // spread to the farm.
  data.selected_field.mutable_client()->set_deleted(true);
  data.selected_field.mutable_farm()->set_name("Farm");
  data.selected_field.mutable_field()->set_name("North");
  data.selected_field.mutable_field()->set_uuid("5F2C8D1E-0A4B-4C6D-9E8F-001122334455");
  return data;
}

std::vector<std::string> tanks(const as::ASActiveFieldCrop& message) {
  return {message.crop().hybrid_tank().begin(), message.crop().hybrid_tank().end()};
}

// "row:name:tank" of each entry.
std::vector<std::string> rows(const as::ASActiveFieldCrop& message) {
  std::vector<std::string> out;
  for (const as::ASHybrid& entry : message.crop().hybrid_row()) {
    out.push_back(std::to_string(entry.row()) + ":" + entry.hybrid_name() + ":" + std::to_string(entry.hybrid_tank()));
  }
  return out;
}

// No hybrids are given, so the crop name must be filled in even when there is nothing to list for
// tanks or rows.
TEST(ActiveFieldCropTest, TheSelectionGoesAsOneClientFarmAndField) {
  const ThreadComm::ConfigData data = data_with(Planter::DRIVE_SYSTEM_OTHER, VariableRate::VR_KSORT_HYBRID_MODE_DUAL, {});
  const as::ASActiveFieldCrop message = active_field_crop(data);
  // The message has a client entry of its own next to the tree. It stays unset, and the selection
  // is found in the tree only.
  EXPECT_FALSE(message.has_client());
  ASSERT_EQ(message.cff_config().client_size(), 1);
  const auto& client = message.cff_config().client(0);
  EXPECT_EQ(client.name(), "Client");
  EXPECT_TRUE(client.deleted());
  ASSERT_EQ(client.farm_size(), 1);
  EXPECT_EQ(client.farm(0).name(), "Farm");
  EXPECT_FALSE(client.farm(0).deleted());
  ASSERT_EQ(client.farm(0).field_size(), 1);
  // The field is compared as bytes, so its uuid and whatever else is set in it must arrive too,
  // not just the name.
  EXPECT_EQ(client.farm(0).field(0).SerializeAsString(), data.selected_field.field().SerializeAsString());
  EXPECT_EQ(message.crop().crop_name(), "Corn");
}

// For these drives the result is a name for each of the two tanks or an empty list, never one name
// alone.
TEST(ActiveFieldCropTest, TankDrivesNameTheHybridsOfTheirTanks) {
  const SeededHybrid first{"P1197", 0, 0, {}};
  const SeededHybrid second{"P0574", 1, 1, {}};
  // Assigned to tank 1 like the second hybrid, so only its -1 can keep it out.
  const SeededHybrid unused{"P9998", -1, 1, {}};
  struct Case {
    const char* what;
    Planter::DriveSystem drive;
    VariableRate::KsortHybridMode mode;
    std::initializer_list<SeededHybrid> hybrids;
    std::vector<std::string> tanks;
  };
  // Single mode repeats the hybrid of the first slot for both tanks and does not ask whether it is
  // in use: "P9998" is named although it has -1. Dual mode needs a hybrid in use for each tank. If
  // the second is unused or its slot is missing, the list is empty and the first is not named
  // either.
  const Case cases[] = {
      {"kSort single", Planter::DRIVE_SYSTEM_KSORT, VariableRate::VR_KSORT_HYBRID_MODE_SINGLE, {first, second},
       {"P1197", "P1197"}},
      {"wPrism dual", Planter::DRIVE_SYSTEM_WPRISM, VariableRate::VR_KSORT_HYBRID_MODE_DUAL, {first, second},
       {"P1197", "P0574"}},
      {"dual, hybrid 1 unused", Planter::DRIVE_SYSTEM_KSORT, VariableRate::VR_KSORT_HYBRID_MODE_DUAL, {first, unused},
       {}},
      {"dual, no second slot", Planter::DRIVE_SYSTEM_KSORT, VariableRate::VR_KSORT_HYBRID_MODE_DUAL, {first}, {}},
      {"single, hybrid unused", Planter::DRIVE_SYSTEM_KSORT, VariableRate::VR_KSORT_HYBRID_MODE_SINGLE, {unused},
       {"P9998", "P9998"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const as::ASActiveFieldCrop message = active_field_crop(data_with(c.drive, c.mode, c.hybrids));
    EXPECT_EQ(tanks(message), c.tanks);
    // A message names hybrids by tank or by row, not both; the next test checks the opposite case.
    EXPECT_EQ(message.crop().hybrid_row_size(), 0);
  }
}

TEST(ActiveFieldCropTest, OtherDrivesAndTheAdvancedModeNameTheHybridOfEachRow) {
  // The row lists differ in length on purpose: the first hybrid has no entry for row 3, which must
  // count as not planted there.
  const std::initializer_list<SeededHybrid> hybrids = {
      {"P1197", 0, 0, {true, false, true}},
      {"P0574", 1, 1, {false, true, true, true}},
      {"P9998", -1, 1, {true, true, true, true}},  // not in use
  };
  // Sorted by row, and within a row by slot. Row 2 is marked for both hybrids in use and so gives
  // two entries, "P1197" before "P0574". "P9998" is marked for each row and still appears nowhere,
  // since it is not in use.
  const std::vector<std::string> expected = {"0:P1197:0", "1:P0574:1", "2:P1197:0", "2:P0574:1", "3:P0574:1"};
  // Either condition is enough: a tank drive in advanced mode, or another drive even though its
  // mode says single. Both must give the same rows.
  for (const auto& [drive, mode] : {std::pair{Planter::DRIVE_SYSTEM_KSORT, VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED},
                                    std::pair{Planter::DRIVE_SYSTEM_OTHER, VariableRate::VR_KSORT_HYBRID_MODE_SINGLE}}) {
    SCOPED_TRACE(drive);
    const as::ASActiveFieldCrop message = active_field_crop(data_with(drive, mode, hybrids));
    EXPECT_EQ(rows(message), expected);
    EXPECT_EQ(message.crop().hybrid_tank_size(), 0);
  }
}

}  // namespace
