// The field information tiles' tables, refreshes and releases.
#include "gui/dashboard/seeding_tiles/field_info_tiles.h"

#include <algorithm>
#include <array>
#include <climits>
#include <ctime>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config_manager/change_classes.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "platform/local_time.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig_Planter;

// Both DashboardAcres and DashboardCombinedAcres open this window, so a change of the number moves
// the target of four tiles: 19, 20, 21 and 22.
constexpr int32_t kCounterDetailsWindow = 10;
constexpr int32_t kWeightMgmtControlWindow = 132;
constexpr int32_t kDateTimeWindow = 171;

// Stands in for the wide layout of a box that only the small class has: the empty rectangle and
// zero fonts give it no room. The date tile's year box and the acre tile's second word box use it.
const TileBoxPlace kNotShown{{}, {}, kTileBoxCentred, 0, 0, 0};

// A row for boxes that hold words: no number format and a factor of 1. The id equals the box's
// index in its tile, and the layout tables below use the same index, so rows and layouts must stay
// in the same order.
TileTextBoxFormat plain_row(int32_t id, RgbColor fg = kTileBlack) {
  return {id, 0, kTileBoxGrey, fg, {}, {}, 0.0f, 1.0f, {}, {}, {}};
}

// The tiles hand over acres in either unit system, and the conversion factor travels in this row.
// At one decimal, 100 acres reads 100.0, or 40.5 as hectares. Converting before set_float_value as
// well would apply the factor twice.
TileTextBoxFormat acres_row(int32_t id) {
  return {id, 0, kTileBoxGrey, kTileBlack, "%.1f", {}, 0.0f, kAcresToHectares, {}, {}, {}};
}

// For boxes whose place and fonts do not depend on the size class. The place carries no text, so
// the tile's update has to fill the box.
TileTextBoxLayout both_classes(int32_t index, Rect rect, int font, int min_font, int units_step,
                               int32_t halign = kTileBoxCentred) {
  const TileBoxPlace place{{}, rect, halign, font, min_font, units_step};
  return wide_and_small_layout(index, place, place);
}

// For text made at run time; fixed words go to the box as ready TextArg objects instead. A call
// without a suffix passes an empty one explicitly.
void set_field_text(TextBox& box, GtkWidget* area, const char* text, const char* suffix = "") {
  const TextArg value(text);
  const TextArg units(suffix);
  box.set_text(area, &value, &units);
}

// later - earlier, saturated instead of overflowing.
int64_t difference(int64_t later, int64_t earlier) {
  int64_t result = 0;
  // The builtin returns true when the exact result does not fit, and the order of the operands
  // then tells which end was passed: INT64_MAX - (-1) gives INT64_MAX, and INT64_MIN - 1 gives
  // INT64_MIN.
  if (__builtin_sub_overflow(later, earlier, &result)) return later > earlier ? INT64_MAX : INT64_MIN;
  return result;
}

// Weight management.

std::array<TileTextBoxFormat, DashboardWeightMgmt::kBoxCount> weight_rows = {{
    plain_row(0, kTileWhite),
    {1, 1, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, "--"},
    {2, 1, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, "--"},
}};

// Only the title has fixed text, cut to "WM" for the 70 wide small box. Boxes 1 and 2 get the
// control state and the mode from update.
std::array<TileTextBoxLayout, DashboardWeightMgmt::kBoxCount> weight_layouts = {{
    wide_and_small_layout(0, {tile_text("Weight Management"), {1, 0, 152, 25}, kTileBoxCentred, 21, 13, 6},
                          {tile_text("WM"), {0, 2, 70, 25}, kTileBoxCentred, 15, 10, 3}),
    wide_and_small_layout(1, {{}, {17, 30, 120, 25}, kTileBoxCentred, 15, 10, 3},
                          {{}, {0, 30, 73, 25}, kTileBoxCentred, 14, 11, 3}),
    wide_and_small_layout(2, {{}, {17, 58, 120, 25}, kTileBoxCentred, 15, 10, 3},
                          {{}, {0, 58, 73, 25}, kTileBoxCentred, 14, 11, 3}),
}};

// Memo.

std::array<TileTextBoxFormat, 1> memo_rows = {{plain_row(0, kTileWhite)}};

std::array<TileTextBoxLayout, 1> memo_layouts = {{
    wide_and_small_layout(0, {tile_text("Record\nMemo"), {0, 0, 154, 84}, kTileBoxCentred, 21, 13, 6},
                          {tile_text("Record\nMemo"), {0, 0, 71, 84}, kTileBoxCentred, 21, 13, 6}),
}};

