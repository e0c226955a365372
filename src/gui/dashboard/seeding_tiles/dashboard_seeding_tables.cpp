// The text-box tables of the seeding-figure tiles.
#include "gui/dashboard/seeding_tiles/dashboard_seeding_tables.h"

namespace Gui {

namespace {

constexpr RgbColor kBlackText{0, 0, 0};

TileLayoutEntry entry(int32_t size_class, Rect rect, int32_t font, int32_t min_font, int32_t units_step,
                      TextArg text = {}) {
  return {size_class, text, rect, kTileBoxCentred, font, min_font, units_step};
}

// A box placed in classes 0, 5 and 6 (entries 0, 1 and 2).
TileTextBoxLayout in_bar_classes(int32_t index, TileLayoutEntry large, TileLayoutEntry six, TileLayoutEntry tall) {
  TileTextBoxLayout layout{index, {}};
  layout.entries[0] = large;
  layout.entries[1] = six;
  layout.entries[2] = tall;
  return layout;
}

// A box placed in classes 1 and 2 (entries 0 and 1).
TileTextBoxLayout in_small_classes(int32_t index, TileLayoutEntry wide, TileLayoutEntry small) {
  TileTextBoxLayout layout{index, {}};
  layout.entries[0] = wide;
  layout.entries[1] = small;
  return layout;
}

TileTextBoxFormat text_row(int32_t id) { return {id, 0, kTileBoxGrey, kBlackText, {}, {}, 0.0f, 1.0f, {}, {}, {}}; }

// A percentage with one decimal, "100" from 99.95.
TileTextBoxFormat percent_row(int32_t id, const char* placeholder) {
  TileTextBoxFormat row = text_row(id);
  row.format = "%.1f";
  row.format2 = tile_text("100");
  row.threshold = 99.95f;
  row.units_text = tile_text("%");
  row.alt_units_text = tile_text("%");
  row.placeholder = placeholder;
  return row;
}

TileTextBoxFormat tick_row(int32_t id) {
  TileTextBoxFormat row = text_row(id);
  row.format = tile_text("%.0f%%");
  row.placeholder = "";
  return row;
}

TileTextBoxFormat row_number_row(int32_t id, const char* format) {
  TileTextBoxFormat row = text_row(id);
  row.format = tile_text(format);
  row.placeholder = "";
  return row;
}

// The bar tiles' layouts, but for their texts.
std::array<TileTextBoxLayout, 15> bar_tile_layouts(TextArg large_title, TextArg title, TextArg high_population) {
  return {{
      in_bar_classes(0, entry(0, {0, 0, 184, 28}, 21, 13, 6, large_title), entry(5, {0, 2, 184, 24}, 21, 13, 6, title),
                     entry(6, {0, 2, 154, 24}, 21, 13, 6, title)),
      in_bar_classes(1, entry(0, {0, 30, 184, 158}, 21, 13, 6, tile_text("Display\nDisabled")),
                     entry(5, {0, 28, 184, 96}, 21, 13, 6, tile_text("Display\nDisabled")),
                     entry(6, {0, 28, 154, 96}, 21, 13, 6, tile_text("Display\nDisabled"))),
      in_bar_classes(2, entry(0, {0, 138, 184, 50}, 14, 11, 3, tile_text("Disabled due to\nErratic Spacing")),
                     entry(5, {0, 74, 184, 50}, 14, 11, 3, tile_text("Disabled due to\nErratic Spacing")),
                     entry(6, {0, 74, 154, 50}, 14, 11, 3, tile_text("Disabled due to\nErratic Spacing"))),
      in_bar_classes(3, entry(0, {0, 138, 184, 50}, 14, 11, 3, high_population),
                     entry(5, {0, 74, 184, 50}, 14, 11, 3, high_population),
                     entry(6, {0, 74, 154, 50}, 14, 11, 3, high_population)),
      in_bar_classes(4, entry(0, {0, 28, 184, 51}, 45, 30, 10), entry(5, {0, 24, 184, 40}, 28, 16, 6),
                     entry(6, {0, 24, 154, 40}, 28, 16, 6)),
      in_bar_classes(5, entry(0, {0, 80, 184, 30}, 21, 13, 6), entry(5, {0, 65, 184, 30}, 21, 13, 6),
                     entry(6, {0, 65, 154, 30}, 21, 13, 6)),
      in_bar_classes(6, entry(0, {23, 110, 46, 12}, 11, 8, 3), entry(5, {23, 105, 46, 11}, 10, 8, 3),
                     entry(6, {19, 105, 38, 11}, 10, 8, 3)),
      in_bar_classes(7, entry(0, {69, 110, 46, 12}, 11, 8, 3), entry(5, {69, 105, 46, 11}, 10, 8, 3),
                     entry(6, {58, 105, 38, 11}, 10, 8, 3)),
      in_bar_classes(8, entry(0, {115, 110, 46, 12}, 11, 8, 3), entry(5, {115, 105, 46, 11}, 10, 8, 3),
                     entry(6, {97, 105, 38, 11}, 10, 8, 3)),
      in_bar_classes(9, entry(0, {1, 125, 87, 25}, 18, 15, 3), entry(5, {}, 18, 15, 3), entry(6, {}, 18, 15, 3)),
      in_bar_classes(10, entry(0, {1, 150, 87, 28}, 23, 15, 5), entry(5, {}, 23, 15, 5), entry(6, {}, 23, 15, 5)),
      in_bar_classes(11, entry(0, {}, 18, 15, 3), entry(5, {1, 62, 90, 16}, 14, 11, 3),
                     entry(6, {1, 62, 75, 16}, 14, 11, 3)),
      in_bar_classes(12, entry(0, {94, 125, 87, 25}, 18, 15, 3), entry(5, {}, 18, 15, 3), entry(6, {}, 18, 15, 3)),
      in_bar_classes(13, entry(0, {94, 150, 87, 28}, 23, 15, 5), entry(5, {}, 23, 15, 5), entry(6, {}, 23, 15, 5)),
      in_bar_classes(14, entry(0, {}, 18, 15, 3), entry(5, {92, 62, 90, 16}, 14, 11, 3),
                     entry(6, {77, 62, 75, 16}, 14, 11, 3)),
  }};
}

std::array<TileTextBoxFormat, 15> bar_tile_rows() {
  return {{
      text_row(0),
      text_row(1),
      text_row(2),
      text_row(3),
      percent_row(4, "--"),
      text_row(5),
      tick_row(6),
      tick_row(7),
      tick_row(8),
      row_number_row(9, "Low %d"),
      percent_row(10, ""),
      row_number_row(11, "Low %d"),
      row_number_row(12, "High %d"),
      percent_row(13, ""),
      row_number_row(14, "High %d"),
  }};
}

}  // namespace

std::array<TileTextBoxLayout, 15> singulation_layouts = bar_tile_layouts(
    tile_text("Singulation"), tile_text("Singulation"), tile_text("Singulation not available\ndue to high population"));
std::array<TileTextBoxFormat, 15> singulation_rows = bar_tile_rows();

std::array<TileTextBoxLayout, 15> spacing_layouts = bar_tile_layouts(
    tile_text("Good Spacing"), tile_text("Spacing"), tile_text("Good Spacing not available\ndue to high population"));
std::array<TileTextBoxFormat, 15> spacing_rows = bar_tile_rows();

namespace {

// Laid out by no class: the tile places the box itself.
TileTextBoxLayout placed_by_tile(int32_t index) {
  TileTextBoxLayout layout{index, {}};
  layout.entries[0].size_class = -1;
  return layout;
}

// Thousands of seeds per acre (per hectare in metric units).
TileTextBoxFormat thousands_row(int32_t id, const char* placeholder) {
  TileTextBoxFormat row = text_row(id);
  row.format = "%.1f";
  row.format2 = "%.0f";
  row.threshold = 100.0f;
  row.scale = static_cast<float>(kSeedsPerHectare);
  row.placeholder = placeholder;
  return row;
}

TileTextBoxFormat population_tick_row(int32_t id) {
  TileTextBoxFormat row = text_row(id);
  row.format = "%.1f";
  row.scale = static_cast<float>(kSeedsPerHectare);
  row.placeholder = "";
  return row;
}

}  // namespace

std::array<TileTextBoxLayout, 22> population_layouts = {{
    in_bar_classes(0, entry(0, {0, 0, 184, 28}, 21, 13, 6, tile_text("Population")),
                   entry(5, {0, 2, 184, 24}, 21, 13, 6, tile_text("Population")),
                   entry(6, {0, 2, 154, 24}, 21, 13, 6, tile_text("Population"))),
    placed_by_tile(1),
    placed_by_tile(2),
    placed_by_tile(3),
    placed_by_tile(4),
    in_bar_classes(5, entry(0, {0, 80, 184, 12}, 14, 11, 3, tile_text("Target")),
                   entry(5, {0, 58, 184, 12}, 14, 11, 3, tile_text("Target")),
                   entry(6, {0, 58, 154, 12}, 14, 11, 3, tile_text("Target"))),
    placed_by_tile(6),
    placed_by_tile(7),
    placed_by_tile(8),
    placed_by_tile(9),
    in_bar_classes(10, entry(0, {0, 80, 184, 30}, 21, 13, 6), entry(5, {0, 65, 184, 30}, 21, 13, 6),
                   entry(6, {0, 65, 154, 30}, 21, 13, 6)),
    in_bar_classes(11, entry(0, {23, 110, 46, 12}, 11, 8, 3), entry(5, {23, 105, 46, 11}, 10, 8, 3),
                   entry(6, {19, 105, 38, 11}, 10, 8, 3)),
    in_bar_classes(12, entry(0, {69, 110, 46, 12}, 11, 8, 3), entry(5, {69, 105, 46, 11}, 10, 8, 3),
                   entry(6, {58, 105, 38, 11}, 10, 8, 3)),
    in_bar_classes(13, entry(0, {115, 110, 46, 12}, 11, 8, 3), entry(5, {115, 105, 46, 11}, 10, 8, 3),
                   entry(6, {97, 105, 38, 11}, 10, 8, 3)),
    in_bar_classes(14, entry(0, {1, 125, 87, 25}, 18, 15, 3), entry(5, {}, 18, 15, 3), entry(6, {}, 18, 15, 3)),
    in_bar_classes(15, entry(0, {1, 150, 87, 28}, 23, 15, 5), entry(5, {}, 23, 15, 5), entry(6, {}, 23, 15, 5)),
    in_bar_classes(16, entry(0, {}, 14, 11, 3), entry(5, {1, 62, 90, 16}, 14, 11, 3),
                   entry(6, {1, 62, 75, 16}, 14, 11, 3)),
    in_bar_classes(17, entry(0, {}, 14, 11, 3), entry(5, {1, 94, 90, 16}, 14, 11, 3),
                   entry(6, {1, 94, 75, 16}, 14, 11, 3)),
    in_bar_classes(18, entry(0, {94, 125, 87, 25}, 18, 15, 3), entry(5, {}, 18, 15, 3), entry(6, {}, 18, 15, 3)),
    in_bar_classes(19, entry(0, {94, 150, 87, 28}, 23, 15, 5), entry(5, {}, 23, 15, 5), entry(6, {}, 23, 15, 5)),
    in_bar_classes(20, entry(0, {}, 14, 11, 3), entry(5, {92, 62, 90, 16}, 14, 11, 3),
                   entry(6, {77, 62, 75, 16}, 14, 11, 3)),
    in_bar_classes(21, entry(0, {}, 14, 11, 3), entry(5, {92, 94, 90, 16}, 14, 11, 3),
                   entry(6, {77, 94, 75, 16}, 14, 11, 3)),
}};

std::array<TileTextBoxFormat, 22> population_rows = {{
    text_row(0),
    thousands_row(1, "--"),
    thousands_row(2, "--"),
    thousands_row(3, "--"),
    thousands_row(4, "--"),
    text_row(5),
    thousands_row(6, "--"),
    thousands_row(7, "--"),
    thousands_row(8, "--"),
    thousands_row(9, "--"),
    text_row(10),
    population_tick_row(11),
    population_tick_row(12),
    population_tick_row(13),
    row_number_row(14, "Low %d"),
    thousands_row(15, ""),
    row_number_row(16, "Low %d"),
    row_number_row(17, "Low %d"),
    row_number_row(18, "High %d"),
    thousands_row(19, ""),
    row_number_row(20, "High %d"),
    row_number_row(21, "High %d"),
}};

std::array<TileTextBoxLayout, 4> skips_mults_layouts = {{
    in_small_classes(0, entry(1, {0, 0, 76, 42}, 21, 13, 6, tile_text("Skips")),
                     entry(2, {0, 0, 70, 17}, 14, 11, 3, tile_text("Skips"))),
    in_small_classes(1, entry(1, {0, 38, 76, 42}, 28, 16, 6), entry(2, {0, 17, 70, 23}, 21, 12, 6)),
    in_small_classes(2, entry(1, {77, 0, 76, 42}, 21, 13, 6, tile_text("Mult's")),
                     entry(2, {0, 42, 70, 18}, 14, 11, 3, tile_text("Mult's"))),
    in_small_classes(3, entry(1, {77, 38, 76, 42}, 28, 16, 6), entry(2, {0, 59, 70, 23}, 21, 12, 6)),
}};

namespace {

// Skips or multiples in percent, whole from 9.95.
TileTextBoxFormat skips_row(int32_t id) {
  TileTextBoxFormat row = percent_row(id, "--");
  row.format2 = "%.0f";
  row.threshold = 9.95f;
  return row;
}

}  // namespace

std::array<TileTextBoxFormat, 4> skips_mults_rows = {{text_row(0), skips_row(1), text_row(2), skips_row(3)}};

std::array<TileTextBoxLayout, 2> sri_layouts = {{
    in_small_classes(0, entry(1, {1, 0, 152, 38}, 21, 13, 6, tile_text("SRI")),
                     entry(2, {0, 2, 70, 37}, 21, 13, 6, tile_text("SRI"))),
    in_small_classes(1, entry(1, {1, 38, 152, 42}, 28, 16, 6), entry(2, {0, 40, 70, 38}, 28, 16, 6)),
}};

// The index with one decimal (also its second format, from 0) and no units.
std::array<TileTextBoxFormat, 2> sri_rows = {{
    text_row(0),
    {1, 0, kTileBoxGrey, kBlackText, "%.1f", "%.1f", 0.0f, 1.0f, {}, {}, "--"},
}};

std::array<TileTextBoxLayout, 2> ride_quality_layouts = {{
    in_small_classes(0, entry(1, {1, 0, 152, 38}, 21, 13, 6, tile_text("Good Ride")),
                     entry(2, {0, 2, 70, 37}, 15, 10, 3, tile_text("Good\nRide"))),
    in_small_classes(1, entry(1, {1, 38, 152, 42}, 28, 16, 6), entry(2, {0, 40, 70, 38}, 26, 16, 6)),
}};

// Good ride in percent without decimals, "100" from 99.95.
std::array<TileTextBoxFormat, 2> ride_quality_rows = {{
    text_row(0),
    {1, 0, kTileBoxGrey, kBlackText, "%.0f", tile_text("100"), 99.95f, 1.0f, tile_text("%"), tile_text("%"), "--"},
}};

std::array<TileTextBoxLayout, 2> average_spacing_layouts = {{
    in_small_classes(0, entry(1, {1, 0, 152, 38}, 21, 13, 6, tile_text("Seed Spacing")),
                     entry(2, {0, 2, 70, 37}, 15, 10, 3, tile_text("Seed\nSpacing"))),
    in_small_classes(1, entry(1, {1, 38, 152, 42}, 28, 16, 6), entry(2, {0, 40, 70, 38}, 26, 16, 6)),
}};

// The spacing in inches (centimetres in metric units), whole from 99.9.
std::array<TileTextBoxFormat, 2> average_spacing_rows = {{
    text_row(0),
    {1, 0, kTileBoxGrey, kBlackText, "%.1f", "%.0f", 99.9f, 2.54f, tile_text(" in"), tile_text(" cm"), "--"},
}};

}  // namespace Gui
