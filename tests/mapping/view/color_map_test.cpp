// The colour map samples its entries from the ramp image's three rows at
// evenly spaced columns, with fixed greys for entry 0 and black last.
#include "mapping/view/color_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapping/view/map_view_test_support.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

// Column x has plantable 0x10000x, planted 0x2000x0 and overplanted 0x30x000.
std::vector<std::array<uint32_t, 3>> numbered_columns(uint32_t width) {
  // Each column carries its own number in all three rows, so a sampled colour tells which column
  // it came from. Column 25 (0x19) gives 0x100019, 0x200190 and 0x319000.
  std::vector<std::array<uint32_t, 3>> columns;
  for (uint32_t x = 0; x < width; ++x) columns.push_back({0x100000u + x, 0x200000u + (x << 4), 0x300000u + (x << 12)});
  return columns;
}

TEST(ColorMapTest, RGB565KeepsTheTopBitsOfEachChannel) {
  EXPECT_EQ(rgb565_of(0xFFFFFF), 0xFFFF);
  EXPECT_EQ(rgb565_of(0xFF0000), 0xF800);
  EXPECT_EQ(rgb565_of(0x00FF00), 0x07E0);
  EXPECT_EQ(rgb565_of(0x0000FF), 0x001F);
  // Each channel 0x66 is 102: the top five bits give 12 and the top six give 25, so the result is
  // 12 << 11 | 25 << 5 | 12 = 0x632C.
  EXPECT_EQ(rgb565_of(0x666666), 0x632C);
}

struct SampleCase {
  int32_t count;
  uint32_t expected_size;
  std::vector<int> sampled_columns;  // of the entries between the first and the last
};

// With 5 entries over 100 columns the step is 25, so entries 1 to 3 take columns 25, 50 and 75,
// and entries 0 and 4 are fixed. A request for 300 entries is held to 255.
TEST(ColorMapTest, SamplesEvenlySpacedColumnsBetweenTheFixedEnds) {
  TempDir folder;
  const std::string ramp = folder.file("ramp.png");
  map_view_test::write_ramp_png(ramp, numbered_columns(100));
  const SampleCase cases[] = {
      {5, 5, {25, 50, 75}},
      {2, 2, {}},
      {1, 1, {}},
      {300, 255, {}},
  };
  for (const SampleCase& c : cases) {
    ColorMap colors(c.count);
    ASSERT_TRUE(colors.load(ramp)) << c.count;
    ASSERT_EQ(colors.size(), c.expected_size) << c.count;
    const MapColorTable& table = *colors.table();
    for (std::size_t i = 0; i < c.sampled_columns.size(); ++i) {
      const auto x = static_cast<uint32_t>(c.sampled_columns[i]);
      // The index is shifted by one because entry 0 is fixed and not sampled.
      EXPECT_EQ(table[i + 1].rgb, (std::array<uint32_t, 3>{0x100000u + x, 0x200000u + (x << 4), 0x300000u + (x << 12)}))
          << c.count << " entry " << i + 1;
      EXPECT_EQ(table[i + 1].rgb565[1], rgb565_of(0x200000u + (x << 4)));
    }
    // The last entry is black, also when it is the only one.
    EXPECT_EQ(table.back().rgb, (std::array<uint32_t, 3>{0, 0, 0})) << c.count;
    // An index far past the end must give black, not read outside the table.
    EXPECT_EQ(colors.color(1000, kPlantedColor), 0) << c.count;
    // With a single entry the closing black takes the place of the fixed greys, so they exist only
    // from two entries up.
    if (c.expected_size > 1) {
      EXPECT_EQ(table[0].rgb, (std::array<uint32_t, 3>{0xFFFFFF, 0x666666, 0x444444})) << c.count;
      EXPECT_EQ(colors.color(0, kOverplantedColor), rgb565_of(0x444444)) << c.count;
    }
  }
}

TEST(ColorMapTest, UnreadableOrUnfitImagesLeaveTheMapEmpty) {
  TempDir folder;
  // The file starts with the PNG signature, but no valid chunk follows, so reading fails after the
  // file has been opened.
  write_file_text(folder.file("damaged.png"), std::string("\x89PNG\r\n\x1a\n not an image", 22));
  // A valid PNG, but with two rows where the map needs three.
  cairo_surface_t* two_rows = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 2);
  cairo_surface_write_to_png(two_rows, folder.file("two_rows.png").c_str());
  cairo_surface_destroy(two_rows);
  take_log_lines();
  for (const char* name : {"missing.png", "damaged.png", "two_rows.png"}) {
    ColorMap colors(4);
    EXPECT_FALSE(colors.load(folder.file(name))) << name;
    EXPECT_EQ(colors.size(), 0u) << name;
    EXPECT_EQ(colors.color(1, kPlantableColor), 0) << name;
  }
  // Three loads fail but only two log this message.
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Error opening MapColors.png"), 2);
  EXPECT_FALSE(ColorMap(0).load(folder.file("two_rows.png")));
}

TEST(ColorMapTest, TheProgramsRampGivesDistinctColoursFromBlueToRed) {
  // Of the 6 entries, 1 to 4 are sampled from the ramp. Entries 0 and 5 are fixed and say nothing
  // about its colours.
  ColorMap colors(6);
  ASSERT_TRUE(colors.load(ORV_MAP_COLORS_PNG));
  const MapColorTable& table = *colors.table();
  const uint32_t first = table[1].rgb[kPlantedColor];
  const uint32_t last = table[4].rgb[kPlantedColor];
  EXPECT_GT(first & 0xFF, first >> 16);
  EXPECT_GT(last >> 16, last & 0xFF);
  // Stops at the pair 3 and 4, so the fixed black entry 5 is not compared. Writing i + 2 on the
  // left avoids an unsigned subtraction from the size.
  for (uint32_t i = 1; i + 2 < table.size(); ++i) EXPECT_NE(table[i].rgb565[1], table[i + 1].rgb565[1]) << i;
  // Pale, full and dark forms of one hue.
  EXPECT_GT(table[2].rgb[kPlantableColor] & 0xFF, table[2].rgb[kOverplantedColor] & 0xFF);
}

}  // namespace
}  // namespace veltrin::mapping
