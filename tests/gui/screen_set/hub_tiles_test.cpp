// The tile tables of every health-check hub: each row where the screen
// looks for it (a row whose id differs from its place is not shown), each
// text inside its own tile, the tiles apart and on the hub's panel.
#include "gui/config_screen/hub_tiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/config_screen/health_check_hub_tables.h"
#include "gui/downforce/kalvorn/kalvorn_hub_tables.h"
#include "gui/lintrel/health_checks/lintrel_test_hub_tables.h"

namespace Gui::test {
namespace {

// The hub's panel, in the drawing area's coordinates of the buttons.
constexpr Rect kHubPanelArea{0, 0, 538, 428};

// View of one hub's two arrays with the array sizes turned into plain counts, so hubs of different
// sizes fit in one vector. The pointers borrow from the tables and own nothing.
struct HubTable {
  const char* name;
  const SettingButtonDescriptor* buttons;
  int button_count;
  const TextBoxDescriptor* boxes;
  int box_count;
};

// The compiler deduces B and T from the arrays, so the counts follow the tables when rows are
// added. A smaller button_count checks only the first tiles of a shared button table, as kDose
// does with 2; the box table is always taken whole.
template <std::size_t B, std::size_t T>
HubTable table(const char* name, const std::array<SettingButtonDescriptor, B>& buttons,
               const std::array<TextBoxDescriptor, T>& boxes, int button_count = static_cast<int>(B)) {
  return {name, buttons.data(), button_count, boxes.data(), static_cast<int>(T)};
}

// Touching edges still count as inside, so a text may fill its tile to the border.
bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// The comparisons are strict, so tiles that share an edge are apart: with x 0, w 10 beside x 10,
// the test 10 < 10 fails and there is no overlap.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(HubTilesTest, EveryHubsTilesAreFoundInTheirPlacesAndHoldTheirOwnTexts) {
  const std::vector<HubTable> hubs = {
      table("kRotor", kKRotorHubButtons, kKRotorHubBoxes),
      table("Vellox", kSingleTestHubButtons, kVelloxHubBoxes),
      table("system", kSingleTestHubButtons, kSystemHubBoxes),
      table("insecticide", kSingleTestHubButtons, kInsecticideHubBoxes),
      table("kDose", kKRotorHubButtons, kKDoseHubBoxes, 2),
      table("Kalvorn", kKalvornHubButtons, kKalvornHubBoxes),
      table("Lintrel", kLintrelHealthHubButtons, kLintrelHubBoxes),
  };
  for (const HubTable& hub : hubs) {
    SCOPED_TRACE(hub.name);
    // Each tile owns two boxes, a caption and a description. A mismatch ends the test here, before
    // the loop indexes the boxes by tile.
    ASSERT_EQ(hub.box_count, 2 * hub.button_count);
    for (int tile = 0; tile < hub.button_count; ++tile) {
      SCOPED_TRACE("tile " + std::to_string(tile));
      const SettingButtonDescriptor& button = hub.buttons[tile];
      const TextBoxDescriptor& caption = hub.boxes[hub_caption_box(tile)];
      const TextBoxDescriptor& description = hub.boxes[hub_description_box(tile)];
      EXPECT_EQ(button.index, tile);
      EXPECT_EQ(caption.id, hub_caption_box(tile));
      EXPECT_EQ(description.id, hub_description_box(tile));
      EXPECT_TRUE(inside(button.rect, kHubPanelArea));
      EXPECT_TRUE(inside(caption.rect, button.rect));
      EXPECT_TRUE(inside(description.rect, button.rect));
      EXPECT_LT(caption.rect.y, description.rect.y) << "the caption above its description";
      ASSERT_NE(caption.text.text_spec().message_id, nullptr);
      ASSERT_NE(description.text.text_spec().message_id, nullptr);
      // Comparing only with earlier tiles tests each pair once: tile 2 against 0 and 1, tile 0
      // against none.
      for (int other = 0; other < tile; ++other) EXPECT_FALSE(overlap(button.rect, hub.buttons[other].rect)) << other;
    }
  }
}

}  // namespace
}  // namespace Gui::test
