// The palette samples its entries from the ramp image's three rows at
// evenly spaced columns, with fixed greys for entry 0 and black last.
#include "mapping/view/map_color_palette.h"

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
  std::vector<std::array<uint32_t, 3>> columns;
  // The shifts put x in a different place for each row, so a sampled colour tells both its column
  // and its row: column 25 (0x19) gives 0x100019, 0x200190 and 0x319000.
  for (uint32_t x = 0; x < width; ++x) columns.push_back({0x100000u + x, 0x200000u + (x << 4), 0x300000u + (x << 12)});
  return columns;
}

TEST(MapColorPaletteTest, RGB565KeepsTheTopBitsOfEachChannel) {
  EXPECT_EQ(rgb565_of(0xFFFFFF), 0xFFFF);
  EXPECT_EQ(rgb565_of(0xFF0000), 0xF800);
  EXPECT_EQ(rgb565_of(0x00FF00), 0x07E0);
  EXPECT_EQ(rgb565_of(0x0000FF), 0x001F);
  // The top byte, where table entries carry their index, is ignored. 0x66 keeps 12 in five bits
  // and 25 in six, and 12, 25, 12 pack to 0x632C.
  EXPECT_EQ(rgb565_of(0x07666666), 0x632C);
}

struct SampleCase {
  int32_t count;
  int32_t expected_count;
  std::vector<uint32_t> sampled_columns;  // of the entries between the first and the last
};

TEST(MapColorPaletteTest, SamplesEvenlySpacedColumnsBetweenTheFixedEnds) {
  TempDir folder;
  const std::string ramp = folder.file("ramp.png");
  map_view_test::write_ramp_png(ramp, numbered_columns(100));
  // Entry i samples column i * width / (count - 1), so five entries on 100 columns take 25, 50 and
  // 75. A count of 300 is cut to 255.
  const SampleCase cases[] = {
      {5, 5, {25, 50, 75}},
      {2, 2, {}},
      {1, 1, {}},
      {300, 255, {}},
  };
  for (const SampleCase& c : cases) {
    MapColorPalette palette(c.count);
    ASSERT_TRUE(palette.load_map_colors(ramp)) << c.count;
    ASSERT_EQ(palette.count(), c.expected_count) << c.count;
    const MapColorTable& table = *palette.table();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(c.expected_count)) << c.count;
    for (std::size_t i = 0; i < c.sampled_columns.size(); ++i) {
      const uint32_t x = c.sampled_columns[i];
      // Entry 0 is fixed, so sample i sits in entry i + 1, with that number in the top byte.
      const uint32_t index = static_cast<uint32_t>(i + 1) << 24;
      EXPECT_EQ(table[i + 1].argb, (std::array<uint32_t, 3>{index | (0x100000u + x), index | (0x200000u + (x << 4)),
                                                             index | (0x300000u + (x << 12))}))
          << c.count << " entry " << i + 1;
      EXPECT_EQ(palette.colour(static_cast<int64_t>(i + 1), kPlantedColor), rgb565_of(0x200000u + (x << 4)));
    }
    // The last entry is black with its index on top, also when it is the only one.
    const uint32_t last = static_cast<uint32_t>(c.expected_count - 1) << 24;
    EXPECT_EQ(table.back().argb, (std::array<uint32_t, 3>{last, last, last})) << c.count;
    EXPECT_EQ(palette.colour(1000, kPlantedColor), 0) << c.count;
    // A negative index gives black, not the white plantable colour of entry 0.
    EXPECT_EQ(palette.colour(-1, kPlantableColor), 0) << c.count;
    // With a single entry the black last one takes the place of the greys.
    if (c.expected_count > 1) {
      EXPECT_EQ(table[0].argb, (std::array<uint32_t, 3>{0xFFFFFF, 0x666666, 0x444444})) << c.count;
      EXPECT_EQ(table[0].rgb565, (std::array<uint16_t, 3>{0xFFFF, 0x632C, 0x4228})) << c.count;
    }
  }
}

TEST(MapColorPaletteTest, AnIndexPastTheEntriesTakesTheLastOne) {
  TempDir folder;
  map_view_test::write_ramp_png(folder.file("ramp.png"), numbered_columns(100));
  MapColorPalette palette(5);
  ASSERT_TRUE(palette.load_map_colors(folder.file("ramp.png")));
  EXPECT_EQ(palette.colour(7, kPlantedColor), 0);
  EXPECT_EQ(palette.colour(7, kPlantedColor), palette.colour(4, kPlantedColor));
  // Entry 3 is coloured, so the zeros above come from the black last entry and not from an empty
  // table.
  EXPECT_NE(palette.colour(3, kPlantedColor), 0);
  EXPECT_EQ(palette.colour(3, 3), 0) << "no such state";
}

TEST(MapColorPaletteTest, UnreadableOrUnfitImagesLeaveNoEntries) {
  TempDir folder;
  // The PNG signature followed by plain text; the length of 22 takes in the literal's closing zero
  // byte.
  write_file_text(folder.file("damaged.png"), std::string("\x89PNG\r\n\x1a\n not an image", 22));
  // These are valid images, but the palette needs a row for each of the three coverage states.
  for (const auto& [name, height] : {std::pair{"two_rows.png", 2}, std::pair{"one_row.png", 1}}) {
    cairo_surface_t* short_ramp = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, height);
    cairo_surface_write_to_png(short_ramp, folder.file(name).c_str());
    cairo_surface_destroy(short_ramp);
  }
  // Drops lines logged earlier, so the count below covers just the four failed loads.
  take_log_lines();
  const char* const names[] = {"missing.png", "damaged.png", "two_rows.png", "one_row.png"};
  for (const char* name : names) {
    MapColorPalette palette(4);
    EXPECT_FALSE(palette.load_map_colors(folder.file(name))) << name;
    EXPECT_EQ(palette.count(), 0) << name;
    EXPECT_TRUE(palette.table()->empty()) << name;
    EXPECT_EQ(palette.colour(1, kPlantableColor), 0) << name;
  }
  // The text is the same whatever the path, and an image that opens but has too few rows counts as
  // a failure like the others.
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Error opening MapColors.png"), 4);

  MapColorPalette none(0);
  EXPECT_FALSE(none.load_map_colors(folder.file("damaged.png")));
  EXPECT_TRUE(take_log_lines().empty()) << "no entries asked for: the image is not read";
}

TEST(MapColorPaletteTest, TheProgramsRampGivesDistinctColoursFromBlueToRed) {
  MapColorPalette palette(6);
  ASSERT_TRUE(palette.load_map_colors(ORV_MAP_COLORS_PNG));
  const MapColorTable& table = *palette.table();
  // Of the six entries, 1 to 4 are sampled; 0 and 5 are fixed. The mask takes off the index in the
  // top byte.
  const uint32_t first = table[1].argb[kPlantedColor] & 0xFFFFFF;
  const uint32_t last = table[4].argb[kPlantedColor] & 0xFFFFFF;
  EXPECT_GT(first & 0xFF, first >> 16);
  EXPECT_GT(last >> 16, last & 0xFF);
  // Ends with the pair 3 and 4, leaving out the black entry 5. The 5-6-5 values are compared
  // because close colours could fall together there.
  for (uint32_t i = 1; i + 2 < table.size(); ++i) EXPECT_NE(table[i].rgb565[1], table[i + 1].rgb565[1]) << i;
  // Pale, full and dark forms of one hue.
  EXPECT_GT(table[2].argb[kPlantableColor] & 0xFF, table[2].argb[kOverplantedColor] & 0xFF);
}

}  // namespace
}  // namespace veltrin::mapping
