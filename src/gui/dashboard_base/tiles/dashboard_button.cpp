// A tile's life: its tables, placement, layout, painting and touches.
#include "gui/dashboard_base/tiles/dashboard_button.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "gui/config_screen/setting_button.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/shared/diagnostic_state/tile_frame.h"

namespace Gui {

namespace {

// The header line of a framed tile, relative to the tile.
constexpr Rect kHeaderHybridBox{62, 3, 104, 13};
constexpr Rect kHeaderFieldBox{421, 3, 122, 13};
constexpr Rect kHeaderHybridStrip{42, 2, 126, 15};
constexpr Rect kHeaderFieldStrip{420, 2, 124, 15};
// Fits between the left end of the hybrid strip at 42 and the name box at 62: the chip covers 44
// to 61.
constexpr Rect kHeaderHybridChip{44, 4, 17, 10};
constexpr int kHeaderFont = 12;
constexpr int kHeaderMinFont = 10;
constexpr int kHeaderUnitsStep = 3;
constexpr double kDisabledVeilAlpha = 0.5;

// The entry's text has at least one character (translated on first use
// and kept in the entry).
bool has_characters(TextArg& text) {
  const char* characters = text.text();
  return characters != nullptr && characters[0] != '\0';
}

// An entry applies to the class; below class 1 only the first entry does.
bool entry_applies(int entry_class, int entry_index, int size_class) {
  // A later entry that also holds class 0 would otherwise match and, being applied after the
  // first, override it.
  return entry_class == size_class && (size_class >= 1 || entry_index == 0);
}

void setup_header_box(TextBox& box) {
  // White on black, to match the strips that draw_framed fills behind these boxes.
  box.set_appearance(0, 0, 0, {0, 0, 0}, {1.0, 1.0, 1.0});
  box.set_format(nullptr, nullptr, 1.0f, 0.0f, TextArg(), TextArg(), TextArg());
}

void fill_rect(cairo_t* cr, const Rect& rect) { cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h); }

Rect moved(const Rect& rect, const Rect& tile) { return {tile.x + rect.x, tile.y + rect.y, rect.w, rect.h}; }

// The slot of the next qualifying hybrid after index (0..3), or -1.
int32_t next_header_hybrid(const veltrin::config::PlanterConfig& config, int32_t index) {
  for (int i = 1; i <= veltrin::config::kHybridLabelSlots; ++i) {
    // Adding the slot count keeps the operand from going negative. From -1 the search begins at
    // slot 0; from 2 it visits 3, 0, 1 and at last 2 itself, so a sole qualifying hybrid stays
    // chosen.
    const int slot = (index + i + veltrin::config::kHybridLabelSlots) % veltrin::config::kHybridLabelSlots;
    const auto& hybrid = veltrin::config::active_seed_hybrid(config, slot);
    if (hybrid.active() >= 0 && hybrid.active() < veltrin::config::kHybridLabelSlots &&
        hybrid.rows() != veltrin::config::PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE) {
      return hybrid.active();
    }
  }
  return -1;
}

bool hybrid_index_valid(int32_t index) { return index >= 0 && index < veltrin::config::kHybridLabelSlots; }

}  // namespace

TileHeaderHybrid& tile_header_hybrid() {
  static TileHeaderHybrid state;
  return state;
}

// Setting the last change one period before zero makes the first refresh choose at once, even on a
// clock that starts at 0.
void reset_tile_header_hybrid(ClockSource& clock) { tile_header_hybrid() = {-1, -kHeaderHybridPeriodUs, &clock}; }

DashboardButton::DashboardButton(uint32_t tile_id) : tile_id_(tile_id) {
  setup_header_box(header_field_box_);
  setup_header_box(header_hybrid_box_);
}

DashboardButton::~DashboardButton() {
  // Unregisters only while the model it was placed with is still the current one; a model replaced
  // since then is left alone.
  if (subscribed_data_ && subscribed_data_.get() == gui_data().get()) subscribed_data_->unregister_subscriber(this);
}

void DashboardButton::on_gui_data_changed(GuiData data) {
  // A tile that was unplaced can still be notified, as unplace does not unsubscribe; such calls
  // end here.
  if (placed_ == 0) return;
  if (framed_ != 0) refresh_header(data);
  update(data, false);
}

