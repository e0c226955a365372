/*
 * Shows a four by four grid of setup buttons and edits four insecticide values of the planter
 * configuration through the selection window. An opened item seeds its editor from the current
 * configuration. The answer comes back through apply_value, which writes it as one change set and
 * lets edit_outcome turn the verdict into the next item. The screen keeps no copy of the values.
 * Its own state is the unlock flag, which update turns into the look and validity of three
 * otherwise hidden buttons.
 */
#include "gui/row_drives/config_krotor_insecticide_advanced_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/insecticide/insecticide_edits.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Advanced = ConfigKRotorInsecticideAdvancedScreen;

constexpr uint32_t kAdvancedMask = 0x1400;
constexpr int kAdvancedBackground = 10;
constexpr int kAdvancedStyle = 10;
// Bounds both the rows listed in the editor and the tick array of apply_value, so the two must
// keep sharing it.
constexpr int kAdvancedRowLimit = 54;
constexpr int32_t kAdvancedX[] = {1, 136, 271, 406};
constexpr int32_t kAdvancedY[] = {51, 158, 265, 372};
constexpr const char* kAdvancedBlank = " ";

// The index runs along the rows of the grid: button 13 is column 1, row 3, which gives x 136 - 1 =
// 135 and y 372 - 51 = 321. Buttons without a function keep an empty label and item -1.
SettingButtonDescriptor advanced_button(int32_t index) {
  const char* label = "";
  int32_t item = -1;
  if (index == 0) {
    label = "kRotor\nInsecticide\nSeed Corn\nSetup";
    item = Advanced::kNonSeedingRows;
  } else if (index >= Advanced::kFirstHiddenButton && index < Advanced::kFirstHiddenButton + 3) {
    static const char* const kHidden[] = {"Calibration\nVolume", "Start Delay", "Stop Delay"};
    label = kHidden[index - Advanced::kFirstHiddenButton];
    // Relies on items 2 to 4 having the order of buttons 12 to 14: button 13 gives 2 + 13 - 12 =
    // 3, the start delay.
    item = Advanced::kCalVolume + index - Advanced::kFirstHiddenButton;
  }
  // Screen coordinates less the content origin.
  return {index,
          kAdvancedStyle,
          Rect{kAdvancedX[index % 4] - 1, kAdvancedY[index / 4] - 51, 133, 106},
          TextSpec{0, label, nullptr},
          TextArg(),
          kLabelOnlyLayout,
          {},
          -1,
          item,
          -1,
          nullptr,
          0};
}

std::array<SettingButtonDescriptor, Advanced::kButtons> advanced_buttons() {
  std::array<SettingButtonDescriptor, Advanced::kButtons> rows{};
  for (int i = 0; i < Advanced::kButtons; ++i) rows[static_cast<std::size_t>(i)] = advanced_button(i);
  return rows;
}

const std::array<SettingButtonDescriptor, Advanced::kButtons> kAdvancedButtons = advanced_buttons();

}  // namespace

ConfigKRotorInsecticideAdvancedScreen::ConfigKRotorInsecticideAdvancedScreen(int32_t window_id)
    : ConfigScreen(window_id) {
  set_setting_buttons(kAdvancedButtons.data(), buttons_.data(), kButtons);
}

// Undoes the registration made in show_screen, which handed out a pointer to this screen.
ConfigKRotorInsecticideAdvancedScreen::~ConfigKRotorInsecticideAdvancedScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Without data the default instance stands in, so callers read field defaults and need no null
// test.
const PlanterConfig& Advanced::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

void Advanced::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "kRotor Insecticide Advanced Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kAdvancedMask, 0, 0, 0);
  update(data, 1);
}

// Validity, label and style change together, so a locked button neither shows its text nor counts
// as valid. Only a call with first equal to 1 queues a redraw.
void Advanced::update(GuiData, int first) {
  for (int i = kFirstHiddenButton; i < kFirstHiddenButton + 3; ++i) {
    SettingButton& b = buttons_[static_cast<std::size_t>(i)];
    b.set_validity(unlocked_);
    b.label_box().set_hidden(!unlocked_);
    b.set_style(drawing_area(), unlocked_ ? kAdvancedStyle : kHiddenButtonStyle, 0);
  }
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Down keeps a blank label even though browse_down counts its releases, so nothing on the button
// hints at the unlock.
void Advanced::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextArg(kAdvancedBlank), 0, 0);
  set_down_button(TextArg(kAdvancedBlank), 0, 0);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void Advanced::browse_enter() { show_previous_window(1); }

