// The list wrappers of the generated tree: scalar lists copy the stored list
// on the first change, message lists give one element per stored element,
// growth re-seats the children, and emptied lists travel as white-outs.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "config/ct/ct_message_bytes.h"
#include "config/ct/ct_white_outs.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

// The sensors section over a base with the given number of load rows, its
// overlay taken from the root's overlay on the first write.
struct SensorsTree {
  explicit SensorsTree(int load_rows) : base(with_load_rows(load_rows)), bytes(base.SerializeAsString()) {}
  static PlanterConfig with_load_rows(int rows) {
    PlanterConfig config;
    for (int i = 0; i < rows; ++i) config.mutable_sensors()->mutable_load()->add_row()->set_gain(0.5f + i);
    return config;
  }
  PlanterConfig base;
  std::string bytes;
  PlanterConfig overlay;
  PlanterConfig_CTPlanterSensors sensors{&base.sensors(), nullptr, [this] { return overlay.mutable_sensors(); },
                                         nullptr};
};

TEST(CTRepeatedMessage, WriteThroughOneRowMaterialisesEmptyElements) {
  SensorsTree tree(3);
  EXPECT_EQ(tree.sensors.load().row_size(), 3);
  EXPECT_EQ(tree.sensors.load().row(1).gain(), 1.5f);
  EXPECT_EQ(tree.overlay.ByteSizeLong(), 0u);

  tree.sensors.mutable_load()->mutable_row(0)->set_gain(0.07f);
  ASSERT_TRUE(tree.overlay.has_sensors());
  ASSERT_TRUE(tree.overlay.sensors().has_load());
  const auto& rows = tree.overlay.sensors().load().row();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].gain(), 0.07f);
  EXPECT_EQ(rows[1].ByteSizeLong(), 0u);
  EXPECT_EQ(rows[2].ByteSizeLong(), 0u);
  EXPECT_EQ(tree.sensors.load().row(2).gain(), 2.5f);
  EXPECT_EQ(tree.base.SerializeAsString(), tree.bytes);
}

TEST(CTRepeatedMessage, AddAppendsAnElementWithEveryFieldAtItsDefault) {
  SensorsTree tree(2);
  PlanterConfig_PlanterSensors_CTLoad& load = *tree.sensors.mutable_load();
  const PlanterConfig_PlanterSensors_Load_CTRow* before = load.mutable_row(0);
  load.mutable_row(1)->set_zero_offset(5);
  load.add_row();
  ASSERT_EQ(load.row_size(), 3);
  EXPECT_NE(load.mutable_row(0), before);
  EXPECT_EQ(load.row(0).gain(), 0.5f);
  EXPECT_EQ(load.row(1).zero_offset(), 5);
  const auto& added = tree.overlay.sensors().load().row(2);
  EXPECT_TRUE(added.has_enabled() && added.enabled());
  EXPECT_TRUE(added.has_gain());
  EXPECT_EQ(added.gain(), 0.065f);
  EXPECT_EQ(added.zero_offset(), 32000);

  load.mutable_cleared_row();
  EXPECT_EQ(load.row_size(), 0);
  WhiteOutList emptied;
  load.collect_white_outs(emptied);
  EXPECT_EQ(emptied.white_out_size(), 1);
  load.add_row();
  EXPECT_EQ(tree.overlay.sensors().load().row_size(), 1);
  WhiteOutList none;
  load.collect_white_outs(none);
  EXPECT_EQ(none.white_out_size(), 0);
}

TEST(CTRepeatedMessage, ClearRevertsToTheStoredElements) {
  SensorsTree tree(3);
  PlanterConfig_PlanterSensors_CTLoad& load = *tree.sensors.mutable_load();
  load.mutable_row(2)->set_gain(9.0f);
  load.add_row();
  load.clear_row();
  EXPECT_EQ(load.row_size(), 3);
  EXPECT_EQ(load.row(2).gain(), 2.5f);
  EXPECT_EQ(tree.overlay.sensors().load().row_size(), 0);
  WhiteOutList white_outs;
  load.collect_white_outs(white_outs);
  EXPECT_EQ(white_outs.white_out_size(), 0);
}

TEST(CTRepeatedMessage, OverlayListShowsOnlyItsOwnElements) {
  PlanterConfig_PlanterSensors_Load base;
  for (int i = 0; i < 5; ++i) base.add_row()->set_gain(static_cast<float>(i));
  PlanterConfig_PlanterSensors_Load overlay;
  overlay.add_row();
  overlay.add_row()->set_zero_offset(7);
  PlanterConfig_PlanterSensors_CTLoad load(&base, &overlay, {}, nullptr);
  ASSERT_EQ(load.row_size(), 2);
  EXPECT_EQ(load.row(1).gain(), 1.0f);
  EXPECT_EQ(load.row(1).zero_offset(), 7);
}

