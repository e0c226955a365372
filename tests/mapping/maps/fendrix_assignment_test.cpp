// What a Fendrix script's metadata sets: the crop under its name among the
// configured crops, its hybrid, the drive sections' populations and the
// check strips of planter control packet 43; and the values refused.
#include "mapping/maps/fendrix_assignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "accessorysync2.pb.h"
#include "config/crops/active_crop.h"
#include "config/planter/planter_config_init.h"
#include "geo/map_point.h"
#include "mapping/control/fake_field_map_set_services.h"
#include "packets/planter_control_map_packets.h"
#include "support/debug_log_lines.h"
#include "support/recording_config_manager.h"

namespace veltrin::mapping {
namespace {

using Metadata = accessorysync2::protobuf::ASFendrix;

// Corn (11), Soybeans (48), a user crop "Wheat" (-1) and a catalogue crop
// "Rye" (60) with "Rye_0" (61) beside it.
config::PlanterConfig assignment_config() {
  // The initialiser provides Corn and Soybeans; the loop adds the rest. Having both "Rye" and
  // "Rye_0" forces the search for a unique name past its first suffix.
  config::PlanterConfig config;
  config::initialise_planter_config(&config, false);
  for (const auto& [id, name] :
       std::vector<std::pair<int32_t, std::string>>{{-1, "Wheat"}, {60, "Rye"}, {61, "Rye_0"}}) {
    auto* crop = config.add_crop();
    crop->mutable_ryzel()->set_id(id);
    crop->mutable_ryzel()->set_name(name);
  }
  return config;
}

// Returns the first check-strip packet among those posted, or null if there is none. The pointer
// is borrowed from the services object and is not to be freed by the caller.
const PlanterControlCheckStripPacket* check_strip_packet(const FakeFieldMapSetServices& services) {
  for (void* packet : services.planter_packets) {
    // The packets are untyped, so the type has to be checked before the cast.
    if (packet_type(packet) == PLANTER_CONTROL_IN_SET_FENDRIX_INFO) {
      return static_cast<const PlanterControlCheckStripPacket*>(packet);
    }
  }
  return nullptr;
}

// Each test starts from its own copy of the configuration. Changes that the assignment commits are
// collected by the manager, and posted packets by the fake services.
class FendrixAssignmentTest : public ::testing::Test {
 protected:
  // Removes lines logged by earlier tests, which would upset the exact counts.
  FendrixAssignmentTest() { take_log_lines(); }

