/*
 * Draws a scrolling list of aux sensor positions under fixed column headings and edits one gain or
 * offset at a time on a number pad. show_screen picks the position, and the pad's title, its
 * starting text and the stored value use that same position afterwards. A number from 1 to 6 names
 * the value being edited, and the titles, the reader and the writer have to agree on that
 * numbering. Typed text is parsed and range-checked before it goes into the shared setup change
 * set. While the selection window is open it replaces the list, both on the screen and for
 * presses.
 */
#include "gui/planter_setup/calibrations/firmer_cal_screen.h"

#include <gtk/gtk.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/planter/row_sensor_edits.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::ValidationResult;
using AuxRow = veltrin::config::PlanterConfig_PlanterSensors_Firmer_Row;

constexpr uint32_t kFirmerChangeMask = 0x10;
constexpr int32_t kFirmerBackgroundStyle = 10;
constexpr Rect kFirmerListArea{4, 96, 532, 383};
constexpr int32_t kFirmerEntryDigits = 5;
// Left edges are 54 apart and each heading is 50 wide, which leaves a gap of 4: column 0 spans 2
// to 52 and column 1 starts at 56.
constexpr std::array<int32_t, kFirmerColumns> kFirmerHeaderX{2, 56, 110, 164, 218, 272, 326, 380, 434, 488};
constexpr std::array<const char*, kFirmerColumns> kFirmerHeaderTexts{
    "Row",       "Aux1\nRaw", "Aux1\nGain", "Aux1\nOffset", "Aux2\nRaw",
    "Aux2\nGain", "Aux2\nOffset", "Aux3\nRaw", "Aux3\nGain",  "Aux3\nOffset"};
// Entry item - 1 belongs to item, so item 4 takes entry 3, "Row %d Aux 2 Offset". The order has to
// match the cases of firmer_value and firmer_store, or the pad would name one value and edit
// another.
constexpr std::array<const char*, kFirmerCalibrationCells> kFirmerTitles{
    "Row %d Aux 1 Gain", "Row %d Aux 1 Offset", "Row %d Aux 2 Gain",
    "Row %d Aux 2 Offset", "Row %d Aux 3 Gain", "Row %d Aux 3 Offset"};

std::array<TextBoxDescriptor, kFirmerColumns> firmer_headers() {
  std::array<TextBoxDescriptor, kFirmerColumns> rows{};
  for (int i = 0; i < kFirmerColumns; ++i) {
    rows[static_cast<std::size_t>(i)] = {i,
                                         TextArg(TextSpec{0, kFirmerHeaderTexts[static_cast<std::size_t>(i)], nullptr}),
                                         {kFirmerHeaderX[static_cast<std::size_t>(i)], 10, 50, 25},
                                         kAlignCentre,
                                         12,
                                         8,
                                         0,
                                         0,
                                         kBlack,
                                         kWhite,
                                         {}};
  }
  return rows;
}

// Item 1..6: a gain (odd) or an offset (even).
bool firmer_item_is_gain(int item) { return item % 2 == 1; }

// The configured value of item 1..6 at the position.
long long firmer_value(const veltrin::config::PlanterConfig& config, int position, int item) {
  const auto& rows = config.sensors().firmer().row();
  // A position past the configured rows reads the message's field defaults, because Get needs an
  // index inside the list.
  const AuxRow& row = position < rows.size() ? rows.Get(position) : AuxRow::default_instance();
  switch (item) {
    case 1:
      return row.aux1_gain();
    case 2:
      return row.aux1_offset();
    case 3:
      return row.aux2_gain();
    case 4:
      return row.aux2_offset();
    case 5:
      return row.aux3_gain();
    // Item 6 lands here; open_editor has already turned away anything outside 1..6.
    default:
      return row.aux3_offset();
  }
}

// The whole text as a decimal integer that fits the value.
bool firmer_read_value(const char* text, bool gain, long long* value) {
  if (text == nullptr || *text == '\0') return false;
  // strtoll sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would look like a failure.
  errno = 0;
  char* end = nullptr;
  const long long read = std::strtoll(text, &end, 10);
  // end == text catches input without digits, such as "-"; a remaining character catches "12.5" or
  // "12a".
  if (errno != 0 || end == text || *end != '\0') return false;
  // Gains are unsigned 32-bit and offsets signed 32-bit: -5 passes as an offset and is refused as
  // a gain, while 3000000000 passes as a gain and is refused as an offset.
  if (gain ? (read < 0 || read > static_cast<long long>(UINT32_MAX)) : (read < INT32_MIN || read > INT32_MAX)) {
    return false;
  }
  *value = read;
  return true;
}

// Both casts run for every item, but each case uses only the one of its own kind. That one loses
// nothing, because firmer_read_value has checked the range for the same kind.
ValidationResult firmer_store(int item, unsigned position, long long value) {
  const auto gain = static_cast<uint32_t>(value);
  const auto offset = static_cast<int32_t>(value);
  switch (item) {
    case 1:
      return veltrin::config::set_planter_sensors_firmer_row_aux1_gain(setup_change_set(), position, gain);
    case 2:
      return veltrin::config::set_planter_sensors_firmer_row_aux1_offset(setup_change_set(), position, offset);
    case 3:
      return veltrin::config::set_planter_sensors_firmer_row_aux2_gain(setup_change_set(), position, gain);
    case 4:
      return veltrin::config::set_planter_sensors_firmer_row_aux2_offset(setup_change_set(), position, offset);
    case 5:
      return veltrin::config::set_planter_sensors_firmer_row_aux3_gain(setup_change_set(), position, gain);
    default:
      return veltrin::config::set_planter_sensors_firmer_row_aux3_offset(setup_change_set(), position, offset);
  }
}

}  // namespace