void DashboardButton::refresh_header(GuiData data) {
  if (!data) return;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  TileHeaderHybrid& header = tile_header_hybrid();
  const int64_t now = header.clock->monotonic_us();
  // The state is shared by all tiles, so the first framed tile refreshed after the 3 seconds
  // advances it and restarts the wait for the others. The strip is queued here because
  // draw_framed, not the text box, paints the chip in it.
  if (drawing_area_ != nullptr && now - header.changed_us >= kHeaderHybridPeriodUs) {
    header.index = next_header_hybrid(config, header.index);
    queue_redraw_rect(kHeaderHybridStrip, 0);
    header.changed_us = now;
  }
  if (!hybrid_index_valid(header.index)) {
    const TextArg empty;
    header_hybrid_box_.set_text(drawing_area_, &empty, &empty);
    header_hybrid_box_.set_hidden(true);
  } else {
    const TextArg name(veltrin::config::active_seed_hybrid(config, header.index).ryzel().name().c_str());
    header_hybrid_box_.set_text(drawing_area_, &name, nullptr);
    header_hybrid_box_.set_hidden(false);
  }
  const TextArg field(data->cff_selection().field().name().c_str());
  header_field_box_.set_text(drawing_area_, &field, nullptr);
}

void DashboardButton::layout(int size_class, const Rect& rect) {
  // draw calls this on every paint, so an unchanged cell must cost nothing. Binding new tables
  // sets size_class_ to -1 to get past this test.
  if (size_class == size_class_ && rect == rect_) return;
  size_class_ = size_class;
  rect_ = rect;
  header_hybrid_box_.set_geometry(&rect_, &kHeaderHybridBox, kAlignLeft, kHeaderFont, kHeaderMinFont, kHeaderUnitsStep);
  header_field_box_.set_geometry(&rect_, &kHeaderFieldBox, kAlignCentre, kHeaderFont, kHeaderMinFont, kHeaderUnitsStep);
  header_hybrid_box_.set_widget(drawing_area_);
  header_field_box_.set_widget(drawing_area_);
  if (rows_ != nullptr && layouts_ != nullptr && boxes_ != nullptr) {
    const TextArg no_suffix;
    for (int i = 0; i < box_count_; ++i) {
      // A table row counts only when its id equals its position; other rows leave their box as it
      // is.
      if (rows_[i].id != i) continue;
      for (int j = 0; j < kTileLayoutEntries; ++j) {
        TileLayoutEntry& entry = layouts_[i].entries[static_cast<std::size_t>(j)];
        if (!entry_applies(entry.size_class, j, size_class)) continue;
        boxes_[i].set_geometry(&rect_, &entry.rect, entry.halign, entry.font_size, entry.min_font_size,
                               entry.suffix_shrink);
        // An entry without a fixed text leaves the box's text to update.
        if (has_characters(entry.text)) boxes_[i].set_text(nullptr, &entry.text, &no_suffix);
      }
    }
  }
  if (setting_descriptors_ != nullptr && setting_layouts_ != nullptr && setting_buttons_ != nullptr) {
    const Point origin{rect_.x, rect_.y};
    for (int i = 0; i < setting_button_count_; ++i) {
      if (setting_descriptors_[i].index != i || setting_layouts_[i].index != i) continue;
      for (int j = 0; j < kTileLayoutEntries; ++j) {
        TileSettingButtonEntry& entry = setting_layouts_[i].entries[static_cast<std::size_t>(j)];
        if (!entry_applies(entry.size_class, j, size_class)) continue;
        // Works on a copy, since the descriptors are constant. The rectangle always comes from the
        // layout entry, the labels only where the entry has its own. init then runs again for each
        // change of class or rectangle.
        SettingButtonDescriptor row = setting_descriptors_[i];
        row.rect = entry.rect;
        if (has_characters(entry.label)) row.label = entry.label;
        if (has_characters(entry.label_value)) row.label_value = entry.label_value;
        setting_buttons_[i].init(row, &origin);
      }
    }
  }
}

void DashboardButton::subscribe(GuiData, int32_t) {}

void DashboardButton::update(GuiData, bool) {}

