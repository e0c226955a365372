// The tractor model and geometry screen (window 25) on the real main
// window: the make, model, steering and mounting editors, the dimension
// pads with their sides and units, and the picture variant.
#include "gui/gps_swath/gps/config_tractor_model_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Tractor = veltrin::config::PlanterConfig_Tractor;
using TractorScreen = ConfigTractorModelScreen;

// Drives the screen through its items: a button tap opens a list or an entry pad, a choice or
// typed text ends in commits, and committed() hands those over as whole configurations. Offsets
// are stored in feet with a sign for direction, while the pads show inches or centimetres, mostly
// without the sign, so the tests compare both sides of that conversion. Unit tests must set the
// global metric flag as well as post the units, and put the flag back afterwards.
constexpr int kTractorTestWindow = 25;
constexpr int kTractorCallerWindow = 22;

// Gives offsets that are easy to recognise once shown: 1 ft is 12.0 in, the 3 ft hitch is 36.0 in
// and the 10 ft height is 120.0 in.
PlanterConfig tractor_config(Tractor::SteeringType steering, Tractor::GpsMountingLocation mounting) {
  PlanterConfig config;
  Tractor* tractor = config.mutable_tractor();
  tractor->set_steering_type(steering);
  tractor->set_gps_mounting_location(mounting);
  // The forward offset takes its sign from the mounting: behind the reference on the planter,
  // ahead of it on the tractor.
  tractor->mutable_gps_offset()->set_x(mounting == Tractor::GPS_MOUNTING_PLANTER ? -1.0f : 1.0f);
  tractor->mutable_gps_offset()->set_y(0.5f);
  tractor->mutable_gps_offset()->set_z(10.0f);
  tractor->mutable_hitch_offset()->set_x(-3.0f);
  return config;
}

class TractorModelScreenTest : public CropScreenTest {
 protected:
  static TractorScreen& shown_screen() {
    return shown_from<TractorScreen>(kTractorCallerWindow, kTractorTestWindow, -1, -1);
  }
  static void tap_button(TractorScreen& screen, int index) {
    const Rect& rect = screen.button(index).rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2);
  }
  // Replaces the pad's text directly and presses Enter, so the screen's own parsing and limits
  // still judge it.
  static void type(TractorScreen& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  // Chooses a list row without touching the list: apply_choice stores the choice and returns the
  // item to go to, and select_item then goes there. Both calls are needed, or the screen would
  // stay on the list.
  static void choose(TractorScreen& screen, int row) {
    EditResult result;
    const int next = screen.apply_choice(nullptr, screen.item(), row, nullptr, -1, &result);
    screen.select_item(next, -1, 0);
  }
};

TEST_F(TractorModelScreenTest, ACustomMakeIsTypedAndANamedMakeStoresItsName) {
  use_config(tractor_config(Tractor::STEERING_TYPE_FRONT, Tractor::GPS_MOUNTING_TRACTOR));
  TractorScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "GPS Setup - Tractor");
  // The configuration sets no make, so this is what the screen shows by default.
  EXPECT_EQ(text_in(screen.button(0).value_box()), "John Deere");
  tap_button(screen, 0);
  ASSERT_EQ(screen.item(), TractorScreen::kMakeList);
  EXPECT_EQ(screen.selection_window().text_at(5, 0), "Custom");
  choose(screen, 5);
  ASSERT_EQ(screen.item(), TractorScreen::kMakeNameEntry);
  // Choosing "Custom" opens the name entry and commits nothing yet, so backing out leaves the
  // stored make as it was.
  EXPECT_TRUE(committed().empty());
  // Back from the name entry leads to the make list, not to the main page.
  tap(590, 430);
  ASSERT_EQ(screen.item(), TractorScreen::kMakeList);
  choose(screen, 1);
  std::vector<PlanterConfig> sets = committed();
  // A named make takes two commits, first the make and then its name, and the checks rely on that
  // order.
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].tractor().make(), Tractor::TRACTOR_MAKE_CASE_IH);
  EXPECT_EQ(sets[1].tractor().make_name(), "Case IH");
  tap_button(screen, 0);
  choose(screen, 5);
  type(screen, "Fendt");
  sets = committed();
  // Again two commits, since committed() no longer holds those of the earlier choice. The make is
  // stored as OTHER and the typed text as its name.
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].tractor().make(), Tractor::TRACTOR_MAKE_OTHER);
  EXPECT_EQ(sets[1].tractor().make_name(), "Fendt");
}