// Date and time.

std::array<TileTextBoxFormat, DashboardDateTime::kBoxCount> date_rows = {{plain_row(0), plain_row(1), plain_row(2)}};

// The wide class puts the whole date on one line. The small class stacks three boxes 26 high
// without gaps (3, 29, 55), the third for the year.
std::array<TileTextBoxLayout, DashboardDateTime::kBoxCount> date_layouts = {{
    wide_and_small_layout(0, {{}, {1, 4, 152, 38}, kTileBoxCentred, 21, 12, 6},
                          {{}, {0, 3, 70, 26}, kTileBoxCentred, 21, 12, 6}),
    wide_and_small_layout(1, {{}, {1, 42, 152, 38}, kTileBoxCentred, 21, 12, 6},
                          {{}, {0, 29, 70, 26}, kTileBoxCentred, 21, 12, 6}),
    wide_and_small_layout(2, kNotShown, {{}, {0, 55, 70, 26}, kTileBoxCentred, 21, 12, 6}),
}};

// Acres.

std::array<TileTextBoxFormat, DashboardAcres::kBoxCount> acres_rows = {{plain_row(0), plain_row(1), acres_row(2)}};

// The wide class needs a single title box above the figure, while the small class splits the title
// over boxes 0 and 1. Box 2 holds the figure in both, so update can write it without asking for
// the size class.
std::array<TileTextBoxLayout, DashboardAcres::kBoxCount> acres_layouts = {{
    wide_and_small_layout(0, {{}, {1, 0, 152, 38}, kTileBoxCentred, 21, 13, 6},
                          {{}, {0, 2, 70, 18}, kTileBoxCentred, 15, 10, 3}),
    wide_and_small_layout(1, kNotShown, {{}, {0, 21, 70, 18}, kTileBoxCentred, 15, 10, 3}),
    wide_and_small_layout(2, {{}, {1, 38, 152, 42}, kTileBoxCentred, 28, 16, 6},
                          {{}, {0, 40, 70, 38}, kTileBoxCentred, 26, 16, 6}),
}};

// The small class combines `line` with the separate units word; the wide class shows one of the
// two full titles.
struct AcresTexts {
  const char* line;
  const char* imperial_title;
  const char* metric_title;
};

// Counter A has no case of its own: its id, like any other that is not listed, falls to the
// default.
AcresTexts acres_texts(uint32_t tile_id) {
  switch (tile_id) {
    case kFieldAcresTileId:
      return {"Field", "Field Acres", "Field Hectares"};
    case kAcresBTileId:
      return {"B", "Acres B", "Hectares B"};
    default:
      return {"A", "Acres A", "Hectares A"};
  }
}

// The words are built at the first call and live until the program ends, so the returned reference
// stays valid after the call.
const TextArg& units_word(bool metric) {
  static TextArg acres = tile_text("Acres");
  static TextArg hectares = tile_text("Hectares");
  return metric ? hectares : acres;
}

// Counter 0 is A and counter 1 is B. A counter without a record counts as 0.0, so its box shows a
// zero figure and not a placeholder.
double counter_acres(const GuiDataImpl& data, int counter) {
  const GuiFieldCounterRecord* record = data.field_counter(counter);
  return record != nullptr ? record->acres : 0.0;
}

// Combined acres.

std::array<TileTextBoxFormat, DashboardCombinedAcres::kBoxCount> combined_rows = {{
    plain_row(0),
    plain_row(1),
    plain_row(2),
    plain_row(3),
    acres_row(4),
    acres_row(5),
    acres_row(6),
}};

// The label ends at x 22 and the figures of the same row start at x 24, so the two do not overlap.
// `y` must match the figure's box.
TileTextBoxLayout combined_label(int32_t index, const char* text, int y) {
  const TileBoxPlace place{tile_text(text), {0, y, 22, 20}, kTileBoxCentred, 15, 10, 3};
  return wide_and_small_layout(index, place, place);
}

