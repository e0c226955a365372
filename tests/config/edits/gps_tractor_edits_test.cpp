// The tractor's offsets and the GPS mounting location: what is committed,
// the single verdict over three coordinates, and the sign of the GPS
// offset when the receiver moves to the planter.
#include "config/edits/planter/gps_tractor_edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "edit_outcome.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Offset;
using veltrin::config::PlanterConfig_Tractor;
using veltrin::config::ValidationResult;
using Handle = ChangeSet<CTPlanterConfig>;
using Location = veltrin::config::PlanterConfig_Tractor_GpsMountingLocation;

struct OffsetOperation {
  const char* name;
  ValidationResult (*edit)(Handle, float, float, float);
  const PlanterConfig_Offset& (PlanterConfig_Tractor::*offset)() const;
  bool (PlanterConfig_Tractor::*has_offset)() const;
};

#define ORV_OFFSET_OPERATION(op, field) \
  OffsetOperation{#op, &veltrin::config::op, &PlanterConfig_Tractor::field, &PlanterConfig_Tractor::has_##field},
const OffsetOperation kOffsetOperations[] = {ORV_TRACTOR_OFFSET_EDITS(ORV_OFFSET_OPERATION)};
#undef ORV_OFFSET_OPERATION

TEST(GpsTractorEditsTest, AnOffsetIsCreatedWithAllThreeCoordinatesStated) {
  for (const OffsetOperation& op : kOffsetOperations) {
    SCOPED_TRACE(op.name);
    const EditOutcome outcome =
        run_edit(PlanterConfig(), [&](Handle h) { return op.edit(std::move(h), 2.0f, 0.0f, 8.0f); });
    EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    const PlanterConfig_Tractor& tractor = outcome.committed[0].tractor();
    ASSERT_TRUE((tractor.*op.has_offset)());
    const PlanterConfig_Offset& offset = (tractor.*op.offset)();
    EXPECT_TRUE(offset.has_x() && offset.has_y() && offset.has_z());  // y stated though 0 is its default
    EXPECT_EQ(offset.x(), 2.0f);
    EXPECT_EQ(offset.y(), 0.0f);
    EXPECT_EQ(offset.z(), 8.0f);
  }
}

const std::map<std::string, std::string> kOffsetRefusals = {
    {"set_tractor_pivot_offset", "The tractor pivot offset must be between -250 and 250 ft."},
    {"set_tractor_rear_axle_offset", "The rear axle offset must be between -250 and 250 ft."},
    {"set_tractor_gps_offset", "The GPS offset must be between -250 and 250 ft."},
    {"set_tractor_hitch_offset", "The hitch offset must be between -250 and 250 ft."},
    {"set_tractor_record_boundary_offset", "The boundary recording offset must be between -250 and 250 ft."},
};

TEST(GpsTractorEditsTest, ACoordinateOutsideItsRangeRefusesTheWholeOffset) {
  for (const OffsetOperation& op : kOffsetOperations) {
    SCOPED_TRACE(op.name);
    const EditOutcome outcome =
        run_edit(PlanterConfig(), [&](Handle h) { return op.edit(std::move(h), 2.0f, 250.5f, 8.0f); });
    EXPECT_FALSE(outcome.result.ok);
    EXPECT_EQ(outcome.result.message, kOffsetRefusals.at(op.name));
    EXPECT_TRUE(outcome.committed.empty());
  }
}

TEST(GpsTractorEditsTest, MountingOnThePlanterPutsAPositiveGpsOffsetBehindOnce) {
  const float not_a_number = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    std::optional<float> stored_x;  // none: no stored GPS offset
    Location location;
    int calls;
    std::optional<float> committed_x;  // none: x not written
  } cases[] = {
      {"ahead, to the planter", 3.5f, PlanterConfig_Tractor::GPS_MOUNTING_PLANTER, 1, -3.5f},
      {"ahead, to the planter twice", 3.5f, PlanterConfig_Tractor::GPS_MOUNTING_PLANTER, 2, -3.5f},
      {"behind already", -3.5f, PlanterConfig_Tractor::GPS_MOUNTING_PLANTER, 1, std::nullopt},
      {"at zero", 0.0f, PlanterConfig_Tractor::GPS_MOUNTING_PLANTER, 1, std::nullopt},
      {"not a number", not_a_number, PlanterConfig_Tractor::GPS_MOUNTING_PLANTER, 1, std::nullopt},
      {"no offset stored", std::nullopt, PlanterConfig_Tractor::GPS_MOUNTING_PLANTER, 1, std::nullopt},
      {"back to the tractor", -3.5f, PlanterConfig_Tractor::GPS_MOUNTING_TRACTOR, 1, std::nullopt},
      {"ahead, on the tractor", 3.5f, PlanterConfig_Tractor::GPS_MOUNTING_TRACTOR, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig current;
    if (c.stored_x) current.mutable_tractor()->mutable_gps_offset()->set_x(*c.stored_x);
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      ValidationResult result;
      for (int k = 0; k < c.calls; ++k) result = veltrin::config::set_tractor_gps_mounting_location(h, c.location);
      return result;
    });
    EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    const PlanterConfig_Tractor& tractor = outcome.committed[0].tractor();
    EXPECT_EQ(tractor.gps_mounting_location(), c.location);
    EXPECT_TRUE(tractor.has_gps_mounting_location());
    EXPECT_EQ(tractor.gps_offset().has_x(), c.committed_x.has_value());
    if (c.committed_x) {
      EXPECT_EQ(tractor.gps_offset().x(), *c.committed_x);
    }
  }
}

TEST(GpsTractorEditsTest, AnUndeclaredMountingLocationIsRefusedAndLeavesTheOffset) {
  PlanterConfig current;
  current.mutable_tractor()->mutable_gps_offset()->set_x(3.5f);
  const EditOutcome outcome = run_edit(
      current, [](Handle h) { return veltrin::config::set_tractor_gps_mounting_location(std::move(h), Location(5)); });
  EXPECT_FALSE(outcome.result.ok);
  EXPECT_EQ(outcome.result.message, "The GPS mounting location is not one of the allowable options.");
  EXPECT_TRUE(outcome.committed.empty());
}

}  // namespace
