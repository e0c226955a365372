// The test stand's text tiles: customer, meter and seed information of the
// current or selected run; their tables, refresh and releases.
#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include "config/test_stand/test_stand_settings.h"
#include "gui/dashboard/test_stand_tiles/calvex_ultra_tile_rows.h"
#include "gui/dashboard/test_stand_tiles/dashboard_calvex_ultra.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

using namespace calvex_ultra_rows;

// Passed with a first argument of 1 when the meter tile opens the settings, where the other two
// tiles pass 0 and 0.
constexpr int32_t kCxMeterSetting = 13;

// The meter types whose part has its own label; any other shows the brush.
constexpr int32_t kCxVacuumMeter = 1;
constexpr int32_t kCxWhiteMeter = 2;
constexpr int32_t kCxPlateMeter = 4;

// A text of the statistics block, up to its zero byte or the array's end.
template <std::size_t kSize>
std::string cx_block_text(const std::array<char, kSize>& text) {
  // strnlen never reads past kSize, so a text that fills its array and has no zero byte is still
  // cut at the array's end.
  return std::string(text.data(), strnlen(text.data(), kSize));
}

// Sets one box with empty units. Callers may pass a temporary string: it lives until the whole
// call ends, so the pointer from c_str() holds throughout set_text, but not after it.
void show_cx_plain(TextBox& box, GtkWidget* widget, const std::string& text) {
  const TextArg shown(text.c_str());
  const TextArg no_units;
  box.set_text(widget, &shown, &no_units);
}

// The edit screen while the log is browsed, else the settings, both at
// their start.
void open_cx_info_screen(bool log_view) {
  show_window(log_view ? kConfigCalvexUltraEditWindow : kConfigCalvexUltraWindow, 0, 0, 1, -1);
}

// Row 0 is the title and rows 1 to 3 are the lines the updates fill, so these indexes must stay in
// step with cx_info_layouts and with the boxes_ indexes in update.
std::array<TileTextBoxFormat, 4> cx_info_rows() {
  return {{cx_text_row(0), cx_text_row(1), cx_text_row(2), cx_text_row(3)}};
}

// The title ends at 18 and three lines of height 20 follow at 22, 42 and 62, the last ending at
// 82. Only the title has a text here; the lines start empty.
std::array<TileTextBoxLayout, 4> cx_info_layouts(const char* title) {
  return {{
      cx_place(0, kWideTileClass, {1, 0, 152, 18}, 14, 11, 3, tile_text(title)),
      cx_place(1, kWideTileClass, {1, 22, 152, 20}, 15, 10, 3, {}, kTileBoxLeft),
      cx_place(2, kWideTileClass, {1, 42, 152, 20}, 15, 10, 3, {}, kTileBoxLeft),
      cx_place(3, kWideTileClass, {1, 62, 152, 20}, 15, 10, 3, {}, kTileBoxLeft),
  }};
}

// The tables have static storage because the tile constructors hand bare pointers to them to the
// base class. Customer and seed tiles share the arrangement but have a pair of tables each, so
// changing one leaves the other alone.
std::array<TileTextBoxFormat, 4> cx_customer_rows = cx_info_rows();
std::array<TileTextBoxLayout, 4> cx_customer_layouts = cx_info_layouts("Customer Info");
std::array<TileTextBoxFormat, 4> cx_seed_rows = cx_info_rows();
std::array<TileTextBoxLayout, 4> cx_seed_layouts = cx_info_layouts("Seed Info");

std::array<TileTextBoxFormat, 7> cx_meter_rows = {
    {cx_text_row(0), cx_text_row(1), cx_text_row(2), cx_text_row(3), cx_text_row(4), cx_text_row(5), cx_text_row(6)}};

// Labels stand at x 1 with width 62, so the values begin at 63; their width of 90 ends them at
// 153, level with the title. Box 5 has no label here because it depends on the meter type and is
// set in update.
std::array<TileTextBoxLayout, 7> cx_meter_layouts = {{
    cx_place(0, kWideTileClass, {1, 0, 152, 18}, 14, 11, 3, tile_text("Meter Info")),
    cx_place(1, kWideTileClass, {1, 22, 62, 20}, 15, 10, 3, tile_text("Type:"), kTileBoxLeft),
    cx_place(2, kWideTileClass, {63, 22, 90, 20}, 15, 10, 3, {}, kTileBoxLeft),
    cx_place(3, kWideTileClass, {1, 42, 62, 20}, 15, 10, 3, tile_text("Row:"), kTileBoxLeft),
    cx_place(4, kWideTileClass, {63, 42, 90, 20}, 15, 10, 3, {}, kTileBoxLeft),
    cx_place(5, kWideTileClass, {1, 62, 62, 20}, 15, 10, 3, {}, kTileBoxLeft),
    cx_place(6, kWideTileClass, {63, 62, 90, 20}, 15, 10, 3, {}, kTileBoxLeft),
}};

// The negative test comes before the cast, which would turn -1 into a huge index. A type outside
// the table gives an empty name.
std::string cx_meter_type_name(int32_t meter_type) {
  const auto names = veltrin::config::test_stand_meter_types();
  if (meter_type < 0 || static_cast<std::size_t>(meter_type) >= names.size()) return {};
  return TextSpec{0, names[static_cast<std::size_t>(meter_type)], nullptr}.translated();
}

}  // namespace