TEST_F(TractorModelScreenTest, TheForwardPadStoresFeetOnTheSideChosen) {
  struct Case {
    bool metric;
    bool flip;
    const char* typed;
    float stored;
  };
  // The metric flag is global and outlives the test. A destructor puts it back even when a failed
  // ASSERT returns early.
  struct EnglishAfter {
    ~EnglishAfter() { veltrin::config::metric_units_shown.store(0); }
  } english_after;
  // All three cases come to 2 ft: 24 in / 12 and 60.96 cm / 30.48. The flip turns the last one
  // into -2 ft, though the typed text has no sign.
  for (const Case& c :
       {Case{false, false, "24", 2.0f}, Case{true, false, "60.96", 2.0f}, Case{false, true, "24", -2.0f}}) {
    SCOPED_TRACE(c.typed);
    // The flag goes in before the screen is opened, and post_units tells the GUI data the same, so
    // that the limits and the pad agree on the unit.
    veltrin::config::metric_units_shown.store(c.metric ? 1 : 0);
    use_config(tractor_config(Tractor::STEERING_TYPE_FRONT, Tractor::GPS_MOUNTING_TRACTOR));
    post_units(c.metric);
    TractorScreen& screen = shown_screen();
    tap_button(screen, 4);
    ASSERT_EQ(screen.item(), TractorScreen::kGpsForward);
    // The stored 1 ft appears as 12.0 in, or as 30.48 cm rounded to 30.5.
    EXPECT_EQ(screen.selection_window().edit_text(), c.metric ? "30.5" : "12.0");
    ASSERT_EQ(screen.button(TractorScreen::kFlipButton).style(), 11);
    // The flip has to come before typing, because type() ends with Enter, which commits the value.
    if (c.flip) tap_button(screen, TractorScreen::kFlipButton);
    type(screen, c.typed);
    const std::vector<PlanterConfig> sets = committed();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_NEAR(sets[0].tractor().gps_offset().x(), c.stored, 1e-5);
  }
}

