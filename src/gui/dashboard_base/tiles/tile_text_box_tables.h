// The static tables from which a dashboard tile configures and places its
// text boxes: one row per box fixing its appearance and value formats, and
// one layout per box giving, for each size class the tile supports, the
// box's rectangle, fonts, alignment and fixed text. The tables are built
// before main runs; their readers only cache translations in them (GTK
// thread).
#pragma once

#include <array>
#include <cstdint>

#include "gui/widgets/rect.h"
#include "i18n/text_arg.h"
#include "util/rgb_color.h"

namespace Gui {

inline constexpr int kTileLayoutEntries = 12;

// Alignments of a layout entry.
inline constexpr int32_t kTileBoxLeft = -1;
inline constexpr int32_t kTileBoxCentred = 0;

// The light grey that tile boxes store as their background.
inline constexpr RgbColor kTileBoxGrey{224.0 / 255, 224.0 / 255, 224.0 / 255};

// A translatable table text (no plural).
constexpr TextSpec tile_text(const char* message_id) { return TextSpec{0, message_id, nullptr}; }

// Where a box goes in one size class. An unused entry holds size class 0,
// the empty text, a zero rectangle and zero sizes.
struct TileLayoutEntry {
  int32_t size_class;
  TextArg text;    // fixed text of the box; empty: the box keeps its text
  Rect rect;       // relative to the tile; zero width or height hides the box
  int32_t halign;  // -1 left, 1 right, 0 centred
  int32_t font_size;
  int32_t min_font_size;
  int32_t suffix_shrink;
};

struct TileTextBoxLayout {
  int32_t index;  // the box's number; nothing reads it
  std::array<TileLayoutEntry, kTileLayoutEntries> entries;
};

// Where a tile's setting button goes in one size class, with its two texts
// (an empty text keeps the descriptor's). Unused entries as above.
struct TileSettingButtonEntry {
  int32_t size_class;
  Rect rect;  // relative to the tile
  TextArg label;
  TextArg label_value;
};

struct TileSettingButtonLayout {
  int32_t index;  // must equal the button's position, else the button is skipped
  std::array<TileSettingButtonEntry, kTileLayoutEntries> entries;
};

struct TileTextBoxFormat {
  int32_t id;     // must equal the row's index; a row whose id differs is skipped
  int32_t style;  // also the border flag
  RgbColor bg;
  RgbColor fg;
  TextArg format;
  TextArg format2;
  float threshold;
  float scale;
  TextArg units_text;
  TextArg alt_units_text;
  TextArg placeholder;
};

// Where a box goes in one size class, for the layout helpers below.
struct TileBoxPlace {
  TextArg text;
  Rect rect;
  int32_t halign;
  int32_t font_size;
  int32_t min_font_size;
  int32_t suffix_shrink;
};

// The layout of a box of the right-hand column's cells: entry 0 for size
// class 1, entry 1 for size class 2.
TileTextBoxLayout wide_and_small_layout(int32_t index, const TileBoxPlace& wide, const TileBoxPlace& small);

// The down force tile's twelve layouts (size classes 0, 5 and 6).
extern std::array<TileTextBoxLayout, 12> down_force_layouts;

}  // namespace Gui