// Label n and figure n + 3 share a row: 1 and 4 for A, 2 and 5 for B, 3 and 6 for the field. The
// update writes the figures by these indices.
std::array<TileTextBoxLayout, DashboardCombinedAcres::kBoxCount> combined_layouts = {{
    both_classes(0, {0, 0, 81, 18}, 15, 10, 3),
    combined_label(1, "A:", 20),
    combined_label(2, "B:", 43),
    combined_label(3, "F:", 68),
    both_classes(4, {24, 20, 52, 20}, 16, 14, 3, kAlignRight),
    both_classes(5, {24, 43, 52, 20}, 16, 14, 3, kAlignRight),
    both_classes(6, {24, 68, 52, 20}, 16, 14, 3, kAlignRight),
}};

// Quick start.

TileTextBoxFormat quick_start_row(int32_t id) {
  return {id, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, ""};
}

// Boxes 0 to 7 hold fixed words; only box 8 takes a number. Its suffix is given for both unit
// systems because seconds do not convert: 5 reads "5 sec" in either.
std::array<TileTextBoxFormat, DashboardQuickStart::kBoxCount> quick_start_rows = {{
    quick_start_row(0),
    quick_start_row(1),
    quick_start_row(2),
    quick_start_row(3),
    quick_start_row(4),
    quick_start_row(5),
    quick_start_row(6),
    quick_start_row(7),
    {8, 0, kTileBoxGrey, kTileBlack, "%d", {}, 0.0f, 1.0f, tile_text(" sec"), tile_text(" sec"), "--"},
}};

// The wide fonts are the same for every state; only the small class takes its fonts from the
// caller, because its text breaks into more lines.
TileTextBoxLayout quick_start_text(int32_t index, const char* wide, const char* small, Rect wide_rect, Rect small_rect,
                                   int small_font, int small_min_font, int small_units_step) {
  return wide_and_small_layout(
      index, {tile_text(wide), wide_rect, kTileBoxCentred, 21, 13, 6},
      {tile_text(small), small_rect, kTileBoxCentred, small_font, small_min_font, small_units_step});
}

// Nothing is counted while idle, so the text takes the full height of the tile.
TileTextBoxLayout quick_start_idle(int32_t index, const char* wide, const char* small) {
  return quick_start_text(index, wide, small, {1, 1, 162, 92}, {1, 1, 79, 92}, 21, 13, 6);
}

// The text stops above the countdown box: at 53 in the wide class, where box 8 starts at 55, and
// at 58 in the small one, where it starts at 60.
TileTextBoxLayout quick_start_counting(int32_t index, const char* wide, const char* small) {
  return quick_start_text(index, wide, small, {1, 0, 162, 53}, {1, 0, 79, 58}, 15, 10, 3);
}

// The text may cover the countdown's area, because show_boxes hides box 8 once an electric start
// is active and no longer counting.
TileTextBoxLayout quick_start_active(int32_t index, const char* wide, const char* small) {
  return quick_start_text(index, wide, small, {1, 0, 162, 92}, {1, 0, 79, 92}, 15, 10, 3);
}

// The order is fixed by the `shown` array in show_boxes: idle texts 0 to 2, texts with a countdown
// 3 to 5, active texts 6 and 7, then the countdown. Several boxes overlap, so a box moved here
// without its condition there would draw over another.
std::array<TileTextBoxLayout, DashboardQuickStart::kBoxCount> quick_start_layouts = {{
    quick_start_idle(0, "Low Speed\nStart", "Low\nSpeed\nStart"),
    quick_start_idle(1, "kRotor\nQuick Start", "kRotor\nQuick\nStart"),
    quick_start_idle(2, "kPrism Select\nQuick Start", "kPrism\nSelect\nQuick\nStart"),
    quick_start_counting(3, "Low Speed\nStart Active", "Low\nSpeed\nStart\nActive"),
    quick_start_counting(4, "kRotor\nStarting in", "kRotor\nStarting\nin"),
    quick_start_counting(5, "kPrism Select\nStarting in", "kPrism\nSelect\nStarting\nin"),
    quick_start_active(6, "kRotor Quick\nStart Active", "kRotor\nQuick\nStart\nActive"),
    quick_start_active(7, "kPrism Select\nQuick Start\nActive", "kPrism\nSelect\nQuick\nStart\nActive"),
    wide_and_small_layout(8, {{}, {1, 55, 162, 35}, kTileBoxCentred, 21, 13, 6},
                          {{}, {1, 60, 79, 30}, kTileBoxCentred, 26, 16, 6}),
}};

// The low speed start counts 8 s up from its start.
constexpr int64_t kLowSpeedStartSeconds = 8;

