// The planter's lift state read from the record the GUI data model keeps:
// the first input present decides.
#include "gui/dashboard/tile_base/planter_lift_view.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "dataproc/lift/planter_lift_state.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "packets/gui_lift_state_block.h"
#include "packets/gui_packets.h"

namespace Gui::test {
namespace {

// Raw input bytes, all zero unless a case sets them, so a case names just the bytes that matter to
// it. The cases use designated initializers, which must follow the order of these fields.
struct Inputs {
  uint8_t calibrated = 0;
  uint8_t cpm_present = 0;
  uint8_t cpm_lifted = 0;
  uint8_t sensor_present = 0;
  uint8_t sensor_lifted = 0;
  uint8_t srm_present = 0;
  uint8_t srm_state = 0;
  uint8_t row_count = 0;
  uint8_t row_lifted = 0;
};

// Places each input at its field's offset in PlanterLiftState, so the view is tested on the byte
// record itself. Each assignment writes a single byte.
LiftStateGuiBlock block_of(const Inputs& in) {
  LiftStateGuiBlock block;
  block.state[offsetof(PlanterLiftState, lift_sensor_calibrated)] = in.calibrated;
  block.state[offsetof(PlanterLiftState, cpm_present)] = in.cpm_present;
  block.state[offsetof(PlanterLiftState, cpm_lifted)] = in.cpm_lifted;
  block.state[offsetof(PlanterLiftState, lift_sensor_present)] = in.sensor_present;
  block.state[offsetof(PlanterLiftState, lift_sensor_lifted)] = in.sensor_lifted;
  block.state[offsetof(PlanterLiftState, srm_present)] = in.srm_present;
  block.state[offsetof(PlanterLiftState, srm_state)] = in.srm_state;
  block.state[offsetof(PlanterLiftState, row_count)] = in.row_count;
  block.state[offsetof(PlanterLiftState, row_lifted)] = in.row_lifted;
  return block;
}

TEST(PlanterLiftViewTest, TheFirstInputPresentDecides) {
  struct Case {
    const char* name;
    Inputs inputs;
    bool lifted;
  };
  // The order tried is CPM, calibrated sensor, SRM, rows. An uncalibrated sensor that is present
  // skips the SRM as well: sensor_present = 1 with srm_state = 1 gives false, because row_count is
  // 0. SRM states 1 and 2 both count as lifted, and row_lifted counts only with a nonzero
  // row_count.
  const Case cases[] = {
      {"nothing present", {}, false},
      {"CPM lifted", {.cpm_present = 1, .cpm_lifted = 1, .row_count = 4, .row_lifted = 0}, true},
      {"CPM lowered over lifted rows", {.cpm_present = 1, .row_count = 4, .row_lifted = 1}, false},
      {"calibrated sensor lifted", {.calibrated = 1, .sensor_present = 1, .sensor_lifted = 1}, true},
      {"calibrated sensor lowered over a lifted SRM",
       {.calibrated = 1, .sensor_present = 1, .srm_present = 1, .srm_state = 1},
       false},
      {"uncalibrated sensor falls to the rows",
       {.sensor_present = 1, .sensor_lifted = 1, .row_count = 2, .row_lifted = 1},
       true},
      {"uncalibrated sensor passes over the SRM", {.sensor_present = 1, .srm_present = 1, .srm_state = 1}, false},
      {"SRM lifted", {.srm_present = 1, .srm_state = 1}, true},
      {"SRM in transport", {.srm_present = 1, .srm_state = 2}, true},
      {"SRM lowered over lifted rows", {.srm_present = 1, .row_count = 3, .row_lifted = 1}, false},
      {"rows lifted", {.row_count = 3, .row_lifted = 1}, true},
      {"lifted flag without rows", {.row_lifted = 1}, false},
      {"rows lowered", {.row_count = 3}, false},
  };
  // EXPECT_EQ lets the remaining cases run after a failure, and the streamed name tells which one
  // failed.
  for (const Case& c : cases) {
    EXPECT_EQ(planter_is_lifted(block_of(c.inputs)), c.lifted) << c.name;
  }
}

class PlanterLiftModelTest : public TileTest {};

TEST_F(PlanterLiftModelTest, TheModelsRecordOfPacket62IsRead) {
  // Read before the packet is posted, so that the true below can be put down to the packet and not
  // to the model's start state.
  EXPECT_FALSE(planter_is_lifted(model().live().lift_state));
  post_block(GUI_DATA_IN_LIFT_STATE, block_of({.cpm_present = 1, .cpm_lifted = 1}));
  apply_waiting();
  EXPECT_TRUE(planter_is_lifted(model().live().lift_state));
}

}  // namespace
}  // namespace Gui::test