int DashboardButton::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  // Must come first: the fill, the boxes and the buttons below all use the geometry it stores.
  layout(size_class, rect);
  cairo_save(cr);
  set_status_source_color(cr, status_);
  fill_rect(cr, rect_);
  cairo_fill(cr);
  cairo_restore(cr);
  draw_text_boxes(cr);
  draw_setting_buttons(cr);
  return status_;
}

int DashboardButton::draw_framed(int32_t window, int size_class, const Rect& rect, cairo_t* cr) {
  // The tile's own painting, which a derived tile may override, comes first, since the header
  // strips are opaque and must lie on top.
  const int status = draw(window, size_class, rect, cr);
  if (framed_ != 0) {
    const int32_t index = tile_header_hybrid().index;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Without a hybrid the left strip is not blackened and the tile's own painting shows there;
    // the field strip is always filled.
    if (index >= 0) fill_rect(cr, moved(kHeaderHybridStrip, rect_));
    fill_rect(cr, moved(kHeaderFieldStrip, rect_));
    cairo_fill(cr);
    if (hybrid_index_valid(index)) {
      const RgbColor chip = veltrin::config::hybrid_slot_table_colors(index).background;
      cairo_set_source_rgb(cr, chip.red, chip.green, chip.blue);
      fill_rect(cr, moved(kHeaderHybridChip, rect_));
      cairo_fill(cr);
    }
    cairo_restore(cr);
    header_field_box_.draw(cr);
    header_hybrid_box_.draw(cr);
  }
  // Painted last so that the half-transparent black dims the header line as well as the tile.
  if (enabled_ == 0) {
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, kDisabledVeilAlpha);
    fill_rect(cr, rect_);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  return status;
}

void DashboardButton::press(int32_t, GtkWidget*, GdkEventButton*) {}
void DashboardButton::release(int32_t, GtkWidget*, GdkEventButton*) {}
bool DashboardButton::setting_button_released(int32_t, int, GtkWidget*, GdkEventButton*) { return false; }
void DashboardButton::motion(int32_t, GtkWidget*, GdkEventMotion*) {}

// Window, drawing area and the placed mark are stored before subscribe and the refresh, because
// on_gui_data_changed does nothing for an unplaced tile and the redraw requests need the drawing
// area.
void DashboardButton::place(int32_t window, GtkWidget* drawing_area, GuiData data, int size_class, const Rect& rect) {
  window_ = window;
  drawing_area_ = drawing_area;
  placed_ = 1;
  // Kept for the destructor. A null model leaves the earlier one in place.
  if (data) subscribed_data_ = data;
  subscribe(data, window);
  // Nothing sets the flag again, so a tile once placed outside the bottom strip stays without a
  // header line even if it is later placed there.
  if (size_class != kBottomStripClass) framed_ = 0;
  layout(size_class, rect);
  // Done outside layout, which may have returned early for an unchanged cell and hands the drawing
  // area to the header boxes only.
  for (int i = 0; i < box_count_; ++i) boxes_[i].set_widget(drawing_area);
  for (int i = 0; i < setting_button_count_; ++i) setting_buttons_[i].set_widget(drawing_area);
  header_field_box_.set_widget(drawing_area);
  header_hybrid_box_.set_widget(drawing_area);
  // With a null model refresh_header returns at once, but update is still called, so its overrides
  // must cope with null.
  on_gui_data_changed(data);
  queue_redraw();
}

std::string DashboardButton::shown_texts() const {
  std::vector<std::string> shown;
  for (int i = 0; i < box_count_; ++i) append_shown_text(boxes_[i], &shown);
  return joined_texts(shown);
}

void DashboardButton::set_text_boxes(TileTextBoxFormat* rows, TileTextBoxLayout* layouts, TextBox* boxes, int count) {
  if (rows == nullptr || layouts == nullptr || boxes == nullptr) return;
  // Only the pointers are kept, so the tables and boxes must outlive their use by the tile. The
  // tables are not constant because layout and has_characters work on their texts in place.
  rows_ = rows;
  layouts_ = layouts;
  boxes_ = boxes;
  box_count_ = count;
  // Makes the next layout run even for the same rectangle; until then size_class() reports -1.
  size_class_ = -1;
  for (int i = 0; i < count; ++i) {
    TileTextBoxFormat& row = rows[i];
    if (row.id != i) continue;
    boxes[i].set_appearance(row.style, row.style, 0, row.bg, row.fg);
    boxes[i].set_format(row.format.text(), row.format2.text(), row.scale, row.threshold, row.units_text,
                        row.alt_units_text, row.placeholder);
  }
}

