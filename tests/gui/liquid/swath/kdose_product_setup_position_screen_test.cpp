// The kDose product application position screen (window 191) on the real
// main window: the keypad opened with the stored distance and side, drawn
// whole and typed on, A and B choosing the sign, metric entry, and a refused
// position that keeps the keypad open.
#include "gui/liquid/swath/kdose_product_setup_position_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/keyboard/on_screen_keyboard.h"
#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

// Drives the position screen as an operator would: a stored position is posted, window 191 is
// opened on it, and typed text followed by Enter produces a change that is read back. The stored
// number carries the side in its sign, negative or zero for behind and positive for ahead, while
// the keypad shows only the magnitude in the display unit. The checks rely on committed()
// returning just the changes made since its previous call.
constexpr int kPositionWindow = 191;
using Position = KDoseProductSetupPositionScreen;

class KDosePositionScreenTest : public KDoseSetupFixture {
 protected:
  // The value is in inches whatever unit the display uses. The tests post it before they open the
  // screen, so that the keypad starts from it.
  void post_position(float inches) {
    KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
    config.mutable_fertility()->mutable_product(0)->set_application_position(inches);
    post_planter(config);
  }
  static Position& position() { return shown<Position>(kPositionWindow, 0, 0); }
  static void choose(Position& screen, int b) {
    const Rect& r = screen.button(b).rect();
    tap(r.x + 20, r.y + 20);
  }
  // With no change at all the size check has already failed, and 0 is returned so that changes[0]
  // is not read from an empty vector.
  static float stored_position(const std::vector<KDoseConfig>& changes) {
    EXPECT_EQ(changes.size(), 1u);
    return changes.empty() ? 0.0f : changes[0].fertility().product(0).application_position();
  }
};

TEST_F(KDosePositionScreenTest, TheStoredSideAndDistanceOpenTheKeypad) {
  struct Case {
    float stored;
    bool metric;
    bool ahead;
    const char* text;
    const char* unit;
  };
  // In metric, -3 inches is 7.62 cm and shows as "7.6". Zero has no side of its own and opens with
  // Behind chosen.
  const Case cases[] = {
      {-3.0f, false, false, "3.0", "inches"},
      {-3.0f, true, false, "7.6", "cm"},
      {0.0f, false, false, "0.0", "inches"},
      {4.0f, false, true, "4.0", "inches"},
  };
  for (const Case& c : cases) {
    post_display(c.metric, false);
    post_position(c.stored);
    Position& screen = position();
    EXPECT_EQ(text_in(screen.title_box()), "Product 1 Position Setup (kDose HD)");
    EXPECT_EQ(screen.selection_window().active_item(), Position::kDistanceEntry) << c.stored;
    EXPECT_EQ(screen.ahead(), c.ahead) << c.stored;
    EXPECT_EQ(screen.selection_window().edit_text(), c.text) << c.stored;
    EXPECT_EQ(text_in(screen.text_box(Position::kUnitBox)), c.unit);
    const RgbColor chosen = screen.button(c.ahead ? Position::kAheadButton : Position::kBehindButton).label_box().fg();
    EXPECT_EQ(pixel_of(chosen), kYellowPixel);
    screen.back();
  }
}

// Edges that merely touch do not count: a box at x 0 of width 10 and one at x 10 fail the test 10
// < 10, so neighbours are clear of each other.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(KDosePositionScreenTest, EveryKeyOfThePadIsDrawnClearOfTheTypedDistanceAndTypes) {
  post_position(0.0f);
  Position& screen = position();
  screen.draw(surface_.cr());
  const SelectionWindow& editor = screen.selection_window();
  const Rect pad = editor.rect();
  const Rect typed = editor.edit_box()->rect();
  // The touch areas are compared with the drawn editor, so a key that can be pressed but lies
  // outside the pad, or covers the typed text, is caught.
  for (const KeyboardKey& key : digit_pad_keys()) {
    const Rect touch{key.hit_x, key.hit_y, key.hit_w, key.hit_h};
    EXPECT_TRUE(touch.x >= pad.x && touch.y >= pad.y && touch.x + touch.w <= pad.x + pad.w &&
                touch.y + touch.h <= pad.y + pad.h)
        << "key \"" << key.typed << "\" lies outside the drawn pad";
    EXPECT_FALSE(overlap(touch, typed)) << "key \"" << key.typed << "\" lies under the typed distance";
  }
  // Each character is found by what the key types and tapped at its centre. A character without a
  // key would tap nothing and show up in the text check below.
  for (const std::string typed_key : {"1", "0", ".", "5"}) {
    for (const KeyboardKey& key : digit_pad_keys()) {
      if (typed_key == key.typed) tap(key.hit_x + key.hit_w / 2.0, key.hit_y + key.hit_h / 2.0);
    }
  }
  EXPECT_EQ(editor.edit_text(), "10.5");
  EXPECT_EQ(text_in(*editor.edit_box()), "10.5");
  EXPECT_EQ(text_in(screen.enter_box()), "Enter");
  EXPECT_EQ(pixel_of(screen.enter_box().fg()), kWhitePixel) << "Enter stores the distance: it is not drawn dim";
  tap_enter();
  // The position was opened at 0, which means Behind, so the typed 10.5 is stored negative.
  EXPECT_FLOAT_EQ(stored_position(committed()), -10.5f);
}

TEST_F(KDosePositionScreenTest, BehindMakesTheTypedDistanceNegative) {
  post_position(0.0f);
  Position& screen = position();
  screen.selection_window().set_edit_text(-1, "4");
  tap_enter();
  EXPECT_FLOAT_EQ(stored_position(committed()), -4.0f);
  EXPECT_EQ(get_current_window(), 5);
}

TEST_F(KDosePositionScreenTest, AheadInMetricStoresInches) {
  post_display(true, false);
  post_position(-3.0f);
  Position& screen = position();
  choose(screen, Position::kAheadButton);
  EXPECT_TRUE(screen.ahead());
  EXPECT_EQ(screen.selection_window().active_item(), Position::kDistanceEntry);
  // Choosing a side only changes the sign to be used; nothing is stored before Enter.
  EXPECT_TRUE(committed().empty());
  screen.selection_window().set_edit_text(-1, "2.5");
  tap_enter();
  // 2.5 cm / 2.54 = 0.984 inches, positive because Ahead replaced the stored Behind.
  EXPECT_NEAR(stored_position(committed()), 0.984, 1e-3);
}

TEST_F(KDosePositionScreenTest, APositionPastTheLimitIsRefusedAndTheKeypadStaysOpen) {
  post_position(0.0f);
  Position& screen = position();
  // 121 lies past the limit. The refusal must show one popup, store nothing and leave the entry
  // open for a correction.
  screen.selection_window().set_edit_text(-1, "121");
  tap_enter();
  ASSERT_EQ(popup_texts().size(), 1u);
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(get_current_window(), kPositionWindow);
  EXPECT_EQ(screen.selection_window().active_item(), Position::kDistanceEntry);
}

}  // namespace
}  // namespace Gui::test
