// Tests of the planter model's configuration: a record equal to the one in
// force rebuilds nothing, a changed one rebuilds every element, and the
// element counts of a full planter.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "planter_model/planter_model.h"
#include "planter_model_test_support.h"

namespace veltrin::planting::planter_model {
namespace {

using planter_model_test::moving_state;
using planter_model_test::towed_planter;

// A 54-row planter with 54 sections, six drive sections, four serial
// drives and two products of 54 sections each.
PlanterModelConfig config_full_planter() {
  PlanterModelConfig config = towed_planter(kPlanterModelRows);
  const uint8_t kinds[kPlanterModelDriveSections] = {1, 2, 1, 1, 2, 1};
  std::memcpy(config.drive_section_kind, kinds, sizeof kinds);
  for (uint8_t& enabled : config.serial_drive_enabled) enabled = 1;
  for (int r = 0; r < kPlanterModelRows; ++r) config.row_drive_section[r] = static_cast<int8_t>(r % 10);
  for (PlanterModelProduct& product : config.product) {
    product.enabled = 1;
    product.section_count = kPlanterModelRows;
    for (int r = 0; r < kPlanterModelRows; ++r) product.row_section[r] = static_cast<int8_t>(r);
  }
  config.product_count = 2;
  return config;
}

void config_update(PlanterModel& model) {
  model.update_chain(moving_state(0.0f, 0.0f, 5.0f));
  model.update_attachments();
}

TEST(PlanterModelConfigTest, AllZeroRecordOnANewModelChangesNothing) {
  auto model = std::make_unique<PlanterModel>();
  model->set_configuration(PlanterModelConfig{});
  // A rebuild would have marked the drive sections unused.
  EXPECT_EQ(model->drive_section(0).type, 0);
  EXPECT_EQ(model->serial_drive(3).type, 0);
  EXPECT_FALSE(model->planter().reserved);
}

TEST(PlanterModelConfigTest, OnlyAChangeWithinTheComparedBytesRebuilds) {
  struct Case {
    std::size_t changed_byte;  // kPlanterModelConfigSize: none
    bool rebuilds;
  };
  const Case cases[] = {{kPlanterModelConfigSize, false},
                        {kPlanterModelConfigCompared - 1, true},
                        {kPlanterModelConfigCompared, false},
                        {kPlanterModelConfigSize - 1, false}};
  const PlanterModelConfig config = towed_planter(12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changed_byte);
    auto model = std::make_unique<PlanterModel>();
    model->set_configuration(config);
    const float fitted_x = model->swath_section(0).x;
    model->swath_section(0).x = 99.0f;
    PlanterModelConfig next = config;
    if (c.changed_byte < kPlanterModelConfigSize) reinterpret_cast<uint8_t*>(&next)[c.changed_byte] ^= 0x5A;
    model->set_configuration(next);
    EXPECT_EQ(model->swath_section(0).x, c.rebuilds ? fitted_x : 99.0f);
  }
}

TEST(PlanterModelConfigTest, AFullPlanterHasSixChainAndTwoHundredThirtyTwoAttachedElements) {
  auto model = std::make_unique<PlanterModel>();
  model->set_configuration(config_full_planter());
  EXPECT_EQ(model->element_count(), 0);
  config_update(*model);
  EXPECT_EQ(model->element_count(), 6 + 6 + 4 + 54 + 54 + 2 * 54 + 6);
  EXPECT_EQ(model->active_drive_count(), 10);
  EXPECT_EQ(model->seeding_drive_count(), 8);
  EXPECT_EQ(model->row_count(), 54);
  EXPECT_EQ(model->swath_section_count(), 54);
  EXPECT_EQ(model->product_section(1, 53).type, ELEMENT_PRODUCT_SECTION);
  EXPECT_EQ(model->product_section(1, 53).group, 1);
}

TEST(PlanterModelConfigTest, UnusedDrivesAndProductsAreNotValid) {
  auto model = std::make_unique<PlanterModel>();
  PlanterModelConfig config = config_full_planter();
  config.drive_section_kind[2] = 0;
  config.serial_drive_enabled[1] = 0;
  config.product[0].enabled = 0;
  config.product[1].section_count = 10;
  model->set_configuration(config);
  config_update(*model);
  EXPECT_EQ(model->active_drive_count(), 8);
  EXPECT_EQ(model->seeding_drive_count(), 6);
  EXPECT_EQ(model->drive_section(2).type, ELEMENT_UNUSED);
  EXPECT_FALSE(model->drive_section(2).state.has(STATE_VALID));
  EXPECT_TRUE(model->drive_section(3).state.has(STATE_VALID));
  EXPECT_FALSE(model->serial_drive(1).state.has(STATE_VALID));
  EXPECT_EQ(model->product_section(0, 0).type, ELEMENT_UNUSED);
  EXPECT_EQ(model->product_section(1, 10).type, ELEMENT_UNUSED);
  EXPECT_EQ(model->element_count(), 6 + 6 + 5 + 3 + 54 + 54 + 10);

  // A drive section that falls out of use stops being valid at its next update.
  config.drive_section_kind[3] = 0;
  model->set_configuration(config);
  config_update(*model);
  EXPECT_FALSE(model->drive_section(3).state.has(STATE_VALID));
}

TEST(PlanterModelConfigTest, RowsAndSectionsAreLimitedToFiftyFour) {
  auto model = std::make_unique<PlanterModel>();
  PlanterModelConfig config = towed_planter(kPlanterModelRows);
  config.row_count = 60;
  config.swath_section_count = 60;
  config.row_swath_section[7] = kNoSection;
  reinterpret_cast<uint8_t*>(config.row_swath_section)[8] = 255;
  model->set_configuration(config);
  EXPECT_EQ(model->row_count(), 54);
  EXPECT_EQ(model->swath_section_count(), 54);
  EXPECT_EQ(model->row(53).type, ELEMENT_ROW);
  EXPECT_EQ(model->row(8).swath_section_index, -1);
  EXPECT_EQ(model->row(9).swath_section_index, 9);
  // Sections without member rows are cleared.
  EXPECT_EQ(model->swath_section(7).width, 0.0f);
  EXPECT_EQ(model->swath_section(7).x, 0.0f);
}

}  // namespace
}  // namespace veltrin::planting::planter_model