void DashboardButton::set_setting_buttons(const SettingButtonDescriptor* descriptors, TileSettingButtonLayout* layouts,
                                          SettingButton* buttons, int count) {
  if (descriptors == nullptr || layouts == nullptr || buttons == nullptr) return;
  setting_descriptors_ = descriptors;
  setting_layouts_ = layouts;
  setting_buttons_ = buttons;
  setting_button_count_ = count;
  // As in set_text_boxes, forces the next layout, which is where the buttons get initialised.
  size_class_ = -1;
}

void DashboardButton::dispatch_press(GtkWidget* widget, GdkEventButton* event) {
  if (popup_shown()) return;
  press(window_, widget, event);
}

void DashboardButton::dispatch_release(GtkWidget* widget, GdkEventButton* event) {
  if (popup_shown()) return;
  for (int i = 0; i < setting_button_count_; ++i) {
    const SettingButton& button = setting_buttons_[i];
    if (button.style() == kHiddenButtonStyle) continue;
    const Rect& r = button.rect();
    // The right and bottom edges are outside: a button at x 100 with width 50 takes 100 up to but
    // not including 150, so adjoining buttons never both match.
    if (event->x < r.x || event->x >= r.x + r.w || event->y < r.y || event->y >= r.y + r.h) continue;
    if (setting_button_released(window_, i, widget, event)) return;
    // Only the first visible button under the point is asked. If it declines, the tile's own
    // release gets the touch and no further button is tried.
    break;
  }
  release(window_, widget, event);
}

// Has no popup test, so motion overrides are also called while a popup is shown.
void DashboardButton::dispatch_motion(GtkWidget* widget, GdkEventMotion* event) { motion(window_, widget, event); }

void DashboardButton::draw_text_boxes(cairo_t* cr) {
  for (int i = 0; i < box_count_; ++i) {
    TextBox& box = boxes_[i];
    if (box.hidden() || box.rect().w == 0 || box.rect().h == 0) continue;
    box.draw(cr);
  }
}

void DashboardButton::draw_setting_buttons(cairo_t* cr) {
  for (int i = 0; i < setting_button_count_; ++i) {
    if (setting_buttons_[i].style() != kHiddenButtonStyle) setting_buttons_[i].draw(cr);
  }
}

void DashboardButton::draw_tile_frame_at(cairo_t* cr, const Rect& rect, int status) const {
  draw_tile_frame(cr, moved(rect, rect_), Rect{}, status, true, -1);
}

void DashboardButton::queue_redraw() const {
  if (drawing_area_ == nullptr) return;
  // Undoes tile_rect_of_cell: a cell of 184 x 180 holds a tile of 172 x 168 set 5 pixels in, and
  // growing that by 12 from 5 pixels further out gives the whole cell again, frame included.
  gtk_widget_queue_draw_area(drawing_area_, rect_.x - 5, rect_.y - 5, rect_.w + 12, rect_.h + 12);
}

void DashboardButton::queue_redraw_rect(const Rect& rect, int margin) const {
  if (drawing_area_ == nullptr) return;
  // The margin counts twice in each size: 2 around a strip of 126 x 15 queues 130 x 19.
  gtk_widget_queue_draw_area(drawing_area_, rect_.x + rect.x - margin, rect_.y + rect.y - margin, rect.w + 2 * margin,
                             rect.h + 2 * margin);
}

void DashboardButton::set_enabled(bool enabled) {
  const int32_t value = enabled ? 1 : 0;
  // Repeated calls with the same value cause no repaint; a change needs one because draw_framed
  // adds or drops the veil.
  if (value == enabled_) return;
  enabled_ = value;
  queue_redraw();
}

void DashboardButton::unplace() {
  // With a null drawing area the redraw requests do nothing. Window, rectangle, framed flag and
  // subscription are kept; a later place sets the tile up again.
  drawing_area_ = nullptr;
  placed_ = 0;
}

}  // namespace Gui