FirmerCalScreen::FirmerCalScreen(int32_t window_id)
    : ConfigScreen(window_id), list_(kSectionLinesBetweenRows, 1), header_rows_(firmer_headers()) {
  auto producer = std::make_unique<FirmerPinProducer>();
  // The plain pointer has to be taken before the move empties the unique_ptr. The list owns the
  // producer from then on, so producer_ is valid only as long as list_ is.
  producer_ = producer.get();
  list_.add_producer(std::move(producer));
  set_text_boxes(header_rows_.data(), headers_.data(), kHeaders);
}

FirmerCalScreen::~FirmerCalScreen() {
  // show_screen registered this object by its address, so the registration must not outlive it.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void FirmerCalScreen::show_screen(GuiData data, GtkWidget* widget) {
  // The first parameter is the position, not the return-after-edit flag.
  show_with_params(data, widget, 0, &shown_position_);
  const int first = side_param1();
  // A parameter outside 0..kFirmerPositions - 1 falls back to position 0. This keeps position_
  // non-negative, which the row lookup and the cast to unsigned in apply_value depend on.
  position_ = first >= 0 && first < kFirmerPositions ? first : 0;
  set_title(TextSpec{0, "Aux Sensor Calibration", nullptr});
  list_.set_area(drawing_area(), kFirmerListArea);
  for (TextBox& b : headers_) b.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kFirmerChangeMask, 0, 0, 0);
  // Fills the list and queues the first drawing at once, without waiting for a change in the data.
  update(data, 1);
}

// Without data the list and the buttons stay as they were. Only a call with first equal to 1
// queues a redraw of the whole area here.
void FirmerCalScreen::update(GuiData data, int first) {
  if (!data) return;
  list_.update(data);
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void FirmerCalScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kFirmerBackgroundStyle, 0);
  draw_frame(cr);
  // The open selection window takes the place of the list and the headings, so drawing ends before
  // them.
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
    return;
  }
  list_.draw(cr);
  draw_text_boxes(cr);
}

// With the window open, the buttons stay as update_nav_buttons left them. Otherwise a direction in
// which the list has nothing more to show gets a single space as its label.
void FirmerCalScreen::update_enter_label() {
  update_nav_buttons();
  if (selection_window().is_open()) return;
  set_up_button(list_.can_scroll_up() ? TextArg() : TextArg(" "), 0, 0);
  set_down_button(list_.is_overflowing() ? TextArg() : TextArg(" "), 0, 0);
}

void FirmerCalScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  // Any item outside 1..6, including 0, closes the selection window.
  if (item < 1 || item > kFirmerCalibrationCells) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    update_enter_label();
    return;
  }
  const std::string title =
      format_with_number(TextSpec{0, kFirmerTitles[static_cast<std::size_t>(item - 1)], nullptr}, position_);
  editor.open(item, selection_mode::kNumberPad, title.c_str(), -1, -1);
  const veltrin::config::PlanterConfig& config =
      data() ? data()->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  // The longest 64-bit decimal has 20 characters with its sign, so 32 bytes hold it and the
  // terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%lld", firmer_value(config, position_, item));
  editor.set_edit_text(kFirmerEntryDigits, text);
  update_enter_label();
}

// Presses go to the list only while no editor is open, so a touch on the number pad cannot also
// hit a cell behind it.
int FirmerCalScreen::apply_choice(GdkEventButton* event, int item, int, const char*, int, EditResult*) {
  if (!selection_window().is_open() && event != nullptr) {
    list_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
  }
  return item;
}

// Returns 0 when the value is stored and the item itself when it is refused. The text is parsed
// again here instead of using the int argument, because a gain can reach 4294967295, which does
// not fit an int.
int FirmerCalScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item < 1 || item > kFirmerCalibrationCells) return 0;
  long long value = 0;
  if (firmer_read_value(text, firmer_item_is_gain(item), &value) &&
      firmer_store(item, static_cast<unsigned>(position_), value).ok) {
    return 0;
  }
  // Unreadable text and an edit refused by the configuration end in the same message.
  result->ok = false;
  result->message = TextSpec{0, "Error saving calibration values", nullptr}.translated();
  return item;
}

// With no editor open this leaves the screen. With one open, a running wizard takes its own step
// back first; otherwise item 0 is selected, the item for which open_editor closes the window.
void FirmerCalScreen::back() {
  if (!selection_window().is_open()) {
    show_previous_window(1);
    return;
  }
  if (WizardHook* wizard = current_wizard()) {
    wizard->back_step();
    return;
  }
  select_item(0, -1, 0);
}

void FirmerCalScreen::browse_enter() { show_previous_window(1); }

void FirmerCalScreen::browse_up() {
  list_.scroll_up();
  // Scrolling can reach or leave an end of the list, so the labels are worked out again.
  update_enter_label();
}

void FirmerCalScreen::browse_down() {
  list_.scroll_down();
  update_enter_label();
}

int FirmerCalScreen::scroll(int, int) { return 0; }

}  // namespace Gui