// Growth takes the children down and builds them again, keeping the lists
// that were emptied inside them; a count beyond the limit fails after the
// children are back.
TEST(CTRepeatedMessage, GrowthKeepsTheWhiteOutsOfItsElements) {
  PlanterConfig_VariableRate base;
  base.add_planting_drive_section()->add_tank();
  PlanterConfig_VariableRate overlay;
  PlanterConfig_CTVariableRate rate(&base, &overlay, {}, nullptr);
  rate.mutable_planting_drive_section(0)->mutable_cleared_tank();
  const std::string expected = "0a 08 0a 04 08 01 10 00 10 0d";
  WhiteOutList before;
  rate.collect_white_outs(before);
  EXPECT_EQ(message_hex_bytes(before), expected);

  rate.add_planting_drive_section();
  EXPECT_THROW(rate.mutable_planting_drive_section()->reserve(1073741824), std::length_error);
  ASSERT_EQ(rate.planting_drive_section_size(), 2);
  EXPECT_EQ(rate.planting_drive_section(0).tank_size(), 0);
  // The added section holds every field, its empty tank list too.
  WhiteOutList after;
  rate.collect_white_outs(after);
  EXPECT_EQ(message_hex_bytes(after), expected + " 0a 08 0a 04 08 01 10 01 10 0d");
}

TEST(CTRepeatedField, FirstChangeCopiesTheStoredList) {
  PlanterConfig_Planter base;
  for (bool active : {true, false, true, true}) base.add_row_active(active);
  PlanterConfig_Planter overlay;
  PlanterConfig_CTPlanter planter(&base, &overlay, {}, nullptr);
  EXPECT_EQ(planter.row_active_size(), 4);
  EXPECT_EQ(overlay.row_active_size(), 0);
  planter.set_row_active(1, true);
  EXPECT_EQ(overlay.row_active_size(), 4);
  EXPECT_TRUE(planter.row_active(1));
  EXPECT_FALSE(base.row_active(1));

  planter.mutable_cleared_row_active();
  EXPECT_EQ(planter.row_active_size(), 0);
  WhiteOutList white_outs;
  planter.collect_white_outs(white_outs);
  ASSERT_EQ(white_outs.white_out_size(), 1);
  EXPECT_EQ(white_outs.white_out(0).field_tag(), 7u);

  planter.clear_row_active();
  EXPECT_EQ(planter.row_active_size(), 4);
  planter.add_row_active(false);
  EXPECT_EQ(overlay.row_active_size(), 5);
  EXPECT_TRUE(overlay.row_active(0));
}

TEST(CTWhiteOuts, CollectedPathsRunInnermostFirst) {
  PlanterConfig_SwathControl base;
  base.add_row_swath_section(1);
  PlanterConfig_SwathControl overlay;
  PlanterConfig_CTSwathControl swath(&base, &overlay, {}, nullptr);
  swath.mutable_cleared_row_swath_section();
  WhiteOutList at_root;
  ct_collect_child(at_root, PlanterConfig::kSwathControlFieldNumber, swath);
  EXPECT_EQ(message_hex_bytes(at_root), "0a 06 0a 02 08 06 10 04");
}

// A white-out acts on the one list its path leads to, then stops; a path that
// fits nothing changes nothing and keeps its steps. Each case runs at the
// fertility section and at the root, where the path ends with the step into
// the section (26), which the root consumes.
TEST(CTWhiteOuts, ApplyEmptiesExactlyTheListThePathNames) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, int>> path;  // innermost first; index -1: a singular step
    uint32_t field_tag;
    int product0_row_section;
    int blends;
    int steps_left;
  };
  const Case cases[] = {
      {"product row section", {{7, 0}}, 9, 0, 1, 0},
      {"blend list", {}, 9, 2, 0, 0},
      {"index beyond the products", {{7, 2}}, 9, 2, 1, 1},
      {"no such field", {{3, -1}}, 9, 2, 1, 1},
      {"a scalar list named as a step", {{8, -1}}, 9, 2, 1, 1},
  };
  PlanterConfig stored;
  PlanterConfig_Fertility& stored_fertility = *stored.mutable_fertility();
  for (int p = 0; p < 2; ++p) {
    stored_fertility.add_product()->add_row_section(1);
    stored_fertility.mutable_product(p)->add_row_section(2);
  }
  stored_fertility.add_liquid_blend_list()->set_blend_name("mix");
  for (const Case& c : cases) {
    for (bool at_root : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (at_root ? " at the root" : " at the section"));
      PlanterConfig overlay;
      CTPlanterConfig root(&stored, &overlay, {}, nullptr);
      PlanterConfig_CTFertility& fertility = *root.mutable_fertility();
      WhiteOut white_out;
      for (const auto& [tag, index] : c.path) {
        WhiteOutField* step = white_out.add_path();
        step->set_field_tag(tag);
        if (index >= 0) step->set_index(static_cast<uint32_t>(index));
      }
      if (at_root) white_out.add_path()->set_field_tag(PlanterConfig::kFertilityFieldNumber);
      white_out.set_field_tag(c.field_tag);
      if (at_root) {
        root.apply_white_out(white_out);
      } else {
        fertility.apply_white_out(white_out);
      }
      EXPECT_EQ(fertility.product(0).row_section_size(), c.product0_row_section);
      EXPECT_EQ(fertility.product(1).row_section_size(), 2);
      EXPECT_EQ(fertility.liquid_blend_list_size(), c.blends);
      EXPECT_EQ(white_out.path_size(), c.steps_left);
    }
  }
}

}  // namespace
}  // namespace veltrin::config
