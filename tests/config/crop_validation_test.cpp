// The crop rule: each check with both sides of its condition, their order,
// and hybrid names that look like formats.
#include "config/crop_validation.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using Crop = PlanterConfig_Crop;
using Hybrid = PlanterConfig_Crop_SeedHybrid;

const char kPressure[] = "The upper liquid pressure threshold must be greater than the lower threshold.";
const char kOneHybridPerRow[] = "Each row can only be assigned to one seed hybrid.";

Hybrid* add_hybrid(Crop* crop, const char* name, Hybrid::AssignedRows rows = Hybrid::ASSIGNED_ROWS_NONE) {
  Hybrid* hybrid = crop->add_seed_hybrid();
  if (name != nullptr) hybrid->mutable_ryzel()->set_name(name);
  hybrid->set_rows(rows);
  return hybrid;
}

void set_active_list(Crop* crop, std::initializer_list<int> indexes) {
  for (const int index : indexes) crop->add_seed_active_index(index);
}

// Two hybrids in use (active 0) that both plant row `row` from the given tanks.
void two_hybrids_on_row(Crop* crop, int row, unsigned tank_a, unsigned tank_b) {
  for (const unsigned tank : {tank_a, tank_b}) {
    Hybrid* hybrid = add_hybrid(crop, "h", Hybrid::ASSIGNED_ROWS_CUSTOM);
    hybrid->set_active(0);
    hybrid->set_active_tank(tank);
    for (int r = 0; r <= row; ++r) hybrid->add_row_active(r == row);
  }
  set_active_list(crop, {0, 1});
}

TEST(CropValidationTest, ChecksRunInOrderAndReportTheFirstFailure) {
  struct Case {
    const char* what;
    std::function<void(Crop*)> build;
    const char* message;  // empty: passes
  };
  const Case cases[] = {
      {"empty crop", [](Crop*) {}, ""},
      {"lower 39, upper 40",
       [](Crop* c) {
         c->set_liquid_pressure_threshold_min(39);
         c->set_liquid_pressure_threshold_max(40);
       },
       ""},
      {"lower 39.9, upper 40",
       [](Crop* c) {
         c->set_liquid_pressure_threshold_min(39.9f);
         c->set_liquid_pressure_threshold_max(40);
       },
       ""},
      {"both 40",
       [](Crop* c) {
         c->set_liquid_pressure_threshold_min(40);
         c->set_liquid_pressure_threshold_max(40);
       },
       kPressure},
      {"lower 41, upper 40",
       [](Crop* c) {
         c->set_liquid_pressure_threshold_min(41);
         c->set_liquid_pressure_threshold_max(40);
       },
       kPressure},
      {"pressure before hybrids",
       [](Crop* c) {
         c->set_liquid_pressure_threshold_min(60);
         c->set_liquid_pressure_threshold_max(50);
         add_hybrid(c, "Alpha", Hybrid::ASSIGNED_ROWS_ALL);
         set_active_list(c, {3});
       },
       kPressure},
      {"assigned hybrid missing from the active list",
       [](Crop* c) {
         add_hybrid(c, "Alpha", Hybrid::ASSIGNED_ROWS_ALL);
         add_hybrid(c, "Bravo", Hybrid::ASSIGNED_ROWS_LEFT);
         add_hybrid(c, "Charlie", Hybrid::ASSIGNED_ROWS_RIGHT);
         set_active_list(c, {0, 2});
       },
       "The seed hybrid Bravo is assigned to rows but is not in the active list."},
      {"assigned hybrid without a catalogue entry",
       [](Crop* c) { add_hybrid(c, nullptr, Hybrid::ASSIGNED_ROWS_OTHERS); },
       "The seed hybrid  is assigned to rows but is not in the active list."},
      {"hybrid name holding conversions", [](Crop* c) { add_hybrid(c, "%s%n%d 100%", Hybrid::ASSIGNED_ROWS_CUSTOM); },
       "The seed hybrid %s%n%d 100% is assigned to rows but is not in the active list."},
      {"unassigned hybrid need not be active", [](Crop* c) { add_hybrid(c, "Alpha"); }, ""},
      {"assigned check before index check",
       [](Crop* c) {
         add_hybrid(c, "Alpha", Hybrid::ASSIGNED_ROWS_ALL);
         set_active_list(c, {1});
       },
       "The seed hybrid Alpha is assigned to rows but is not in the active list."},
      {"unused slot",
       [](Crop* c) {
         add_hybrid(c, "Alpha");
         set_active_list(c, {0, -1});
       },
       ""},
      {"index past the hybrids",
       [](Crop* c) {
         add_hybrid(c, "Alpha");
         set_active_list(c, {0, 1});
       },
       "Invalid seed hybrid index 1."},
      {"index with no hybrids",
       [](Crop* c) {
         set_active_list(c, {-1, 1000});
       },
       "Invalid seed hybrid index 1000."},
      {"two hybrids, one tank", [](Crop* c) { two_hybrids_on_row(c, 0, 0, 0); }, kOneHybridPerRow},
      {"two hybrids, two tanks", [](Crop* c) { two_hybrids_on_row(c, 0, 0, 1); }, ""},
      {"shared last row", [](Crop* c) { two_hybrids_on_row(c, 53, 1, 1); }, kOneHybridPerRow},
      {"rows past 53 are not looked at", [](Crop* c) { two_hybrids_on_row(c, 54, 0, 0); }, ""},
      {"a hybrid not in use shares nothing",
       [](Crop* c) {
         two_hybrids_on_row(c, 3, 0, 0);
         c->mutable_seed_hybrid(1)->set_active(-1);
       },
       ""},
      {"one hybrid listed twice",
       [](Crop* c) {
         Hybrid* hybrid = add_hybrid(c, "Alpha", Hybrid::ASSIGNED_ROWS_CUSTOM);
         hybrid->set_active(0);
         hybrid->add_row_active(true);
         set_active_list(c, {0, 0});
       },
       kOneHybridPerRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Crop crop;
    c.build(&crop);
    std::string message = "left over";
    const bool passed = validate_crop(crop, &message);
    EXPECT_EQ(passed, c.message[0] == '\0');
    EXPECT_EQ(message, c.message);
  }
}

TEST(CropValidationTest, TheFirstFailingCropOfTheListDecides) {
  PlanterConfig config;
  config.add_crop();
  Crop* second = config.add_crop();
  second->set_liquid_pressure_threshold_max(0);
  Crop* third = config.add_crop();
  third->add_seed_active_index(4);
  std::string message;
  EXPECT_FALSE(validate_crops(config, &message));
  EXPECT_EQ(message, kPressure);

  config.mutable_crop(1)->clear_liquid_pressure_threshold_max();
  EXPECT_FALSE(validate_crops(config, &message));
  EXPECT_EQ(message, "Invalid seed hybrid index 4.");

  config.mutable_crop(2)->clear_seed_active_index();
  EXPECT_TRUE(validate_crops(config, &message));
  EXPECT_EQ(message, "");
}

}  // namespace
}  // namespace veltrin::config
