// The planter row diagram: the row pitch and strip for each row count, the
// hitch span, the make colours on the hitch and tool bar, numbered and
// crossed rows, the braces, and the tank strips and legends of two-tank
// drives, checked at pixels of a 640x480 image.
#include "gui/sections/core/planter_rows.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui {
namespace {

using test::ImageSurface;
using test::near;
using test::Pixel;
using test::pixel_of;
using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

constexpr int32_t kX = 4;
constexpr int32_t kY = 340;
using test::kWhitePixel;
constexpr Pixel kMagentaPixel{255, 0, 255};
constexpr Pixel kGreyPixel{128, 128, 128};
constexpr Pixel kOrangeTankPixel{225, 108, 10};
constexpr Pixel kBlueTankPixel{0, 112, 192};

// The limit of 60 accepts smoothed edges of black lines and digits, not just pure black, yet
// rejects magenta (255) and half magenta (128).
bool dark(const Pixel& p) { return p.red < 60 && p.green < 60 && p.blue < 60; }

// A planter of `rows` rows, the given ones off, whose hybrid in slot 0
// plants every row (and the hybrid in slot 1 too, when asked).
PlanterConfig planter(uint32_t rows, std::initializer_list<int> off = {}, bool second_hybrid = false) {
  PlanterConfig config;
  Planter* p = config.mutable_planter();
  p->set_num_rows(rows);
  p->set_make(Planter::PLANTER_MAKE_KINZE);
  // The flags have to be added before the next loop, as set_row_active can only change an element
  // that exists. Each index in `off` must therefore be below `rows`.
  for (uint32_t r = 0; r < rows; ++r) p->add_row_active(true);
  for (int r : off) p->set_row_active(r, false);
  auto* crop = config.add_crop();
  for (int slot = 0; slot < (second_hybrid ? 2 : 1); ++slot) {
    auto* hybrid = crop->add_seed_hybrid();
    // A row listed in `off` keeps its flag in the hybrid, so only the planter's own flag makes it
    // inactive.
    for (uint32_t r = 0; r < rows; ++r) hybrid->add_row_active(true);
    hybrid->mutable_ryzel()->set_name(slot == 0 ? "Early" : "Late");
    crop->add_seed_active_index(slot);
  }
  return config;
}

TEST(PlanterRowsTest, PitchAndStripFollowTheRowCount) {
  struct Case {
    uint32_t rows;
    PlanterRowsLayout layout;
  };
  // The expected numbers fit a band 528 wide: the pitch is 526 / rows but at most 25, a box is
  // pitch - 3, and the strip is centred. For 22 rows: 526 / 22 = 23, box 20, strip 22 x 23 = 506,
  // start (528 - 506) / 2 = 11. Zero rows keep the pitch of 25 and take a strip width of 526.
  const Case cases[] = {
      {16, {16, 25, 22, 400, kX + 64}},        {24, {24, 21, 18, 504, kX + 12}}, {0, {0, 25, 22, 526, kX + 1}},
      {21, {21, 25, 22, 525, kX + 1}},         {22, {22, 23, 20, 506, kX + 11}}, {54, {54, 9, 6, 486, kX + 21}},
      {4000000000u, {54, 9, 6, 486, kX + 21}},  // a damaged count draws the most rows there are
  };
  for (const Case& c : cases) {
    const PlanterRowsLayout got = planter_rows_layout(kX, c.rows);
    EXPECT_EQ(got.rows, c.layout.rows) << c.rows;
    EXPECT_EQ(got.pitch, c.layout.pitch) << c.rows;
    EXPECT_EQ(got.box_width, c.layout.box_width) << c.rows;
    EXPECT_EQ(got.strip_width, c.layout.strip_width) << c.rows;
    EXPECT_EQ(got.strip_x, c.layout.strip_x) << c.rows;
  }
  // A box starts one pixel inside its pitch cell: 4 + 64 + 25 + 1 = 94.
  EXPECT_EQ(planter_rows_layout(kX, 16).box_x(1), kX + 64 + 25 + 1);
}

TEST(PlanterRowsTest, TheHitchStartsAtYOrLowerWhenCompactAndNeverAbovePixelOne) {
  struct Case {
    int32_t y;
    bool compact;
    HitchSpan span;
  };
  // The bottom stays at y + 67 whatever the top: 357 + 67 = 424 and 393 + 31 = 424. Compact lowers
  // the top by 36. A top below 1 is raised to 1 and the height shrinks by as much, so y = -40
  // gives -4, then 1, and a height of 27 - 1 = 26.
  const Case cases[] = {
      {357, false, {357, 67}}, {357, true, {393, 31}}, {0, false, {1, 66}}, {0, true, {36, 31}}, {-40, true, {1, 26}},
  };
  for (const Case& c : cases) {
    const HitchSpan got = planter_hitch_span(c.y, c.compact);
    EXPECT_EQ(got.top, c.span.top) << c.y << " " << c.compact;
    EXPECT_EQ(got.height, c.span.height) << c.y << " " << c.compact;
  }
}

TEST(PlanterRowsTest, HitchAndToolBarTakeTheMakesColour) {
  struct Case {
    Planter::PlanterMake make;
    Pixel colour;
  };
  const Case cases[] = {
      {Planter::PLANTER_MAKE_CNH, {189, 39, 22}},          {Planter::PLANTER_MAKE_DEERE, {0, 119, 85}},
      {Planter::PLANTER_MAKE_GREAT_PLAINS, {33, 160, 83}}, {Planter::PLANTER_MAKE_KINZE, {0, 107, 182}},
      {Planter::PLANTER_MAKE_WHITE, {239, 49, 37}},        {Planter::PLANTER_MAKE_WHITE_9000, {239, 49, 37}},
      {Planter::PLANTER_MAKE_CUSTOM, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.make);
    PlanterConfig config = planter(16);
    config.mutable_planter()->set_make(c.make);
    ImageSurface image;
    image.fill(kWhite);
    draw_planter_rows(image.cr(), kX, kY, config, false);
    // Column 264 is the middle of the 528 wide band. The tool bar's 64 + 200 is the same column,
    // written from the start of the 16-row strip.
    EXPECT_TRUE(near(image.at(kX + 264, kY + 30), c.colour)) << image.at(kX + 264, kY + 30);  // hitch bar
    EXPECT_TRUE(near(image.at(kX + 64 + 200, kY + 71), c.colour)) << image.at(kX + 264, kY + 71);
    EXPECT_TRUE(near(pixel_of(make_color(c.make)), c.colour));
  }
}

// The pixels of row i's box strictly inside its outline.
Rect box_inside(const PlanterRowsLayout& layout, int i) {
  // A box is 30 high, from kY + 80. Taking 2 off each side leaves the outline out, so a dark pixel
  // found inside belongs to a number or a crossing.
  return {layout.box_x(i) + 2, kY + 80 + 2, layout.box_width - 4, 26};
}

int dark_pixels(const ImageSurface& image, const Rect& r) {
  int count = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) count += dark(image.at(x, y)) ? 1 : 0;
  }
  return count;
}