DashboardCalvexUltraCustomerInfo::DashboardCalvexUltraCustomerInfo()
    : CalvexUltraBoxTile(55, cx_customer_rows.data(), cx_customer_layouts.data(), 0,
                         (kCxMeterBlockBit | kCxStatisticsBit)) {}

// Without data the texts and log_view_ keep their last values. Box 0 is left alone, as its title
// comes from the layout table.
void DashboardCalvexUltraCustomerInfo::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  // Kept for release, which receives no data: a touch opens the screen that fits the last update.
  // Values other than 1 count as not browsing the log.
  log_view_ = live.cx_test_state.loaded_from_log == 1;
  const CalvexUltraTestRecord& run = live.cx_test_data;
  show_cx_plain(boxes_[1], drawing_area(), cx_block_text(run.customer_name));
  show_cx_plain(boxes_[2], drawing_area(), cx_block_text(run.planter_name));
  show_cx_plain(boxes_[3], drawing_area(), cx_block_text(run.memo));
  if (force) queue_redraw();
}

void DashboardCalvexUltraCustomerInfo::release(int32_t, GtkWidget*, GdkEventButton*) { open_cx_info_screen(log_view_); }

DashboardCalvexUltraSeedInfo::DashboardCalvexUltraSeedInfo()
    : CalvexUltraBoxTile(57, cx_seed_rows.data(), cx_seed_layouts.data(), kCxUnitsBit,
                         (kCxMeterBlockBit | kCxStatisticsBit)) {}

// Follows the customer tile's update with the seed texts; log_view_ has to be refreshed here too,
// since each tile decides from its own copy which screen to open.
void DashboardCalvexUltraSeedInfo::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  log_view_ = live.cx_test_state.loaded_from_log == 1;
  const CalvexUltraTestRecord& run = live.cx_test_data;
  show_cx_plain(boxes_[1], drawing_area(), cx_block_text(run.crop_name));
  show_cx_plain(boxes_[2], drawing_area(), cx_block_text(run.seed_name));
  show_cx_plain(boxes_[3], drawing_area(), cx_block_text(run.seed_description));
  if (force) queue_redraw();
}

void DashboardCalvexUltraSeedInfo::release(int32_t, GtkWidget*, GdkEventButton*) { open_cx_info_screen(log_view_); }

DashboardCalvexUltraMeterInfo::DashboardCalvexUltraMeterInfo()
    : CalvexUltraBoxTile(56, cx_meter_rows.data(), cx_meter_layouts.data(), 0, (kCxMeterBlockBit | kCxStatisticsBit)) {}

void DashboardCalvexUltraMeterInfo::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  const CalvexUltraTestRecord& run = live.cx_test_data;
  log_view_ = live.cx_test_state.loaded_from_log == 1;
  GtkWidget* widget = drawing_area();
  std::string type;
  // With 30 cells per revolution, a type named X shows "X 30"; an unknown type has an empty name
  // and shows " 30".
  string_printf(&type, "%s %d", cx_meter_type_name(run.meter_type).c_str(), run.cells_per_revolution);
  show_cx_plain(boxes_[2], widget, type);
  show_cx_plain(boxes_[4], widget, cx_block_text(run.row));
  // The four labels are built on the first update that gets data and reused after that, so their
  // addresses stay valid from one update to the next.
  static TextArg singulator = tile_text("Sngltr:");
  static TextArg disk = tile_text("Disk:");
  static TextArg plate = tile_text("Plate:");
  static TextArg brush = tile_text("Brush:");
  const TextArg no_units;
  // Each branch sets boxes 5 and 6 together, so the label fits the value beside it when the type
  // changes. Type 2 shows "Disk:" with disk_setting, while type 3 has no case and shows "Brush:"
  // with brush_setting.
  switch (run.meter_type) {
    case kCxVacuumMeter:
      boxes_[5].set_text(widget, &singulator, &no_units);
      show_cx_plain(boxes_[6], widget, cx_block_text(run.singulator_setting));
      break;
    case kCxWhiteMeter:
      boxes_[5].set_text(widget, &disk, &no_units);
      show_cx_plain(boxes_[6], widget, cx_block_text(run.disk_setting));
      break;
    case kCxPlateMeter:
      boxes_[5].set_text(widget, &plate, &no_units);
      show_cx_plain(boxes_[6], widget, cx_block_text(run.plate_setting));
      break;
    default:
      boxes_[5].set_text(widget, &brush, &no_units);
      show_cx_plain(boxes_[6], widget, cx_block_text(run.brush_setting));
      break;
  }
  if (force) queue_redraw();
}

// Unlike the other two tiles, this one opens the settings at the meter setting; the edit screen
// for a browsed log still opens at its start.
void DashboardCalvexUltraMeterInfo::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (log_view_) {
    show_window(kConfigCalvexUltraEditWindow, 0, 0, 1, -1);
    return;
  }
  show_window(kConfigCalvexUltraWindow, 1, kCxMeterSetting, 1, -1);
}

}  // namespace Gui
