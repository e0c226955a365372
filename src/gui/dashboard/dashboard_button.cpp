// Laying out a tile's text boxes from its tables.
#include "gui/dashboard/dashboard_button.h"

#include "gui/dashboard/tile_text_box_tables.h"
#include "gui/widgets/text_box.h"

namespace Gui {

namespace {

// The entry's text has at least one character (translated and kept).
bool has_characters(TextArg& text) {
  const char* characters = text.text();
  return characters != nullptr && characters[0] != '\0';
}

}  // namespace

DashboardButton::DashboardButton(uint32_t tile_id) : tile_id_(tile_id) {}

void DashboardButton::on_gui_data_changed(GuiData) {}

// Keeps the three pointers without copying, so the arrays must stay alive while the button uses
// them and hold at least count elements. A null argument leaves the earlier tables in place.
void DashboardButton::set_text_boxes(TileTextBoxRow* rows, TileTextBoxLayout* layouts, TextBox* boxes, int count) {
  if (rows == nullptr || layouts == nullptr || boxes == nullptr) return;
  rows_ = rows;
  layouts_ = layouts;
  boxes_ = boxes;
  box_count_ = count;
  // Differs from any size class of 0 or more, so the next such layout places the new boxes even
  // when the rectangle is unchanged.
  size_class_ = -1;
  for (int i = 0; i < count; ++i) {
    TileTextBoxRow& row = rows[i];
    // Only rows whose id equals their index are used; layout skips the same ones.
    if (row.id != i) continue;
    boxes[i].set_appearance(row.style, row.style, 0, row.bg, row.fg);
    boxes[i].set_format(row.format.text(), row.format2.text(), row.scale, row.threshold, row.units_text,
                        row.alt_units_text, row.placeholder);
  }
}

void DashboardButton::layout(int size_class, const Rect& rect) {
  if (size_class == size_class_ && rect == rect_) return;
  size_class_ = size_class;
  rect_ = rect;
  if (rows_ == nullptr || layouts_ == nullptr || boxes_ == nullptr) return;
  const TextArg no_suffix;
  for (int i = 0; i < box_count_; ++i) {
    if (rows_[i].id != i) continue;
    for (int j = 0; j < kTileLayoutEntries; ++j) {
      TileLayoutEntry& entry = layouts_[i].entries[static_cast<std::size_t>(j)];
      // For a size class of 0 or below only the first entry can apply, so later entries with the
      // same value cannot override it.
      if (entry.size_class != size_class || (size_class <= 0 && j != 0)) continue;
      boxes_[i].set_geometry(&rect_, &entry.rect, entry.halign, entry.font_size, entry.min_font_size,
                             entry.suffix_shrink);
      // An entry without text sets the geometry only.
      if (has_characters(entry.text)) boxes_[i].set_text(nullptr, &entry.text, &no_suffix);
    }
  }
}

}  // namespace Gui