// Releases below the threshold change nothing. Once set, the flag stays set for the life of the
// screen object, and later releases return at once.
void Advanced::browse_down() {
  if (unlocked_ || down_release_count() < kServiceChainDownReleases) return;
  unlocked_ = true;
  update(data(), 1);
}

int Advanced::scroll(int, int) { return 0; }

// With an editor open, Back selects item 0, for which open_editor closes the window; otherwise it
// leaves the screen.
void Advanced::back() {
  if (selection_window().is_open()) {
    select_item(0, -1, 0);
  } else {
    show_previous_window(1);
  }
}

void Advanced::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  const auto& insecticide = config().insecticide();
  // The pad is opened first and then given the current value as its text.
  const auto number = [&](const char* title, const char* format, double value) {
    editor.open(item, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
    editor.set_edit_text(10, format_with_number(TextArg(format), value).c_str());
  };
  switch (item) {
    case kNonSeedingRows: {
      editor.open(item, selection_mode::kGridTinyMultiple,
                  TextSpec{0, "Select the non-seeding rows to dispense insecticide", nullptr}.translated(), -1, -1);
      // A planter of 16 rows lists 16 items; one of 60 rows would list 54.
      const int rows = std::min(static_cast<int>(config().planter().num_rows()), kAdvancedRowLimit);
      const auto& enabled = insecticide.non_seeding_row_enabled();
      for (int r = 0; r < rows; ++r) {
        editor.add_item(r, std::to_string(r + 1).c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                        nullptr, 0);
        // The flag list may be shorter than the planter: with 12 flags and 16 rows, the last four
        // rows start unticked.
        editor.set_check_mark(r, r < enabled.size() && enabled.Get(r) ? 1 : 0);
      }
      break;
    }
    case kCalVolume:
      // The format sets the precision of the starting text: a volume of 12.6 appears as 13, a
      // start delay of 0.25 as 0.250.
      number("Insecticide Calibration Volume (mL)", "%.0f", insecticide.cal_volume());
      break;
    case kStartDelay:
      number("Insecticide Start Delay (seconds)", "%.3f", insecticide.product_start_delay());
      break;
    case kStopDelay:
      number("Insecticide Stop Delay (seconds)", "%.4f", insecticide.product_stop_delay());
      break;
    default:
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update(data(), 1);
}

// Touches in an editor only tick rows; the buttons open their items.
int Advanced::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) { return item; }

// The number pads use the double value and the row editor reads its ticks from the window; the
// text and integer arguments are ignored.
int Advanced::apply_value(int item, const char*, int, double double_value, EditResult* result) {
  const ChangeSet<CTPlanterConfig> handle;
  // The handler is attached before a setter receives the handle, so it is in place for the commit.
  handle.on_commit(show_refused_commit());
  ValidationResult verdict;
  switch (item) {
    case kNonSeedingRows: {
      // Starts all false, so an entry that get_checks leaves alone is written as 0. The setter
      // gets all 54 flags, whatever the planter's row count.
      bool ticks[kAdvancedRowLimit] = {};
      selection_window().get_checks(ticks);
      veltrin::config::InsecticideRowFlags flags{};
      for (int r = 0; r < kAdvancedRowLimit; ++r) flags[static_cast<std::size_t>(r)] = ticks[r] ? 1 : 0;
      verdict = veltrin::config::set_insecticide_non_seeding_rows_enabled(handle, flags);
      break;
    }
    case kCalVolume:
      verdict = veltrin::config::set_insecticide_cal_volume(handle, double_value);
      break;
    case kStartDelay:
      verdict = veltrin::config::set_insecticide_product_start_delay(handle, double_value);
      break;
    case kStopDelay:
      verdict = veltrin::config::set_insecticide_product_stop_delay(handle, double_value);
      break;
    default:
      // An unknown item writes nothing and leaves result untouched.
      return item;
  }
  return edit_outcome(verdict, item, result);
}

// The background goes first and the frame last. The editor replaces the buttons while it is open.
void Advanced::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kAdvancedBackground, 0);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  draw_frame(cr);
}

}  // namespace Gui
