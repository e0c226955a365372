// The rows no seed hybrid (or variety) is assigned to, by crop type, drive
// system, hybrid mode and dual-frame half.
#include "config/crops/seed_hybrid_rows.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using Planter = PlanterConfig_Planter;

PlanterConfig seed_rows_config(uint32_t rows, RyzelCrop::Type type) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  config.add_crop()->mutable_ryzel()->set_type(type);
  return config;
}

// Adds a hybrid in the next slot of the active crop for rows first..last (from 1).
void seed_rows_assign(PlanterConfig& config, uint32_t tank, int first, int last, int active = 0) {
  PlanterConfig_Crop* crop = config.mutable_crop(0);
  PlanterConfig_Crop_SeedHybrid* hybrid = crop->add_seed_hybrid();
  hybrid->set_active(active);
  hybrid->set_active_tank(tank);
  for (int row = 1; row <= last; ++row) hybrid->add_row_active(row >= first);
  crop->add_seed_active_index(crop->seed_hybrid_size() - 1);
}

std::string seed_rows_text(const PlanterConfig& config) {
  GString* text = g_string_new("old");
  unassigned_rows_text(text, config);
  std::string result = text->str;
  g_string_free(text, TRUE);
  return result;
}

TEST(SeedHybridRowsTest, UnassignedRowsText) {
  struct Case {
    const char* what;
    std::function<PlanterConfig()> make;
    const char* expected;
  };
  const Case cases[] = {
      {"corn with rows 1-14 of 16",
       [] {
         PlanterConfig c = seed_rows_config(16, RyzelCrop::TYPE_CORN);
         seed_rows_assign(c, 0, 1, 14);
         return c;
       },
       "Rows 15-16 are not assigned to a seed hybrid."},
      {"one row left",
       [] {
         PlanterConfig c = seed_rows_config(16, RyzelCrop::TYPE_SWEET_CORN);
         seed_rows_assign(c, 0, 1, 15);
         return c;
       },
       "Row 16 is not assigned to a seed hybrid."},
      {"soybeans name varieties",
       [] {
         PlanterConfig c = seed_rows_config(8, RyzelCrop::TYPE_BEANS);
         seed_rows_assign(c, 0, 1, 2);
         seed_rows_assign(c, 0, 4, 4);
         seed_rows_assign(c, 0, 6, 8);
         return c;
       },
       "Rows 3 and 5 are not assigned to a seed variety."},
      {"every row assigned by two hybrids",
       [] {
         PlanterConfig c = seed_rows_config(8, RyzelCrop::TYPE_CORN);
         seed_rows_assign(c, 0, 1, 4);
         seed_rows_assign(c, 0, 5, 8);
         return c;
       },
       ""},
      {"kSort in dual mode with tank 0 only",
       [] {
         PlanterConfig c = seed_rows_config(16, RyzelCrop::TYPE_CORN);
         c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KSORT);
         seed_rows_assign(c, 0, 1, 16);
         return c;
       },
       "Rows 1-16 are not assigned to a seed hybrid."},
      {"kSort in single mode counts tank 0",
       [] {
         PlanterConfig c = seed_rows_config(16, RyzelCrop::TYPE_CORN);
         c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KSORT);
         c.mutable_variable_rate()->set_ksort_hybrid_mode(PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
         seed_rows_assign(c, 0, 1, 16);
         return c;
       },
       ""},
      {"wPrism with both tanks",
       [] {
         PlanterConfig c = seed_rows_config(4, RyzelCrop::TYPE_CORN);
         c.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_WPRISM);
         seed_rows_assign(c, 0, 1, 4);
         seed_rows_assign(c, 1, 1, 3);
         return c;
       },
       "Row 4 is not assigned to a seed hybrid."},
      {"dual rear frame planting the right half of 31 rows",
       [] {
         PlanterConfig c = seed_rows_config(31, RyzelCrop::TYPE_CORN);
         c.mutable_planter()->set_frame_type(Planter::FRAME_TYPE_DUAL_REAR);
         c.mutable_planter()->set_active_rows(PlanterConfig::ACTIVE_ROWS_RIGHT);
         return c;
       },
       "Rows 17-31 are not assigned to a seed hybrid."},
      {"dual front frame planting the left half of 31 rows",
       [] {
         PlanterConfig c = seed_rows_config(31, RyzelCrop::TYPE_CORN);
         c.mutable_planter()->set_frame_type(Planter::FRAME_TYPE_DUAL_FRONT);
         c.mutable_planter()->set_active_rows(PlanterConfig::ACTIVE_ROWS_LEFT);
         seed_rows_assign(c, 0, 1, 10);
         return c;
       },
       "Rows 11-16 are not assigned to a seed hybrid."},
      {"single frame ignores the half",
       [] {
         PlanterConfig c = seed_rows_config(4, RyzelCrop::TYPE_CORN);
         c.mutable_planter()->set_active_rows(PlanterConfig::ACTIVE_ROWS_LEFT);
         return c;
       },
       "Rows 1-4 are not assigned to a seed hybrid."},
      {"a hybrid of tank 2 is ignored",
       [] {
         PlanterConfig c = seed_rows_config(4, RyzelCrop::TYPE_CORN);
         seed_rows_assign(c, 2, 1, 4);
         return c;
       },
       "Rows 1-4 are not assigned to a seed hybrid."},
      {"an inactive hybrid is ignored",
       [] {
         PlanterConfig c = seed_rows_config(4, RyzelCrop::TYPE_CORN);
         seed_rows_assign(c, 0, 1, 4, -1);
         return c;
       },
       "Rows 1-4 are not assigned to a seed hybrid."},
      {"a crop without a Ryzel crop names varieties",
       [] {
         PlanterConfig c;
         c.mutable_planter()->set_num_rows(2);
         return c;
       },
       "Rows 1-2 are not assigned to a seed variety."},
      {"more than 54 rows are capped",
       [] {
         PlanterConfig c = seed_rows_config(60, RyzelCrop::TYPE_CORN);
         seed_rows_assign(c, 0, 1, 60);
         return c;
       },
       ""},
      {"no rows", [] { return seed_rows_config(0, RyzelCrop::TYPE_CORN); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(seed_rows_text(c.make()), c.expected);
  }
  unassigned_rows_text(nullptr, PlanterConfig());
}

TEST(SeedHybridRowsTest, SingleHybridModeOfTheKSortDrive) {
  PlanterConfig config;
  EXPECT_FALSE(is_ksort_single_hybrid(config));  // the default is dual
  config.mutable_variable_rate()->set_ksort_hybrid_mode(PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
  EXPECT_TRUE(is_ksort_single_hybrid(config));
}

}  // namespace
}  // namespace veltrin::config
