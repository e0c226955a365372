/*
 * Shows how planter rows are divided into swath sections and lets the operator change that
 * division. The list has one line per section, or one line per row when rows are individually
 * clutched, and it pages by the number of visible lines. Item 0 is the page itself: a press goes
 * through apply_choice to touch_button, which acts at once or returns the number of the editor to
 * open. open_editor fills that editor, and apply_choice or apply_value sends the answer to the
 * setup change set. The screen subscribes to configuration changes, and update redraws from the
 * configuration, so the style flags it computes must be current before the lines are shown.
 */
#include "gui/gps_swath/swath/config_swath_control_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/swath/swath_control_edits.h"
#include "config/edits/swath/swath_style_edits.h"
#include "config_manager/change_classes.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gps_swath/swath/swath_control_names.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/sections/core/section_rows_text.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/swath_section_map.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Swath = veltrin::config::PlanterConfig_SwathControl;
using SwathScreen = ConfigSwathControlScreen;

constexpr uint32_t kSwathConfigMask = 0x400;
constexpr int kSwathBackground = 10;
constexpr int kSwathCell = 10;
constexpr int kSwathPress = 11;
constexpr int kSwathFlatPanel = 12;
constexpr int kSwathArrowColour = 1;
constexpr int kSwathCalibrationWindow = 38;
constexpr int kSwathCoverageWindow = 39;
constexpr int kSwathOutputs = 54;
// One past the last index of the count choices. The list items carry their index as value, 0 to 9,
// so 10 cannot be mistaken for a real count.
constexpr int kSwathOtherCount = 10;
constexpr std::array<uint32_t, 10> kSwathCountChoices = {2, 3, 4, 6, 8, 12, 16, 24, 32, 36};
constexpr const char* kSwathNoArrow = " ";
constexpr const char* kSwathNeedsStyle =
    "To be able to access this setting, a Swath Control Style must first be selected";
constexpr const char* kSwathCountFixed =
    "The swath section count cannot be changed unless custom swath control style is selected.";
constexpr const char* kSwathHydraulicFixed =
    "The swath sections cannot be modified when using  hydraulic drive shut-off for swath control.";
constexpr RgbColor kSwathYellow{1, 1, 0};
constexpr RgbColor kSwathGreen{0, 1, 0};
constexpr RgbColor kSwathMidGrey{0.5, 0.5, 0.5};
// Top edges of the list lines, 55 apart. The label and the value box of a line share the same
// entry, which keeps them level.
constexpr int kSwathLineY[kSwathControlSectionRows] = {155, 210, 265, 320, 375};
constexpr int kSwathHeaderBox = 0;
constexpr int kSwathLabelBox = 3;
// The value boxes follow directly after the label boxes, so the box numbers run headers, labels,
// values. Adding a visible line moves this start along with it.
constexpr int kSwathValueBox = 3 + kSwathControlSectionRows;

TextBoxDescriptor swath_plain_box(int32_t id, Rect rect) {
  return {id, TextArg(), rect, kAlignCentre, 18, 12, 0, 0, kBlack, kWhite, {}};
}

// Builds the box table so that the id of a box equals its index. The headers take 0 to 2, then one
// label and one value box follow for each visible line.
std::array<TextBoxDescriptor, SwathScreen::kTextBoxes> swath_text_boxes() {
  std::array<TextBoxDescriptor, SwathScreen::kTextBoxes> rows{};
  rows[0] = swath_plain_box(0, {0, 100, 150, 40});
  rows[1] = swath_plain_box(1, {150, 100, 200, 40});
  rows[2] = swath_plain_box(2, {350, 100, 190, 40});
  for (int k = 0; k < kSwathControlSectionRows; ++k) {
    const int label = kSwathLabelBox + k;
    const int value = kSwathValueBox + k;
    rows[static_cast<std::size_t>(label)] = swath_plain_box(label, {0, kSwathLineY[k], 150, 40});
    rows[static_cast<std::size_t>(value)] = {
        value, TextArg(), {210, kSwathLineY[k], 80, 40}, kAlignCentre, 18, 12, 0, 1, kBoxGrey, kBlack, {}};
  }
  return rows;
}