TEST(PlanterRowsTest, SixteenRowsAreNumberedAndAnInactiveRowIsHalvedAndCrossed) {
  const PlanterConfig config = planter(16, {3});
  ImageSurface image;
  image.fill(kWhite);
  draw_planter_rows(image.cr(), kX, kY, config, false);
  const PlanterRowsLayout layout = planter_rows_layout(kX, 16);

  // The tool bar spans the strip from x + 64 to x + 464, outlined in black.
  EXPECT_EQ(image.at(kX + 62, kY + 71), kWhitePixel);
  EXPECT_TRUE(dark(image.at(kX + 63, kY + 71)));
  EXPECT_TRUE(near(image.at(kX + 65, kY + 71), {0, 107, 182}));
  EXPECT_TRUE(near(image.at(kX + 462, kY + 71), {0, 107, 182}));
  EXPECT_EQ(image.at(kX + 465, kY + 71), kWhitePixel);
  // Row 0's box at x + 65: outlined, magenta around its number.
  EXPECT_EQ(layout.box_x(0), kX + 65);
  EXPECT_EQ(image.at(kX + 63, kY + 95), kWhitePixel);
  EXPECT_TRUE(dark(image.at(kX + 64, kY + 95)));
  EXPECT_EQ(image.at(kX + 66, kY + 82), kMagentaPixel);
  EXPECT_GT(dark_pixels(image, box_inside(layout, 0)), 0);
  // Row 3 is off: half magenta, crossed through its centre, no number.
  const int off_x = layout.box_x(3);
  // The box is 22 wide and 30 high, so 11 across and 15 down is its centre, where the crossing
  // lines meet. Three pixels from the left at the same height, the fill is clear of both lines.
  EXPECT_TRUE(near(image.at(off_x + 3, kY + 95), {128, 0, 128})) << image.at(off_x + 3, kY + 95);
  EXPECT_TRUE(dark(image.at(off_x + 11, kY + 95)));
  EXPECT_TRUE(near(image.at(off_x + 11, kY + 84), {128, 0, 128}));  // no number above the crossing
  // The gap between boxes stays clear.
  EXPECT_EQ(image.at(layout.box_x(1) + 22 + 1, kY + 95), kWhitePixel);
}