  config::PlanterConfig config_ = assignment_config();
  // Built from config_, so it has to be declared after it.
  ScopedConfigManager manager_{config_};
  FakeFieldMapSetServices services_;
};

// A known id decides first and brings its configured name with it. Otherwise the script's name is
// used, with a numbered suffix if a catalogue crop already has it.
TEST_F(FendrixAssignmentTest, TheCropNameIsTheConfiguredOneOrMadeUnique) {
  const struct {
    std::string name;
    int32_t id;
    std::string expected;
  } cases[] = {
      {"Maize", 11, "Corn"},           // the id is there under another name
      {"Wheat", 70, "Wheat"},          // a user crop of that name is taken as it is
      {"Soybeans", 70, "Soybeans_0"},  // a catalogue crop has the name
      {"Rye", 70, "Rye_1"},            // and "Rye_0" is taken too
      {"Barley", 70, "Barley"},        // nothing alike
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // For "Rye" with id 70 both "Rye" and "Rye_0" are occupied by other ids, so the result is
    // "Rye_1".
    EXPECT_EQ(fendrix_crop_name(config_, c.name, c.id), c.expected);
  }
}

// Expects seven change sets in all: one for the crop together with its hybrid, then six for the
// drive sections.
TEST_F(FendrixAssignmentTest, AFullScriptSetsCropHybridPopulationsAndCheckStrips) {
  Metadata metadata;
  metadata.set_crop_name("Sorghum");
  // No configured crop has id 77, so the crop has to be added under the script's name and made
  // active.
  metadata.set_crop_id(77);
  metadata.set_hybrid_name("84G62");
  metadata.set_hybrid_id(501);
  metadata.set_seed_company_id(9);
  metadata.set_out_of_bounds_seeding_rate(28000);
  metadata.set_benchmark_population(35000);
  metadata.set_benchmark_target_locations("MULTIPOINT((-93.5 41.5),(-93.6 41.6))");
  ASSERT_TRUE(assign_from_fendrix(metadata, config_, false, services_));

  // The crop and its hybrid come on the first change set, whose crop list
  // is written whole.
  const std::vector<config::PlanterConfig> queued = manager_->take_queued();
  // Protects front() on the next line from an empty list.
  ASSERT_GE(queued.size(), 3u);
  const config::PlanterConfig& crops = queued.front();
  const auto& crop = config::active_crop(crops);
  EXPECT_TRUE(crop.active());
  EXPECT_EQ(crop.ryzel().name(), "Sorghum");
  EXPECT_EQ(crop.ryzel().id(), 77);
  EXPECT_EQ(crop.ryzel().type(), config::RyzelCrop::TYPE_SORGHUM);
  const auto& hybrid = config::active_seed_hybrid(crops, 0);
  EXPECT_EQ(hybrid.ryzel().name(), "84G62");
  EXPECT_EQ(hybrid.ryzel().id(), 501);
  EXPECT_EQ(hybrid.ryzel().company().id(), 9);
  // The script names no rows, so the hybrid is assigned to all of them.
  EXPECT_EQ(hybrid.rows(), config::PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL);
  // Then the populations, one change set per drive section.
  ASSERT_EQ(queued.size(), 7u);
  for (int section = 0; section < 6; ++section) {
    SCOPED_TRACE(section);
    // Change set 0 holds the crop, so section n is found at n + 1.
    const config::PlanterConfig& change = queued[static_cast<std::size_t>(section) + 1];
    // The section must be present in its change set before it is read by index.
    ASSERT_GT(change.variable_rate().planting_drive_section_size(), section);
    const auto& drive = change.variable_rate().planting_drive_section(section);
    // The out-of-bounds rate becomes the default of the first tank, and the second tank is set to
    // 0.
    EXPECT_EQ(drive.tank(0).default_population(), 28000.0);
    EXPECT_EQ(drive.tank(1).default_population(), 0.0);
    EXPECT_FALSE(drive.use_current_population());
  }

  const PlanterControlCheckStripPacket* packet = check_strip_packet(services_);
  ASSERT_NE(packet, nullptr);
  const MapPoint first = LatLon{41.5, -93.5}.to_map_point();
  EXPECT_EQ(packet->strips[0].valid, 1);
  // The strips carry the benchmark population, 35000, and not the 28000 used for the drive
  // sections.
  EXPECT_EQ(packet->strips[0].population[0], 35000.0);
  EXPECT_EQ(packet->strips[0].population[1], 0.0);
  // The text gives the longitude first, so its first pair matches latitude 41.5, longitude -93.5.
  EXPECT_EQ(packet->strips[0].x, first.x);
  EXPECT_EQ(packet->strips[0].y, first.y);
  EXPECT_EQ(packet->strips[1].valid, 1);
}

// Absent fields are not an error: each missing part logs its reason, the result is true, and the
// planter still gets a packet with both strips marked invalid.
TEST_F(FendrixAssignmentTest, AScriptWithoutAnyFieldStillPostsEmptyCheckStrips) {
  const config::PlanterConfig before = config_;
  ASSERT_TRUE(assign_from_fendrix(Metadata(), config_, false, services_));
  // Comparing the serialised form covers the whole configuration, not just the crop and the
  // populations.
  EXPECT_EQ(config_.SerializeAsString(), before.SerializeAsString());
  EXPECT_TRUE(manager_->take_queued().empty());
  const auto lines = take_log_lines();
  EXPECT_EQ(count_lines_containing(lines, "Did not assign crop with Fendrix because no crop was provided"), 1);
  EXPECT_EQ(count_lines_containing(lines, "Did not default population with Fendrix because no population"), 1);
  EXPECT_EQ(count_lines_containing(lines, "No Fendrix check strip points were provided"), 1);
  const PlanterControlCheckStripPacket* packet = check_strip_packet(services_);
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(packet->strips[0].valid, 0);
  EXPECT_EQ(packet->strips[1].valid, 0);
}

// The pairs lack parentheses of their own, which the parser requires. Unlike a refused crop, this
// does not make the assignment fail.
TEST_F(FendrixAssignmentTest, MalformedCheckStripsAreLoggedAndTheEmptyPacketPosted) {
  Metadata metadata;
  metadata.set_benchmark_target_locations("MULTIPOINT(-93.5 41.5,-93.6 41.6)");
  ASSERT_TRUE(assign_from_fendrix(metadata, config_, false, services_));
  EXPECT_EQ(count_lines_containing(take_log_lines(),
                                   "Failed to parse Fendrix check strip locations from MULTIPOINT(-93.5 41.5,"),
            1);
  const PlanterControlCheckStripPacket* packet = check_strip_packet(services_);
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(packet->strips[0].valid + packet->strips[1].valid, 0);
}

// The crop and its hybrid are committed together. In the third case the crop is acceptable and
// just the hybrid is refused, yet the queue must stay empty.
TEST_F(FendrixAssignmentTest, ARefusedCropOrHybridEndsTheAssignment) {
  const struct {
    std::string crop;
    std::string hybrid;
    // A fragment of the expected message, since the rest varies with the refused value.
    const char* logged;
  } cases[] = {
      {"Bad\x01name", "84G62", "DEBUG: Failed to select crop Bad\x01name (9) as active"},
      {std::string(40, 'c'), "84G62", "Failed to select crop"},
      {"Sorghum", "Hybrid\nwith a line break", "Failed to update hybrid Hybrid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crop + "/" + c.hybrid);
    // New services for each case, so the missing check-strip packet is judged for this script
    // alone.
    FakeFieldMapSetServices services;
    Metadata metadata;
    metadata.set_crop_name(c.crop);
    metadata.set_crop_id(77);
    metadata.set_hybrid_name(c.hybrid);
    metadata.set_hybrid_id(501);
    // A valid population, which would queue changes if the assignment went on after the refusal.
    metadata.set_out_of_bounds_seeding_rate(28000);
    EXPECT_FALSE(assign_from_fendrix(metadata, config_, false, services));
    // Neither the crop nor its hybrid is committed.
    EXPECT_TRUE(manager_->take_queued().empty());
    // Taking the lines also empties the log, so the counts below do not add up over the cases.
    const auto lines = take_log_lines();
    EXPECT_EQ(count_lines_containing(lines, c.logged), 1);
    EXPECT_EQ(count_lines_containing(lines, "Fendrix setting refused:"), 1);
    // Neither the populations nor the check strips are handled.
    EXPECT_EQ(check_strip_packet(services), nullptr);
  }
}

// A population out of range is treated more mildly than a bad crop: the assignment still succeeds
// and goes on to the check strips.
TEST_F(FendrixAssignmentTest, ARefusedPopulationIsLoggedAndSkipped) {
  Metadata metadata;
  metadata.set_out_of_bounds_seeding_rate(2000000);
  const config::PlanterConfig before = config_;
  ASSERT_TRUE(assign_from_fendrix(metadata, config_, false, services_));
  EXPECT_EQ(config_.SerializeAsString(), before.SerializeAsString());
  EXPECT_TRUE(manager_->take_queued().empty());
  const auto lines = take_log_lines();
  // One refusal for each of the six drive sections, followed by a single summary line.
  EXPECT_EQ(count_lines_containing(lines, "Fendrix setting refused:"), 6);
  EXPECT_EQ(count_lines_containing(lines, "Failed to set Fendrix default population one one or more motors"), 1);
  EXPECT_NE(check_strip_packet(services_), nullptr);
}

}  // namespace
}  // namespace veltrin::mapping