// Passes the verdict of a change on to the caller. The message is replaced only on a refusal, so
// an accepted edit leaves the text in the result untouched.
void swath_report(EditResult* result, const ValidationResult& verdict) {
  result->ok = verdict.ok;
  if (!verdict.ok) result->message = verdict.message;
}

// Refuses an edit through its result, for cases the screen itself rejects before anything reaches
// the change set. swath_popup is the other route, used where a button press opens nothing.
void swath_refuse(EditResult* result, const char* message) {
  result->ok = false;
  result->message = TextSpec{0, message, nullptr}.translated();
}

void swath_popup(const char* message) {
  Popup popup;
  popup.set_text(TextSpec{0, message, nullptr});
  popup.post();
}

std::string swath_number(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

// True for driveline disconnects whose clutch type is not the relay module harness. open_editor
// then offers just the first two section counts, 2 and 3, besides the free entry.
bool swath_disconnects_without_relay(const Swath& swath) {
  return swath.control_style() == Swath::CONTROL_DRIVELINE_DISCONNECTS &&
         swath.clutch_type() != Swath::CLUTCH_TYPE_RELAY_MODULE_HARNESS;
}

}  // namespace

ConfigSwathControlScreen::ConfigSwathControlScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(swath_text_boxes()) {
  set_setting_buttons(kSwathControlButtons.data(), buttons_.data(), kSwathControlButtonCount);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes);
  // The loop relies on the top buttons being numbered without gaps from the style button to the
  // coverage button.
  for (int b = kStyleButton; b <= kCoverageButton; ++b) button(b).layout();
}

// The data object may already be gone when the screen is destroyed, so it is fetched and tested
// before the subscription is removed.
ConfigSwathControlScreen::~ConfigSwathControlScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Falls back to the default PlanterConfig when no data is attached, so callers can read fields
// without a null test. With the defaults in place, the screen shows whatever the unset fields
// mean.
const PlanterConfig& ConfigSwathControlScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// Decides between the two layouts: row lines need both the row clutch style and the custom
// electric clutch type. It is read from the configuration on each call, so the layout can change
// between two updates.
bool ConfigSwathControlScreen::row_mode() const {
  const Swath& swath = config().swath_control();
  return swath.control_style() == Swath::CONTROL_ROW_CLUTCHES &&
         swath.clutch_type() == Swath::CLUTCH_TYPE_ELECTRIC_CUSTOM;
}

// Number of entries the list can page through, rows in row mode and sections otherwise. The
// arrows, both browse methods and the reset in update depend on it.
int ConfigSwathControlScreen::list_length() const {
  return row_mode() ? static_cast<int>(config().planter().num_rows())
                    : static_cast<int>(config().swath_control().section_count());
}

void ConfigSwathControlScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "Swath Section Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kSwathConfigMask, 0, 0, 0);
  // Both resets must come before update: the cleared flag makes it queue a full redraw, and
  // dropping the sent map makes edits on a reopened screen start from the configuration.
  shown_once_ = false;
  sent_row_map_.reset();
  update(data, 0);
  update_enter_label();
}