// Begin and cancel are separate fields of the command, and exactly one is set for each packet. The
// packet is handed to the inbox last and must not be touched after that.
void post_quick_start_command(bool begin) {
  auto* packet = new_data_proc_command_packet<VariableRateCommandPacket>();
  if (begin) {
    packet->command.set_begin_quick_start(true);
  } else {
    packet->command.set_cancel_quick_start(true);
  }
  ThreadComm::data_proc_in_post(packet);
}

}  // namespace

// The tables are shared by all objects of the class, while the boxes belong to this one. The
// status is set once here, as update leaves it alone.
DashboardWeightMgmt::DashboardWeightMgmt() : BoxedTile(kWeightMgmtTileId) {
  set_text_boxes(weight_rows.data(), weight_layouts.data(), boxes_, kBoxCount);
  set_status(kNeutralTileStatus);
}

void DashboardWeightMgmt::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0xC0400, 0x40040, 0, 0);
}

// Availability, which hides the boxes and blocks the touch, is kept apart from the enabled state,
// which depends on the system mode alone.
void DashboardWeightMgmt::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  // Both are needed: at least one presence bit in the system information and a valid speed. Losing
  // the speed alone hides the tile's text.
  const bool available = ccs_wm_present_bits(live.system_info) != 0 && speed_valid(*data);
  set_enabled(live.system_info.system_mode != kSidedressMode);
  bool redraw = force;
  // available_ starts as true, matching boxes that have not been hidden, so a first update without
  // the equipment counts as a change and hides them.
  if (available != available_) {
    available_ = available;
    for (TextBox& box : boxes_) box.set_hidden(!available);
    redraw = true;
  }
  GtkWidget* area = drawing_area();
  // The state is written even while the boxes are hidden, so they are current as soon as they are
  // shown again.
  if (live.weight_management.present != 0) {
    const auto& settings = data->config().config.config().weight_management();
    static TextArg enabled = tile_text("Enabled");
    static TextArg disabled = tile_text("Disabled");
    static TextArg automatic = tile_text("Auto");
    static TextArg manual = tile_text("Manual");
    // The colour depends on the setting, so it has to be set along with the text: green for
    // enabled, yellow for disabled. The other branch turns both boxes grey, which is why box 2
    // gets its green again below.
    boxes_[1].set_appearance(1, 1, 0, settings.control_enabled() ? kTileGreen : kTileYellow, kTileBlack);
    boxes_[1].set_text(area, settings.control_enabled() ? enabled : disabled);
    boxes_[2].set_appearance(1, 1, 0, kTileGreen, kTileBlack);
    boxes_[2].set_text(area, settings.auto_mode_enabled() ? automatic : manual);
  } else {
    for (int i = 1; i <= 2; ++i) {
      boxes_[i].set_appearance(1, 1, 0, kTileMidGrey, kTileBlack);
      set_field_text(boxes_[i], area, "--");
    }
  }
  if (redraw) queue_redraw();
}

void DashboardWeightMgmt::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (available_) open_tile_window(kWeightMgmtControlWindow);
}

DashboardMemo::DashboardMemo() : DashboardButton(kMemoTileId) {
  set_text_boxes(memo_rows.data(), memo_layouts.data(), &box_, 1);
  set_status(kNeutralTileStatus);
}

// The text is fixed, so there is nothing to refresh, and the data is not read.
void DashboardMemo::update(GuiData, bool force) {
  if (force) queue_redraw();
}

// The touch follows the tile's status: a status that shows no figure leaves the notes closed.
void DashboardMemo::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (status_shows_figure(status())) open_tile_window(kNotesWindow);
}

// Only a reference to the clock is kept, so the clock must outlive the tile.
DashboardDateTime::DashboardDateTime(ClockSource& clock) : BoxedTile(kDateTimeTileId), clock_(clock) {
  set_text_boxes(date_rows.data(), date_layouts.data(), boxes_, kBoxCount);
}

void DashboardDateTime::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x81010, 0, 0x2, 0);
}