TEST(PlanterRowsTest, TwentyFourRowsAreNotNumbered) {
  const PlanterConfig config = planter(24);
  ImageSurface image;
  image.fill(kWhite);
  draw_planter_rows(image.cr(), kX, kY, config, false);
  const PlanterRowsLayout layout = planter_rows_layout(kX, 24);
  EXPECT_EQ(layout.strip_x, kX + 12);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(dark_pixels(image, box_inside(layout, i)), 0) << i;
  EXPECT_EQ(image.at(layout.box_x(23) + 9, kY + 95), kMagentaPixel);
  EXPECT_EQ(image.at(kX + 12 + 504 + 1, kY + 71), kWhitePixel);  // the tool bar ends with the strip
}

TEST(PlanterRowsTest, BracesOnlyFromFourRowsAndNoBoxesWithoutRows) {
  for (uint32_t rows : {0u, 3u, 4u}) {
    SCOPED_TRACE(rows);
    ImageSurface image;
    image.fill(kWhite);
    draw_planter_rows(image.cr(), kX, kY, planter(rows), false);
    const Pixel brace = image.at(kX + 251, kY + 67 - 12);
    // Comparing two booleans tests absence as well as presence: with zero or three rows this pixel
    // must not have the planter's colour.
    EXPECT_EQ(near(brace, {0, 107, 182}), rows > 3) << brace;
    if (rows == 0) {
      // The compared band, kY + 78 to kY + 111, spans the whole image width, so a box drawn at any
      // x would show.
      EXPECT_EQ(image.count_changed({0, kY + 78, 640, 34}, image.raw(0, 0), true), 0);
      // With no rows the strip is 526 wide from kX + 1, so offsets 2 and 525 lie just inside its
      // two ends.
      EXPECT_TRUE(near(image.at(kX + 2, kY + 71), {0, 107, 182}));  // the bar spans the band
      EXPECT_TRUE(near(image.at(kX + 525, kY + 71), {0, 107, 182}));
    }
  }
}

TEST(PlanterRowsTest, TwoTankDrivesShowTankStripsAndLegends) {
  struct Case {
    const char* name;
    VariableRate::KsortHybridMode mode;
    int feed_system;
    Pixel row0_top;
    Pixel row0_bottom;
    Pixel row1_top;
    Pixel row1_bottom;
    bool legends;
  };
  // Dual mode colours both strips of both rows. Single mode colours one per row, the top on row 0
  // and the bottom on row 1, and only with the feed system set; without it the strips stay grey
  // and the legends go.
  const Case cases[] = {
      {"dual", VariableRate::VR_KSORT_HYBRID_MODE_DUAL, 1, kBlueTankPixel, kOrangeTankPixel, kBlueTankPixel,
       kOrangeTankPixel, true},
      {"single, fed", VariableRate::VR_KSORT_HYBRID_MODE_SINGLE, 1, kBlueTankPixel, kGreyPixel, kGreyPixel,
       kOrangeTankPixel, true},
      {"single, not fed", VariableRate::VR_KSORT_HYBRID_MODE_SINGLE, 0, kGreyPixel, kGreyPixel, kGreyPixel, kGreyPixel,
       false},
      // Slot 0 feeds tank 0 (bottom), slot 1 tank 1 (top), in the slots' colours.
      {"advanced",
       VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED,
       1,
       {0, 255, 255},
       kMagentaPixel,
       {0, 255, 255},
       kMagentaPixel,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = planter(16, {}, true);
    config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KSORT);
    config.mutable_planter()->set_feed_system(static_cast<Planter::FeedSystem>(c.feed_system));
    config.mutable_variable_rate()->set_ksort_hybrid_mode(c.mode);
    config.mutable_crop(0)->mutable_seed_hybrid(1)->set_active_tank(1);
    ImageSurface image;
    image.fill(kWhite);
    draw_planter_rows(image.cr(), kX, kY, config, false);
    const PlanterRowsLayout layout = planter_rows_layout(kX, 16);
    for (int row = 0; row < 2; ++row) {
      const int x = layout.box_x(row) + 2;
      // Offsets 83 and 107 are three pixels in from the box's top and bottom edges, inside the two
      // strips, while 94 lies on the grey between them.
      EXPECT_EQ(image.at(x, kY + 83), row == 0 ? c.row0_top : c.row1_top) << row;
      EXPECT_EQ(image.at(x, kY + 107), row == 0 ? c.row0_bottom : c.row1_bottom) << row;
      EXPECT_EQ(image.at(x, kY + 94), kGreyPixel) << row;
    }
    EXPECT_EQ(near(image.at(kX + 274, kY + 38), kOrangeTankPixel), c.legends) << image.at(kX + 274, kY + 38);
    EXPECT_EQ(near(image.at(kX + 138, kY + 38), kBlueTankPixel), c.legends) << image.at(kX + 138, kY + 38);
  }
}

}  // namespace
}  // namespace Gui