void ConfigSwathControlScreen::update(GuiData data, int) {
  if (data) units_ = data->display_config().display_units;
  const PlanterConfig& current = config();
  const Swath& swath = current.swath_control();
  style_enabled_ = swath.control_style() != Swath::CONTROL_DISABLED;
  // Sections can be edited freely without electric drives; with them, the clutch type must be the
  // custom kRotor one. A disabled style rules out both. The flag also decides whether the minus
  // and plus buttons appear.
  custom_sections_ = style_enabled_ && (!ThreadComm::has_electric_drives(current) ||
                                        swath.clutch_type() == Swath::CLUTCH_TYPE_KROTOR_CUSTOM);
  show_top_values();
  const bool rows = row_mode();
  const char* const section_headers[] = {"Section Number", "Number of Rows", "Rows in Section"};
  const char* const row_headers[] = {"Row Number", "Clutch Output", "Swath Section"};
  for (int i = 0; i < 3; ++i) {
    TextBox& header = text_box(kSwathHeaderBox + i);
    header.set_text(drawing_area(), TextSpec{0, rows ? row_headers[i] : section_headers[i], nullptr});
    header.set_hidden(!style_enabled_);
  }
  drop_shown_row_map();
  // The list may have become shorter since the last update. With 12 sections and the page starting
  // at entry 10, a change to 8 sections would leave an empty page, so the view returns to the top.
  if (first_line_ >= list_length()) first_line_ = 0;
  show_lines();
  update_enter_label();
  if (!shown_once_ && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  shown_once_ = true;
}

void ConfigSwathControlScreen::show_top_values() {
  GtkWidget* widget = drawing_area();
  const PlanterConfig& current = config();
  const Swath& swath = current.swath_control();
  const int style = swath.control_style();
  // For row clutches and kRotor the style alone does not tell the variants apart, so the clutch
  // type is shown in its place. Other styles appear under their own name.
  const std::string style_name = style == Swath::CONTROL_ROW_CLUTCHES || style == Swath::CONTROL_KROTOR
                                     ? clutch_type_names.name(swath.clutch_type()).translated()
                                     : swath_control_style_names.name(style).translated();
  TextBox& style_box = button(kStyleButton).value_box();
  style_box.set_text(widget, TextArg(style_name.c_str()));
  style_box.set_style_colors(1, style_enabled_ ? kBoxGrey : kSwathYellow, kBlack);

  TextBox& count_box = button(kCountButton).value_box();
  count_box.set_text(widget, TextArg(style_enabled_ ? swath_number(static_cast<int>(swath.section_count())).c_str()
                                                    : ""));
  count_box.set_style_colors(1, custom_sections_ ? kBoxGrey : kSwathMidGrey, kBlack);

  TextBox& calibration_box = button(kCalibrationButton).value_box();
  std::string calibration;
  RgbColor calibration_colour = kSwathMidGrey;
  if (style_enabled_ && ThreadComm::has_electric_drives(current)) {
    const bool metric = units_ == 1;
    // The seeding offsets are shown unconverted as inches, so metric display multiplies them by
    // 2.54. An offset of 2 becomes 5.08 and reads "5 cm" after rounding by the format.
    const double factor = metric ? 2.54 : 1.0;
    const auto& krotor = current.krotor();
    const double start = current.has_krotor() ? krotor.start_seeding_offset() * factor : 0.0;
    const double stop = current.has_krotor() ? krotor.stop_seeding_offset() * factor : 0.0;
    calibration =
        format_with_numbers(TextSpec{0, metric ? "%.0f cm, %.0f cm" : "%.0f in, %.0f in", nullptr}, start, stop);
    calibration_colour = kBoxGrey;
  } else if (style_enabled_) {
    const int mode = swath.timing_cal_mode();
    // Automatic and prompt mode both count as on and turn the box green; any other mode reads as
    // off in yellow. Grey remains for a disabled style, where the text stays empty.
    const bool on = mode == Swath::TIMING_CAL_MODE_AUTO || mode == Swath::TIMING_CAL_MODE_PROMPT;
    calibration = TextSpec{0, mode == Swath::TIMING_CAL_MODE_AUTO     ? "Auto - On"
                              : mode == Swath::TIMING_CAL_MODE_PROMPT ? "Auto - Prompt"
                                                                      : "Auto - Off",
                           nullptr}
                      .translated();
    calibration_colour = on ? kSwathGreen : kSwathYellow;
  }
  calibration_box.set_text(widget, TextArg(calibration.c_str()));
  calibration_box.set_style_colors(1, calibration_colour, kBlack);

  TextBox& coverage_box = button(kCoverageButton).value_box();
  const std::string coverage =
      style_enabled_ ? swath_coverage_summary(swath.coverage_offset(), swath.coverage_pattern()) : std::string();
  coverage_box.set_text(widget, TextArg(coverage.c_str()));
  coverage_box.set_style_colors(1, style_enabled_ ? kBoxGrey : kSwathMidGrey, kBlack);
}

void ConfigSwathControlScreen::show_lines() {
  const bool rows = row_mode();
  for (int k = 0; k < kSwathControlSectionRows; ++k) {
    if (rows) {
      show_row_line(k);
    } else {
      show_section_line(k);
    }
  }
}

// Shows section first_line_ + k on visible line k. Button numbers advance by three per line, in
// the order minus, plus, rows, and touch_button undoes the same arithmetic, so the two must change
// together.
void ConfigSwathControlScreen::show_section_line(int k) {
  GtkWidget* widget = drawing_area();
  const PlanterConfig& current = config();
  const Swath& swath = current.swath_control();
  const int s = first_line_ + k;
  SettingButton& less = button(kFirstLineButton + 3 * k);
  SettingButton& more = button(kFirstLineButton + 3 * k + 1);
  SettingButton& rows_button = button(kFirstLineButton + 3 * k + 2);
  TextBox& label = text_box(kSwathLabelBox + k);
  TextBox& value = text_box(kSwathValueBox + k);
  // The output button belongs to row mode. It is hidden here because the previous update may have
  // drawn this line as a row.
  button(kFirstOutputButton + k).set_style(widget, kHiddenButtonStyle, 0);
  if (!style_enabled_ || s >= static_cast<int>(swath.section_count())) {
    for (SettingButton* b : {&less, &more, &rows_button}) b->set_style(widget, kHiddenButtonStyle, 0);
    label.set_hidden(true);
    value.set_hidden(true);
    return;
  }
  GString* text = g_string_new(nullptr);
  const auto& sections = swath.row_swath_section();
  // One call yields both the row list for the button and the number of rows in the section, so the
  // two shown values agree.
  const int32_t found = format_section_rows(
      text, std::span<const int32_t>(sections.data(), static_cast<std::size_t>(sections.size())),
      current.planter().num_rows(), s);
  rows_button.label_box().set_text(widget, TextArg(text->str));
  g_string_free(text, TRUE);
  label.set_hidden(false);
  label.set_text(widget, TextArg(swath_number(s + 1).c_str()));
  value.set_hidden(false);
  value.set_text(widget, TextArg(swath_number(found).c_str()));
  less.set_style(widget, custom_sections_ ? kSwathPress : kHiddenButtonStyle, 0);
  more.set_style(widget, custom_sections_ ? kSwathPress : kHiddenButtonStyle, 0);
  rows_button.set_style(widget, custom_sections_ ? kSwathCell : kSwathFlatPanel, 0);
  rows_button.set_validity(custom_sections_);
  value.set_appearance(1, custom_sections_ ? 1 : 0, 0, custom_sections_ ? kBoxGrey : kWhite, kBlack);
}

// Shows planter row first_line_ + k with its clutch output and section. The third button of the
// line, which lists rows in section mode, carries the section number here, while minus, plus and
// the value box are hidden.
void ConfigSwathControlScreen::show_row_line(int k) {
  GtkWidget* widget = drawing_area();
  const PlanterConfig& current = config();
  const Swath& swath = current.swath_control();
  const int r = first_line_ + k;
  button(kFirstLineButton + 3 * k).set_style(widget, kHiddenButtonStyle, 0);
  button(kFirstLineButton + 3 * k + 1).set_style(widget, kHiddenButtonStyle, 0);
  text_box(kSwathValueBox + k).set_hidden(true);
  SettingButton& section_button = button(kFirstLineButton + 3 * k + 2);
  SettingButton& output_button = button(kFirstOutputButton + k);
  TextBox& label = text_box(kSwathLabelBox + k);
  if (r >= static_cast<int>(current.planter().num_rows())) {
    section_button.set_style(widget, kHiddenButtonStyle, 0);
    output_button.set_style(widget, kHiddenButtonStyle, 0);
    label.set_hidden(true);
    return;
  }
  label.set_hidden(false);
  label.set_text(widget, TextArg(swath_number(r + 1).c_str()));
  std::string output;
  if (r < swath.row_physical_output_size()) {
    const int32_t entry = swath.row_physical_output(r);
    // Stored outputs count from 0 and are shown from 1, so entry 0 reads "1" and entry 53 reads
    // "54". A missing or out of range entry leaves the button blank.
    if (entry >= 0 && entry < kSwathOutputs) output = swath_number(entry + 1);
  }
  std::string section;
  if (r < swath.row_swath_section_size()) {
    const int32_t entry = swath.row_swath_section(r);
    if (entry >= 0 && static_cast<uint32_t>(entry) < swath.section_count()) section = swath_number(entry + 1);
  }
  output_button.label_box().set_text(widget, TextArg(output.c_str()));
  output_button.set_style(widget, kSwathPress, 0);
  section_button.label_box().set_text(widget, TextArg(section.c_str()));
  section_button.set_style(widget, kSwathCell, 0);
  section_button.set_validity(true);
}

void ConfigSwathControlScreen::update_enter_label() {
  update_nav_buttons();
  // While an editor is open the arrows are left as they are, since the position in the list behind
  // it has no bearing on the editor.
  if (selection_window().is_open()) return;
  // An empty text shows the arrow; a blank hides it.
  set_up_button(first_line_ > 0 ? TextArg() : TextArg(kSwathNoArrow), kSwathArrowColour, 0);
  set_down_button(first_line_ + kSwathControlSectionRows < list_length() ? TextArg() : TextArg(kSwathNoArrow),
                  kSwathArrowColour, 0);
}

void ConfigSwathControlScreen::browse_up() {
  if (first_line_ < kSwathControlSectionRows) return;
  first_line_ -= kSwathControlSectionRows;
  show_lines();
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigSwathControlScreen::browse_down() {
  // Moves by whole pages and stops when no entry follows. With 12 entries the page starts at 0, 5
  // and 10; at 10 the sum is 15, which is not below 12, so nothing moves.
  if (first_line_ + kSwathControlSectionRows >= list_length()) return;
  first_line_ += kSwathControlSectionRows;
  show_lines();
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigSwathControlScreen::browse_enter() { show_previous_window(1); }

int ConfigSwathControlScreen::scroll(int, int) { return 0; }

// Goes back one step: from the number pad to the list of counts, from any other editor to the
// page, and from the page to the previous window.
void ConfigSwathControlScreen::back() {
  const int item = selection_window().active_item();
  if (item == kSectionCountEntry) {
    select_item(kSectionCountList, -1, 0);
  } else if (item != 0) {
    select_item(0, -1, 0);
  } else {
    show_previous_window(1);
  }
}

void ConfigSwathControlScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  const PlanterConfig& current = config();
  const Swath& swath = current.swath_control();
  const auto title = [](const char* text) { return TextSpec{0, text, nullptr}.translated(); };
  // Limited to the size of the row map, because the loop below indexes the map with it and
  // apply_value collects the ticks in an array of that same size.
  const uint32_t rows = std::min<uint32_t>(current.planter().num_rows(), RowSwathSections{}.size());
  switch (item) {
    case kSectionRowsList: {
      editor.open(item, selection_mode::kGridTinyMultiple, title("Section Rows"), -1, -1);
      const RowSwathSections map = row_map();
      for (uint32_t r = 0; r < rows; ++r) {
        editor.add_item(swath_number(static_cast<int>(r) + 1).c_str());
        editor.set_check_mark(static_cast<int32_t>(r), map[r] == selected_ ? 1 : 0);
      }
      break;
    }
    case kSectionCountList: {
      editor.open(item, selection_mode::kGrid, title("Number of Sections"), -1, -1);
      const std::size_t offered = swath_disconnects_without_relay(swath) ? 2 : kSwathCountChoices.size();
      bool matched = false;
      for (std::size_t i = 0; i < offered; ++i) {
        editor.add_item(static_cast<int32_t>(i), swath_number(static_cast<int>(kSwathCountChoices[i])).c_str(),
                        nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
        if (kSwathCountChoices[i] == swath.section_count()) {
          editor.select_last();
          matched = true;
        }
      }
      editor.add_item(kSwathOtherCount, title("Other"), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                      nullptr, 0);
      // A count that is not among the offered ones marks "Other" instead. A count of 5 does so,
      // and so does 8 when just 2 and 3 are offered.
      if (!matched) editor.select_last();
      break;
    }
    case kSectionCountEntry:
      editor.open(item, selection_mode::kNumberPad, title("Number of Sections"), -1, -1);
      editor.set_edit_text(-1, "");
      break;
    case kRowSectionList: {
      editor.open(item, selection_mode::kGrid, title("Row's Swath Section"), -1, -1);
      const RowSwathSections map = row_map();
      const int current_section = selected_ >= 0 && selected_ < static_cast<int>(map.size()) ? map[selected_] : -1;
      for (uint32_t s = 0; s < swath.section_count(); ++s) {
        editor.add_item(swath_number(static_cast<int>(s) + 1).c_str());
        if (static_cast<int>(s) == current_section) editor.select_last();
      }
      break;
    }
    case kRowOutputList: {
      editor.open(item, selection_mode::kGrid, title("Row's Clutch Output"), -1, -1);
      const int current_output =
          selected_ >= 0 && selected_ < swath.row_physical_output_size() ? swath.row_physical_output(selected_) : -1;
      for (int o = 0; o < kSwathOutputs; ++o) {
        editor.add_item(swath_number(o + 1).c_str());
        if (o == current_output) editor.select_last();
      }
      break;
    }
    default:
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  update_enter_label();
}

bool ConfigSwathControlScreen::refuses_hydraulic(EditResult* result) const {
  if (config().swath_control().control_style() != Swath::CONTROL_HYDRAULIC_DRIVE) return false;
  swath_refuse(result, kSwathHydraulicFixed);
  return true;
}

// Unlike refuses_hydraulic, this tells the operator through a popup and leaves the edit result
// alone. It relies on the flag from the last update.
bool ConfigSwathControlScreen::may_edit_sections() const {
  if (style_enabled_) return true;
  swath_popup(kSwathNeedsStyle);
  return false;
}

int ConfigSwathControlScreen::move_row(int line, bool add, EditResult* result) {
  if (refuses_hydraulic(result)) return 0;
  RowSwathSections map = row_map();
  const auto section = static_cast<int8_t>(first_line_ + line);
  const uint32_t rows = config().planter().num_rows();
  const bool moved =
      add ? add_row_to_section(map, rows, section) : remove_row_from_section(map, rows, section);
  if (!moved) {
    swath_refuse(result, add ? kSwathNoRowToAdd : kSwathNoRowToRemove);
    return 0;
  }
  send_row_map(map, result);
  return 0;
}

// Gives the map that the next edit must build on. An accepted map may not yet be in the
// configuration, so it takes precedence until it appears there; otherwise a second quick press on
// plus would start from the old map and lose the first. The lines on screen still show the
// configuration.
RowSwathSections ConfigSwathControlScreen::row_map() {
  drop_shown_row_map();
  return sent_row_map_.value_or(swath_row_map(config().swath_control()));
}

void ConfigSwathControlScreen::drop_shown_row_map() {
  // An empty optional never equals a map, so nothing happens when no edit is pending.
  if (sent_row_map_ == swath_row_map(config().swath_control())) sent_row_map_.reset();
}

void ConfigSwathControlScreen::send_row_map(const RowSwathSections& map, EditResult* result) {
  const ValidationResult verdict = veltrin::config::set_swath_control_row_swath_sections(setup_change_set(), map);
  // A refused map is not remembered, so the following edit does not build on rows that were never
  // accepted.
  if (verdict.ok) sent_row_map_ = map;
  swath_report(result, verdict);
}

// Handles a press on the page and returns the editor to open, or 0 for none. For the section
// count, the checks run from a missing style through a fixed count to the hydraulic drive, and the
// first that applies gives the message.
int ConfigSwathControlScreen::touch_button(int button_index, EditResult* result) {
  switch (button_index) {
    case kCountButton:
      if (!may_edit_sections()) return 0;
      if (!custom_sections_) {
        swath_popup(kSwathCountFixed);
        return 0;
      }
      return refuses_hydraulic(result) ? 0 : kSectionCountList;
    case kCalibrationButton:
      if (may_edit_sections()) show_window(kSwathCalibrationWindow, -1, -1, 1, -1);
      return 0;
    case kCoverageButton:
      if (may_edit_sections()) show_window(kSwathCoverageWindow, -1, -1, 1, -1);
      return 0;
    default:
      break;
  }
  if (button_index >= kFirstOutputButton && button_index < kFirstOutputButton + kSwathControlSectionRows) {
    selected_ = first_line_ + button_index - kFirstOutputButton;
    return kRowOutputList;
  }
  if (button_index < kFirstLineButton || button_index >= kFirstOutputButton) return 0;
  const int line = (button_index - kFirstLineButton) / 3;
  const int part = (button_index - kFirstLineButton) % 3;
  if (part == 0) return move_row(line, false, result);
  if (part == 1) return move_row(line, true, result);
  if (row_mode()) {
    selected_ = first_line_ + line;
    return kRowSectionList;
  }
  if (!custom_sections_) return 0;
  if (refuses_hydraulic(result)) return 0;
  selected_ = first_line_ + line;
  return kSectionRowsList;
}

int ConfigSwathControlScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                           EditResult* result) {
  // With no editor open the press belongs to a page button. A negative index means none was hit,
  // and the page stays as it is.
  if (item == 0) return button_index >= 0 ? touch_button(button_index, result) : item;
  if (row < 0) return item;
  SelectionWindow& editor = selection_window();
  switch (item) {
    case kSectionCountList: {
      // The item value is read rather than the row, because it holds the index into the choices.
      // With two counts offered, "Other" sits in the third row but still has the value 10.
      const int32_t choice = editor.item_value(row);
      if (choice == kSwathOtherCount) return kSectionCountEntry;
      if (choice < 0 || static_cast<std::size_t>(choice) >= kSwathCountChoices.size()) return item;
      const ValidationResult verdict = veltrin::config::set_swath_control_section_count(
          setup_change_set(), kSwathCountChoices[static_cast<std::size_t>(choice)]);
      swath_report(result, verdict);
      return verdict.ok ? 0 : item;
    }
    case kRowSectionList: {
      RowSwathSections map = row_map();
      if (selected_ < 0 || selected_ >= static_cast<int>(map.size())) return 0;
      // The editor adds the sections in order from 0, so the chosen row is the section number
      // itself. The same holds for the outputs below.
      map[static_cast<std::size_t>(selected_)] = static_cast<int8_t>(row);
      send_row_map(map, result);
      return result->ok ? 0 : item;
    }
    case kRowOutputList: {
      if (selected_ < 0 || selected_ >= static_cast<int>(RowSwathSections{}.size())) return 0;
      const ValidationResult verdict = veltrin::config::set_swath_control_row_physical_output(
          setup_change_set(), static_cast<uint8_t>(selected_), row);
      swath_report(result, verdict);
      return verdict.ok ? 0 : item;
    }
    default:
      return item;
  }
}

int ConfigSwathControlScreen::apply_value(int item, const char* text, int int_value, double, EditResult* result) {
  if (item == kSectionRowsList) {
    std::array<bool, RowSwathSections{}.size()> ticked{};
    selection_window().get_checks(ticked.data());
    RowSwathSections map = row_map();
    // The ticks cover all rows at once for the section picked in touch_button. They are applied to
    // a copy of the pending map, so a refusal changes nothing and keeps the editor open.
    apply_section_ticks(map, config().planter().num_rows(), static_cast<int8_t>(selected_), ticked);
    send_row_map(map, result);
    return result->ok ? 0 : item;
  }
  if (item == kSectionCountEntry) {
    // A negative or empty entry is no count; the limits word the refusal.
    if (text == nullptr || *text == '\0' || int_value < 0) int_value = -1;
    // An invalid entry is sent as the largest unsigned value rather than dropped, so the refusal
    // comes from the same check as for any other count and the number pad stays open.
    const ValidationResult verdict = veltrin::config::set_swath_control_section_count(
        setup_change_set(), int_value < 0 ? UINT32_MAX : static_cast<uint32_t>(int_value));
    swath_report(result, verdict);
    return verdict.ok ? 0 : item;
  }
  return item;
}

void ConfigSwathControlScreen::draw(cairo_t* cr) {
  // The background panel must be painted first, since the base class then draws on top of it.
  draw_button(cr, kConfigContent, kSwathBackground, 0);
  ConfigScreen::draw(cr);
}

}  // namespace Gui