void DashboardDateTime::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  // The wall clock counts in microseconds; the division drops the fraction, so the shown second
  // does not run ahead.
  int64_t seconds = clock_.wall_us() / kMicrosecondsPerSecond;
  if (live.system_info.system_mode == kTestStandMode && live.cx_test_state.completed_test_selected == 1) {
    // The unsigned cast keeps a 32-bit time with its top bit set positive: 0x80000000 becomes
    // 2147483648 and not a time before 1970.
    seconds = static_cast<uint32_t>(live.cx_test_data.test_end_time);
  }
  const auto moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  // All four buffers start empty, so a failed conversion to local time blanks the boxes, and the
  // year stays empty in the wide class.
  char time_text[32] = "";
  char period[16] = "";
  char date_text[32] = "";
  char year[16] = "";
  if (local_time(moment, &local)) {
    const bool small = size_class() == kSmallTileClass;
    // The small class drops the seconds to fit: 14:05:09 reads "02:05:09 PM" in the wide class and
    // "02:05 PM" in the small one. The period goes in separately as the suffix.
    std::strftime(time_text, sizeof time_text, small ? "%I:%M" : "%I:%M:%S", &local);
    std::strftime(period, sizeof period, " %p", &local);
    std::strftime(date_text, sizeof date_text, small ? "%b %d" : "%a %b %d %Y", &local);
    // The wide date format already ends with the year, so only the small class needs it in a box
    // of its own.
    if (small) std::strftime(year, sizeof year, "%Y", &local);
  }
  GtkWidget* area = drawing_area();
  set_field_text(boxes_[0], area, time_text, period);
  set_field_text(boxes_[1], area, date_text);
  set_field_text(boxes_[2], area, year);
  if (force) queue_redraw();
}

void DashboardDateTime::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (status_shows_figure(status())) open_tile_window(kDateTimeWindow);
}

// The three counters share the tables, so the words that differ between them are looked up by id
// once and kept in the object.
DashboardAcres::DashboardAcres(uint32_t tile_id) : BoxedTile(tile_id) {
  const AcresTexts texts = acres_texts(tile_id);
  line_text_ = tile_text(texts.line);
  imperial_title_ = tile_text(texts.imperial_title);
  metric_title_ = tile_text(texts.metric_title);
  set_text_boxes(acres_rows.data(), acres_layouts.data(), boxes_, kBoxCount);
}

// The field's figure and the two counters use different bits, 0x200 and 0x400; the combined tile
// registers for both.
void DashboardAcres::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x1000, tile_id() == kFieldAcresTileId ? 0x200 : 0x400, 0, 0);
}

void DashboardAcres::update(GuiData data, bool force) {
  if (!data) return;
  const int units = data->display_config().display_units;
  const bool metric = units == 1;
  GtkWidget* area = drawing_area();
  // The word order differs: the field tile reads "Field" over "Acres", while a counter reads
  // "Acres" over "A". The box indices are swapped to get this.
  if (size_class() == kSmallTileClass) {
    const bool field = tile_id() == kFieldAcresTileId;
    boxes_[field ? 1 : 0].set_text(area, units_word(metric));
    boxes_[field ? 0 : 1].set_text(area, line_text_);
  } else {
    boxes_[0].set_text(area, metric ? metric_title_ : imperial_title_);
  }
  // Counter A's figure is the starting value; the field and B replace it below. The field's figure
  // comes from the live summary and not from a counter.
  double acres = counter_acres(*data, 0);
  if (tile_id() == kFieldAcresTileId) {
    acres = data->live().summary_figures.acres;
  } else if (tile_id() == kAcresBTileId) {
    acres = counter_acres(*data, 1);
  }
  // The value is still in acres here; the units argument lets the box apply the factor of its row.
  boxes_[2].set_float_value(area, units, 1, static_cast<float>(acres));
  if (force) queue_redraw();
}

void DashboardAcres::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (status_shows_figure(status())) open_tile_window(kCounterDetailsWindow);
}

DashboardCombinedAcres::DashboardCombinedAcres() : BoxedTile(kCombinedAcresTileId) {
  set_text_boxes(combined_rows.data(), combined_layouts.data(), boxes_, kBoxCount);
}

// The mask 0x600 joins the field's 0x200 and the counters' 0x400, since this tile shows all three
// figures.
void DashboardCombinedAcres::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x1000, 0x600, 0, 0);
}

// The units word stands once at the top for all three figures, so it and they must use the same
// `units` value.
void DashboardCombinedAcres::update(GuiData data, bool force) {
  if (!data) return;
  const int units = data->display_config().display_units;
  GtkWidget* area = drawing_area();
  boxes_[0].set_text(area, units_word(units == 1));
  boxes_[4].set_float_value(area, units, 1, static_cast<float>(counter_acres(*data, 0)));
  boxes_[5].set_float_value(area, units, 1, static_cast<float>(counter_acres(*data, 1)));
  boxes_[6].set_float_value(area, units, 1, static_cast<float>(data->live().summary_figures.acres));
  if (force) queue_redraw();
}

