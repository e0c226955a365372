// Text boxes coloured as seed hybrid slots, tanks and liquid products, and a
// box showing a slot's hybrid.
#include "gui/widgets/hybrid_label_colors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "gui/widgets/text_box.h"

namespace Gui {
namespace {

using veltrin::config::LabelColors;
using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

// Collects a box's normal and alternate colours into the same type that the configuration
// functions return, so one comparison covers the four of them. The tests run the colour appliers
// on fresh boxes and compare the result with the colour table each is meant to use. They then show
// a slot's hybrid in a box that already has text, to see what is replaced and what is left alone.
// A shared planter configuration supplies the drive system, the hybrid mode and two named hybrids.
LabelColors box_label_colors(const TextBox& box) {
  return {box.fg(), box.bg(), box.alt_fg(), box.alt_bg()};
}

// A kSort planter in dual mode: slot labels would be tank labels. Slot 1
// holds "P1197".
std::unique_ptr<PlanterConfig> box_colors_config() {
  auto config = std::make_unique<PlanterConfig>();
  config->mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KSORT);
  config->mutable_variable_rate()->set_ksort_hybrid_mode(VariableRate::VR_KSORT_HYBRID_MODE_DUAL);
  veltrin::config::PlanterConfig_Crop* crop = config->add_crop();
  // The first hybrid has a different name, so reading slot 0 by mistake would show "Other" instead
  // of "P1197".
  crop->add_seed_hybrid()->mutable_ryzel()->set_name("Other");
  crop->add_seed_hybrid()->mutable_ryzel()->set_name("P1197");
  crop->add_seed_active_index(0);
  crop->add_seed_active_index(1);
  return config;
}

TEST(HybridLabelColorsTest, AppliersSetBothColourPairs) {
  const std::unique_ptr<PlanterConfig> config = box_colors_config();
  struct Case {
    const char* what;
    // A common signature lets one loop run the appliers. Those that need no configuration are
    // wrapped in lambdas without captures, which convert to this function pointer type.
    void (*apply)(TextBox&, const PlanterConfig&, int);
    int index;
    LabelColors expected;
  };
  const Case cases[] = {
      {"slot", [](TextBox& b, const PlanterConfig&, int i) { apply_hybrid_slot_colors(b, i); }, 1,
       veltrin::config::hybrid_slot_table_colors(1)},
      {"slot", [](TextBox& b, const PlanterConfig&, int i) { apply_hybrid_slot_colors(b, i); }, 5,
       veltrin::config::hybrid_slot_table_colors(5)},
      {"slot or tank", apply_hybrid_or_tank_colors, 1, veltrin::config::tank_colors(1)},
      {"tank", [](TextBox& b, const PlanterConfig&, int i) { apply_tank_colors(b, i); }, 0,
       veltrin::config::tank_colors(0)},
      {"product", [](TextBox& b, const PlanterConfig&, int i) { apply_product_colors(b, i); }, 1,
       veltrin::config::product_colors(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " " << c.index);
    TextBox box;
    c.apply(box, *config, c.index);
    EXPECT_EQ(box_label_colors(box), c.expected);
  }
  // The slot table and the dual-mode colours differ, so each applier chose its own.
  EXPECT_NE(veltrin::config::hybrid_slot_table_colors(1), veltrin::config::tank_colors(1));
}

TEST(HybridLabelColorsTest, ShowSeedHybridKeepsTheNameAfterTheConfigurationGoes) {
  std::unique_ptr<PlanterConfig> config = box_colors_config();
  TextBox box;
  const TextArg label("Label");
  const TextArg value("Value");
  // The box starts with a text and a suffix, so the checks show that the name replaces the one and
  // clears the other.
  box.set_text(nullptr, &label, &value);
  show_seed_hybrid(box, *config, 1);
  // Destroying the configuration before reading the box shows that the text does not point into
  // it.
  config.reset();
  EXPECT_STREQ(box.text(), "P1197");
  EXPECT_STREQ(box.suffix(), "");
  EXPECT_EQ(box_label_colors(box), veltrin::config::tank_colors(1));
}

TEST(HybridLabelColorsTest, ShowSeedHybridIgnoresSlotsPastTheFourth) {
  const std::unique_ptr<PlanterConfig> config = box_colors_config();
  // Slots run from 0 to 3, so 4 and -1 are the nearest values outside on either side.
  for (int slot : {4, -1}) {
    SCOPED_TRACE(slot);
    TextBox box;
    const TextArg label("Label");
    const TextArg value("Value");
    box.set_text(nullptr, &label, &value);
    // The colours are taken before the call because an ignored slot has to leave them as they
    // were, along with both texts.
    const LabelColors before = box_label_colors(box);
    show_seed_hybrid(box, *config, slot);
    EXPECT_STREQ(box.text(), "Label");
    EXPECT_STREQ(box.suffix(), "Value");
    EXPECT_EQ(box_label_colors(box), before);
  }
}

}  // namespace
}  // namespace Gui