TEST_F(TractorModelScreenTest, ADimensionIsJudgedAndRefusedInTheEntrysUnit) {
  // The limits read the display units as the model does.
  struct EnglishAfter {
    ~EnglishAfter() { veltrin::config::metric_units_shown.store(0); }
  } english_after;
  // Both upper limits are the same 250 ft: 3000.0 in / 12 and 7620.0 cm / 30.48. One tenth more is
  // refused, in the words of the unit shown. "1e2" would be 100 and within the range, but exponent
  // notation does not count as a number here.
  const struct {
    bool metric;
    const char* typed;
    float stored;         // feet, when taken
    const char* refusal;  // else
  } cases[] = {
      {false, "3000.0", 250.0f, nullptr},
      {false, "3000.1", 0.0f, "The GPS offset must be between -3000.0 and 3000.0 in."},
      {true, "7620.0", 250.0f, nullptr},
      {true, "7620.1", 0.0f, "The GPS offset must be between -7620.0 and 7620.0 cm."},
      {false, "1e2", 0.0f, "The GPS offset must be a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.metric ? "metric " : "English ") << c.typed);
    veltrin::config::metric_units_shown.store(c.metric ? 1 : 0);
    use_config(tractor_config(Tractor::STEERING_TYPE_FRONT, Tractor::GPS_MOUNTING_TRACTOR));
    post_units(c.metric);
    TractorScreen& screen = shown_screen();
    tap_button(screen, 4);
    ASSERT_EQ(screen.item(), TractorScreen::kGpsForward);
    // Popups posted while the screen was opening are dropped, so that the list compared below
    // holds the refusal alone.
    take_posted_popups();
    type(screen, c.typed);
    const std::vector<PlanterConfig> sets = committed();
    if (c.refusal == nullptr) {
      ASSERT_EQ(sets.size(), 1u);
      EXPECT_NEAR(sets[0].tractor().gps_offset().x(), c.stored, 1e-4);
    } else {
      EXPECT_TRUE(sets.empty());
      EXPECT_EQ(popup_messages(), std::vector<std::string>{c.refusal});
      // After a refusal the pad stays open for another try.
      EXPECT_EQ(screen.item(), TractorScreen::kGpsForward);
    }
  }
}

TEST_F(TractorModelScreenTest, OnThePlanterTheForwardOffsetIsNegativeAndThePictureFollowsTheHitchAndSide) {
  PlanterConfig config = tractor_config(Tractor::STEERING_TYPE_FRONT, Tractor::GPS_MOUNTING_PLANTER);
  config.mutable_tractor()->set_hitch_type(Tractor::HITCH_TYPE_3POINT);
  config.mutable_tractor()->mutable_gps_offset()->set_y(-0.5f);
  use_config(config);
  TractorScreen& screen = shown_screen();
  // A three-point hitch on the planter starts at variant 8, and the negative side offset adds 1,
  // which gives 9.
  EXPECT_EQ(screen.variant(), 9);
  EXPECT_EQ(text_in(screen.text_box(TractorScreen::kMountingBox)), "Planter");
  tap_button(screen, 4);
  // With the receiver on the planter the direction is fixed, so there is no side to flip.
  EXPECT_EQ(screen.button(TractorScreen::kFlipButton).style(), kHiddenButtonStyle);
  type(screen, "36");
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  // The screen adds the sign itself: 36 in typed becomes -3 ft.
  EXPECT_FLOAT_EQ(sets[0].tractor().gps_offset().x(), -3.0f);
}

TEST_F(TractorModelScreenTest, ArticulatedTractorsShowSixDimensionsStoredBehindTheGps) {
  use_config(tractor_config(Tractor::STEERING_TYPE_ARTICULATED, Tractor::GPS_MOUNTING_TRACTOR));
  TractorScreen& screen = shown_screen();
  // The articulated layout swaps buttons 3 to 6 for buttons 7 to 12, so both ranges are checked.
  for (int b = 3; b <= 6; ++b) EXPECT_EQ(screen.button(b).style(), kHiddenButtonStyle) << b;
  for (int b = 7; b <= 12; ++b) EXPECT_EQ(screen.button(b).style(), 11) << b;
  // The hitch offset of -3 ft is shown without its sign, as 36.0 in.
  EXPECT_EQ(text_in(screen.button(9).value_box()), "36.0");
  EXPECT_EQ(text_in(screen.button(12).value_box()), "120.0");
  tap_button(screen, 8);
  ASSERT_EQ(screen.item(), TractorScreen::kRearAxle);
  EXPECT_EQ(text_in(screen.text_box(6)), "Rear Axle\nOffset (in)");
  type(screen, "48");
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  // 48 in is typed without a sign and stored as -4 ft.
  EXPECT_FLOAT_EQ(sets[0].tractor().rear_axle_offset().x(), -4.0f);
}

// The first five fields are the settings that pick the picture, the last two what is expected of
// it. Only the signs of gps_x and gps_y matter for the variant number in these cases.
struct TractorPictureCase {
  Tractor::SteeringType steering;
  Tractor::GpsMountingLocation mounting;
  Tractor::HitchType hitch;
  float gps_x;
  float gps_y;
  int variant;
  Point receiver;  // where the top view shows the GPS receiver
};

TEST_F(TractorModelScreenTest, EveryVariantShowsItsTopViewWithTheReceiverAndTheForwardDimension) {
  const ScopedWorkingDir runtime(ORV_RUNTIME_IMAGES "/..");
  constexpr auto kFront = Tractor::STEERING_TYPE_FRONT;
  constexpr auto kArticulated = Tractor::STEERING_TYPE_ARTICULATED;
  constexpr auto kOnTractor = Tractor::GPS_MOUNTING_TRACTOR;
  constexpr auto kOnPlanter = Tractor::GPS_MOUNTING_PLANTER;
  // On the tractor the variant runs from 0 to 3: a negative x adds 1 and a negative y adds 2. On
  // the planter x no longer counts: the hitch gives 4, 6 or 8 and a negative y adds 1. A two-point
  // pivot hitch with y = -1 is therefore 6 + 1 = 7.
  const TractorPictureCase cases[] = {
      {kFront, kOnTractor, Tractor::HITCH_TYPE_DRAWN, 2, 1, 0, {134, 255}},
      {kFront, kOnTractor, Tractor::HITCH_TYPE_DRAWN, -2, 1, 1, {134, 291}},
      {kFront, kOnTractor, Tractor::HITCH_TYPE_DRAWN, 2, -1, 2, {106, 255}},
      {kArticulated, kOnTractor, Tractor::HITCH_TYPE_DRAWN, -2, -1, 3, {106, 229}},
      // On the planter the receiver rides its bar, which trails the
      // tractor farthest behind a drawn hitch and nearest behind a
      // three-point one.
      {kFront, kOnPlanter, Tractor::HITCH_TYPE_DRAWN, -2, 1, 4, {168, 361}},
      {kArticulated, kOnPlanter, Tractor::HITCH_TYPE_DRAWN, -2, -1, 5, {72, 363}},
      {kFront, kOnPlanter, Tractor::HITCH_TYPE_2POINT_PIVOT, -2, 1, 6, {168, 353}},
      {kArticulated, kOnPlanter, Tractor::HITCH_TYPE_2POINT_PIVOT, -2, -1, 7, {72, 357}},
      {kArticulated, kOnPlanter, Tractor::HITCH_TYPE_3POINT, -2, 1, 8, {168, 351}},
      {kFront, kOnPlanter, Tractor::HITCH_TYPE_3POINT, -2, -1, 9, {72, 345}},
  };
  constexpr int kTopViewCentreX = 39 + 163 / 2;  // the top view at (39, 155), 163 wide
  constexpr Pixel kReceiverYellow{255, 230, 25};
  constexpr Pixel kDimensionRed{230, 12, 12};
  for (const TractorPictureCase& c : cases) {
    SCOPED_TRACE(c.variant);
    PlanterConfig config = tractor_config(c.steering, c.mounting);
    config.mutable_tractor()->set_hitch_type(c.hitch);
    config.mutable_tractor()->mutable_gps_offset()->set_x(c.gps_x);
    config.mutable_tractor()->mutable_gps_offset()->set_y(c.gps_y);
    use_config(config);
    TractorScreen& screen = shown_screen();
    // A wrong variant would make the pixel checks below meaningless, so the test stops here.
    ASSERT_EQ(screen.variant(), c.variant);
    ImageSurface image;
    screen.draw(image.cr());
    EXPECT_TRUE(near(image.at(c.receiver.x, c.receiver.y), kReceiverYellow));
    // The forward dimension runs from the reference axle along the
    // receiver's outer side.
    const int outside = c.receiver.x > kTopViewCentreX ? 12 : -12;
    // Samples the line halfway between the receiver and the axle, which is at y 273 for front
    // steering and 197 for articulated. Variant 0 gives (255 + 273) / 2 = 264, variant 3 gives
    // (229 + 197) / 2 = 213.
    EXPECT_TRUE(near(image.at(c.receiver.x + outside, (c.receiver.y + (c.steering == kArticulated ? 197 : 273)) / 2),
                     kDimensionRed));
  }
}

TEST_F(TractorModelScreenTest, DownOpensTheMountingListAndUpThePlanterGeometry) {
  use_config(tractor_config(Tractor::STEERING_TYPE_FRONT, Tractor::GPS_MOUNTING_TRACTOR));
  TractorScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.down_box()), "GPS\nMounting\n\n");
  tap_down();
  ASSERT_EQ(screen.item(), TractorScreen::kMountingList);
  // Row 1 of the mounting list is the planter.
  choose(screen, 1);
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].tractor().gps_mounting_location(), Tractor::GPS_MOUNTING_PLANTER);
  // Item 0 is the main page; Up is pressed from there, as the keys act on the item shown.
  EXPECT_EQ(screen.item(), 0);
  tap_up();
  EXPECT_EQ(get_current_window(), 34);
}

}  // namespace
}  // namespace Gui::test
