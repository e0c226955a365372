// The static tables of the down force calibration screen (its header boxes
// and row area) and of the Nimbrel configuration screen (its option lists).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/text/enum_names/enum_name_map.h"
#include "gui/downforce/down_force/down_force_cal_header.h"
#include "gui/shared/setup_data/down_force_setup_option_lists.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"

namespace Gui::test {
namespace {

// The boxes lie side by side at y 10, each starting past the last one's end: 6 + 100 = 106 against
// 110, 110 + 138 = 248 against 252, and 252 + 138 = 390 against 396.
TEST(DownForceCalHeaderTest, TheHeaderBoxesAreWhiteOnGreyOverTheRowArea) {
  struct Row {
    const char* text;
    Rect rect;
  };
  // Sized by the production count: an added header box leaves a row with null text here, which
  // fails the comparison, and a removed one stops the build.
  const Row rows[kDownForceCalHeaderBoxCount] = {{"Row", {6, 10, 100, 25}},
                                                 {"Load Cell\nlbs", {110, 10, 138, 25}},
                                                 {"Cal\nFactor", {252, 10, 138, 25}},
                                                 {"State", {396, 10, 138, 25}}};
  for (int i = 0; i < kDownForceCalHeaderBoxCount; ++i) {
    const TextBoxDescriptor& box = kDownForceCalHeaderBoxes[static_cast<std::size_t>(i)];
    EXPECT_EQ(box.id, i);
    // Fatal, because the next line reads the text spec, which needs a translatable text.
    ASSERT_TRUE(box.text.translatable()) << i;
    EXPECT_STREQ(box.text.text_spec().message_id, rows[i].text) << i;
    EXPECT_EQ(box.rect, rows[i].rect) << i;
    EXPECT_EQ(box.font_size, 16) << i;
    EXPECT_EQ(box.min_font_size, 14) << i;
    EXPECT_EQ(box.bg, kBoxGrey) << i;
    EXPECT_EQ(box.fg, kWhite) << i;
  }
  // The parentheses keep the macro from splitting the braced rectangle at its commas.
  EXPECT_EQ(kDownForceCalRowArea, (Rect{4, 96, 532, 383}));
}

// Returns the texts in table order and checks on the way that the values run 0, 1, 2 without gaps,
// so a text's place in the expected list is also its value. The checks must stay EXPECT: an ASSERT
// cannot be used in a function that returns a value.
std::vector<std::string> texts_of(const veltrin::config::EnumNameMap& names) {
  std::vector<std::string> texts;
  int expected_value = 0;
  for (const veltrin::config::EnumName& entry : names.entries()) {
    EXPECT_EQ(entry.value, expected_value++) << entry.text;
    texts.emplace_back(entry.text);
  }
  return texts;
}

TEST(DownForceSetupOptionListsTest, TheEightListsHoldTheirOptionsInOrder) {
  const std::vector<std::vector<std::string>> expected = {
      {"Electric", "Hydraulic"},
      {"Down Only", "Down+Lift", "Lift Only", "None"},
      {"Enabled", "Disabled"},
      {"lbs", "psi"},
      {"kg", "kPa"},
      {"Manual", "Auto"},
      {"Decal Up", "Decal Down"},
      {"Unspecified", "Fuses Forward", "Fuses Right", "Fuses Backward", "Fuses Left"},
  };
  // Stops here on a length mismatch, since the loop indexes both lists by the same i.
  ASSERT_EQ(expected.size(), kDownForceSetupOptionLists.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_NE(kDownForceSetupOptionLists[i], nullptr) << i;
    EXPECT_EQ(texts_of(*kDownForceSetupOptionLists[i]), expected[i]) << "list " << i + 1;
  }
}

}  // namespace
}  // namespace Gui::test