void DashboardCombinedAcres::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (status_shows_figure(status())) open_tile_window(kCounterDetailsWindow);
}

DashboardQuickStart::DashboardQuickStart(ClockSource& clock) : BoxedTile(kQuickStartTileId), clock_(clock) {
  set_text_boxes(quick_start_rows.data(), quick_start_layouts.data(), boxes_, kBoxCount);
}

void DashboardQuickStart::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x110, 0x4, 0, 0);
}

// Works only on the four stored flags, so update must store them before the call.
void DashboardQuickStart::show_boxes() {
  const bool low_speed = !select_ && !electric_;
  const bool idle = !active_ && !counting_;
  // Exactly one of boxes 0 to 7 is shown for every mix of flags. select_ wins over electric_, and
  // with those drives counting wins over active. The last entry is the countdown: a low speed
  // start shows it while active, the others only while counting down.
  const std::array<bool, kBoxCount> shown = {
      low_speed && !active_,
      !select_ && electric_ && idle,
      select_ && idle,
      low_speed && active_,
      !select_ && electric_ && counting_,
      select_ && counting_,
      !select_ && electric_ && active_ && !counting_,
      select_ && active_ && !counting_,
      low_speed ? active_ : counting_,
  };
  for (int i = 0; i < kBoxCount; ++i) boxes_[i].set_hidden(!shown[static_cast<std::size_t>(i)]);
}

void DashboardQuickStart::update(GuiData data, bool force) {
  if (!data) return;
  const auto& config = data->config().config.config();
  const auto drive = config.planter().drive_system();
  const bool electric = ThreadComm::has_electric_drives(config);
  // These two drive systems get the kPrism Select texts whether or not has_electric_drives is also
  // true.
  const bool select =
      drive == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT || drive == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
  const vr_drive_state_t& drives = data->live().drive_section_block;
  const bool active = (drives.report_flags & kVrQuickStartActive) != 0;
  const bool counting = (drives.report_flags & kVrQuickStartCountdown) != 0;
  // The stored flags start as false, which is also a real state: an idle low speed start. Without
  // first_update_ that state would not count as a change, and the boxes would never be sorted into
  // shown and hidden.
  if (first_update_ || electric != electric_ || select != select_ || active != active_ || counting != counting_) {
    electric_ = electric;
    select_ = select;
    active_ = active;
    counting_ = counting;
    first_update_ = false;
    show_boxes();
  }
  if (active_ || counting_) {
    // The reported time is compared with this reading, so both must run on the same monotonic
    // clock.
    const int64_t now = clock_.monotonic_us();
    // For a low speed start the reported time is its beginning, so the elapsed seconds are taken
    // from 8: 3.2 s after it, 8 - 3 shows 5. For the other drives it is the moment the count ends:
    // 3.9 s ahead shows 3.
    const int64_t seconds = !electric_ && !select_ ? kLowSpeedStartSeconds - difference(now, quick_start_time(drives)) /
                                                                                 kMicrosecondsPerSecond
                                                   : difference(quick_start_time(drives), now) / kMicrosecondsPerSecond;
    // A late report must not show a negative count: 10 s into a low speed start gives -2, shown as
    // 0. The upper limit keeps the narrowing cast in range.
    const auto shown = static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, INT32_MAX));
    boxes_[kCountdownBox].set_int_value(drawing_area(), data->display_config().display_units, 1, shown);
  }
  // While active, the status switches between 4 and 1 with the slow blink phase, which makes the
  // tile blink. A countdown that is not yet active stays at 1.
  const int status_now = active_ && data->blink_phase_slow() == 1 ? 4 : 1;
  bool redraw = force;
  // Each blink step changes the status and so asks for a redraw; updates within the same phase do
  // not.
  if (status_now != status()) {
    set_status(status_now);
    redraw = true;
  }
  if (redraw) queue_redraw();
}

// Acts on the flags of the last update and does not change them. Until the drives report the new
// state, a second touch therefore posts the same command again.
void DashboardQuickStart::release(int32_t, GtkWidget*, GdkEventButton*) {
  const bool running = active_ || counting_;
  if ((electric_ || select_) && running) {
    post_quick_start_command(false);
  } else if (!running) {
    post_quick_start_command(true);
  }
}

}  // namespace Gui
