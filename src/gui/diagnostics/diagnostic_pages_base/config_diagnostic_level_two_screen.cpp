/*
 * Holds the state behind a level-two page: which locations are listed, which part of the list is
 * shown and what the title and side buttons say. show_screen subscribes the screen to the model;
 * update stores the data and hands the diagnostic result to use_diagnostic_result, which rebuilds
 * the list, relabels the buttons and queues a redraw. Displayable indices are positions in that
 * list, so they hold only until the next rebuild, and the lookups turn them into locations through
 * _location_of. Paging moves first_shown_ over the list by the shown_count_ of the current page.
 */
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>

#include "PlanterConfig.pb.h"
#include "debuglog/debug_log.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"
#include "gui/window/window_manager.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Gui {

namespace {

constexpr int kPageTextColour = 1;
constexpr int kPageDimmedColour = 4;
constexpr uint32_t kLevelTwoWord0Mask = kHalfSecondBit | kFastBlinkBit;
constexpr uint32_t kLevelTwoWord3Mask = 0x200;

bool level_two_traced() { return opt::d_config_diagnostic_info != 0; }

// DISABLED counts as good, so a system that is merely switched off at a location is not listed as
// an error.
bool good_state(DiagState state) { return state == DiagState::READY || state == DiagState::DISABLED; }

}  // namespace

ConfigDiagnosticLevelTwoScreen::ConfigDiagnosticLevelTwoScreen(int32_t window_id)
    : ConfigScreen(window_id), diag_info_(std::make_unique<ConfigDiagnosticInfo>()) {
  // The index tables start at -1 because 0 is a valid location, line and box index.
  line_location_.fill(-1);
  line_sub_line_.fill(-1);
  label_displayables_.fill(-1);
  title_ids_.fill(-1);
  bottom_box_indices_.fill(-1);
  column_states_.fill(DiagState::READY);
  extra_column_states_.fill(DiagState::READY);
  // A layout from default input gives browse_up a page_lines to work with even before a page has
  // been laid out.
  layout_ = compute_level_two_layout(LevelTwoLayoutInput{});
}

ConfigDiagnosticLevelTwoScreen::~ConfigDiagnosticLevelTwoScreen() {
  // The model was given a bare pointer to this screen, so it has to drop it before the object goes
  // away.
  if (GuiData model = gui_data()) model->unregister_subscriber(this);
}

void ConfigDiagnosticLevelTwoScreen::show_screen(GuiData data, GtkWidget* widget) {
  if (level_two_traced()) debug_printf(DLOG_TS "ConfigDiagnosticLevelTwoScreen show\n", get_current_time_us());
  show_with_params(data, widget);
  _update_header_text();
  if (data) data->register_subscriber(this, window_id(), kLevelTwoWord0Mask, 0, 0, kLevelTwoWord3Mask);
}

void ConfigDiagnosticLevelTwoScreen::update(GuiData data, int first) {
  if (level_two_traced()) {
    debug_printf(DLOG_TS "ConfigDiagnosticLevelTwoScreen update_screen force_update=%d\n", get_current_time_us(),
                 first);
  }
  gui_data_ = data;
  // live_ points into data, so the two are replaced together; null data clears live_, which other
  // methods test before reading.
  live_ = data ? &data->live() : nullptr;
  units_ = data && data->display_config().display_units == 1 ? 1 : 0;
  log_marker_ = data ? data->syslog_count() : 0;
  // The table setting is looked at in the first update only, so later updates leave mode_ as it
  // is.
  if (first_update_done_ == 0) {
    first_update_done_ = 1;
    if (data && data->display_config().default_config_diag_tables != 0) mode_ = kLevelTwoTableMode;
  }
  // Null data gives a null result, which empties the displayable list.
  use_diagnostic_result(data ? &diag_info_->update_diagnostic_info(data) : nullptr);
}

void ConfigDiagnosticLevelTwoScreen::collect_shown_texts(std::vector<std::string>* texts) {
  ConfigScreen::collect_shown_texts(texts);
  if (live() == nullptr) return;
  // Each cell starts from an empty text: value texts may append.
  for (int d = first_shown_; d < first_shown_ + shown_count_ && d < displayable_count_; ++d) {
    for (int s = 0; s < get_sub_line_count(); ++s) {
      for (int c = 0; c < get_column_count(); ++c) {
        std::string text;
        if (get_value_text(d, s, c, &text, nullptr)) texts->push_back(text);
      }
    }
  }
  for (int i = 0; i < get_bottom_value_count(); ++i) {
    std::string text;
    DiagState state = DiagState::NONE;
    if (get_bottom_value_text(get_bottom_value_id(i), text, state)) texts->push_back(text);
  }
}

void ConfigDiagnosticLevelTwoScreen::use_diagnostic_result(const ConfigDiagnosticInfo* result) {
  diag_ = result;
  // The list comes first: update_enter_label compares the page with displayable_count_ to decide
  // on the paging buttons.
  _build_displayable_list();
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigDiagnosticLevelTwoScreen::_update_header_text() {
  if (level_two_traced()) {
    debug_printf(DLOG_TS "ConfigDiagnosticLevelTwoScreen _update_header_text\n", get_current_time_us());
  }
  GString* name = g_string_new("");
  // Without GUI data the default configuration stands in, so a title can still be built.
  const veltrin::config::PlanterConfig& config =
      gui_data_ ? gui_data_->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  get_system_type_name(name, get_system_type(), SystemNameForm{},
                       SystemNameInputs{config, live_ != nullptr ? &live_->system_info : nullptr});
  // Copied before g_string_free, which with TRUE releases the character buffer as well.
  std::string title = name->str;
  g_string_free(name, TRUE);
  title += TextSpec{0, " Level 2 Diagnostic", nullptr}.translated();
  title += ' ';
  title += mode_ == kLevelTwoDiagramMode ? TextSpec{0, "Diagram", nullptr}.translated()
           : mode_ == kLevelTwoTableMode ? TextSpec{0, "Table", nullptr}.translated()
                                         : "?";
  title_text_ = title;
  set_title(TextArg(title_text_.c_str()));
}

// Gives 0 without GUI data, which is why _is_valid_row tests gui_data_ before comparing; otherwise
// it would refuse every row then.
int ConfigDiagnosticLevelTwoScreen::planter_rows() const {
  return gui_data_ ? static_cast<int>(gui_data_->config().config.config().planter().num_rows()) : 0;
}

bool ConfigDiagnosticLevelTwoScreen::row_inactive(int row) const {
  if (!gui_data_ || row < 0 || row >= kLevelTwoRows || row >= planter_rows()) return false;
  const auto& planter = gui_data_->config().config.config().planter();
  // A row that row_active does not list counts as active here: with 8 rows and 6 entries, row 7 is
  // not inactive.
  return row < planter.row_active_size() && !planter.row_active(row);
}

// Walks the locations in order, keeps those the filters let through and counts good and bad ones
// on the way. The counts cover active rows and places that are no row, listed or not, because they
// decide whether the error filter has anything to separate.
void ConfigDiagnosticLevelTwoScreen::_build_displayable_list() {
  displayable_count_ = 0;
  const int type = get_system_type();
  int good = 0;
  int bad = 0;
  if (diag_ != nullptr && type >= 0 && type < kDiagLocationSystemTypes) {
    const auto& states = diag_->system_location_states[static_cast<std::size_t>(type)];
    const auto& seed_states = diag_->system_location_states[diag_type_index(DiagSystemType::SEED_DATA)];
    // loc_fill is clamped to the array size, as it bounds the reads below and the writes to
    // displayable_.
    const int locations = std::clamp(diag_->loc_fill, 0, kLevelTwoLocations);
    for (int location = 0; location < locations; ++location) {
      const DiagState state = states[static_cast<std::size_t>(location)];
      if (state == DiagState::NONE) continue;
      const int row = diag_->location_rows[static_cast<std::size_t>(location)];
      const bool is_row = row >= 0 && row < kLevelTwoRows;
      if (!is_row && rows_only()) continue;
      bool is_good = good_state(state);
      if (type == diag_type_index(DiagSystemType::SRM) && is_row) {
        // A row's module is good only when the seed data at the same location is good too. A READY
        // module with MISSING seed data counts as bad and stays listed under the error filter.
        is_good = is_good && good_state(seed_states[static_cast<std::size_t>(location)]);
      }
      bool listed = true;
      // An inactive row adds to neither count, so a fault on it cannot make the list mixed. It is
      // hidden only when it is good and the filter is on.
      if (row_inactive(row)) {
        listed = !(is_good && errors_only_ != 0);
      } else if (!is_good) {
        ++bad;
      } else {
        ++good;
        listed = errors_only_ == 0;
      }
      if (listed) displayable_[static_cast<std::size_t>(displayable_count_++)] = location;
    }
  }
  // With 5 good locations and 1 bad, mixed_ is 1 and the filter may leave just the bad one. Once
  // that one recovers, bad is 0, mixed_ drops to 0 and all 6 are listed again.
  mixed_ = bad > 0 && good > 0 ? 1 : 0;
  if (mixed_ == 0 && errors_only_ != 0) {
    // The filter needs both kinds: off, and the whole list again.
    errors_only_ = 0;
    // Recurses once at most, since errors_only_ is now 0 and the condition above cannot hold
    // again.
    _build_displayable_list();
  }
}

void ConfigDiagnosticLevelTwoScreen::update_enter_label() {
  set_enter_button(1, 0, TextArg(" "));
  update_enter_button();
  const bool rows_below = first_shown_ + shown_count_ < displayable_count_;
  // Paging is offered only while no editor is open, which active_item 0 stands for.
  const bool pageable = (first_shown_ > 0 || rows_below) && selection_window().active_item() == 0;
  if (pageable) {
    set_up_button(TextSpec{0, "Page\nUp", nullptr}, first_shown_ >= 1 ? kPageTextColour : kPageDimmedColour, 0);
    set_down_button(TextSpec{0, "Page\nDown", nullptr}, rows_below ? kPageTextColour : kPageDimmedColour, 0);
  } else {
    set_up_button(TextArg(" "), kPageTextColour, 0);
    set_down_button(TextArg(" "), kPageTextColour, 0);
  }
}

void ConfigDiagnosticLevelTwoScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

int ConfigDiagnosticLevelTwoScreen::apply_value(int item, const char*, int, double, EditResult*) {
  if (level_two_traced()) {
    debug_printf(DLOG_TS "ConfigDiagnosticLevelTwoScreen _process_enter_button_selection\n", get_current_time_us());
  }
  return item;
}

void ConfigDiagnosticLevelTwoScreen::browse_down() {
  if (level_two_traced()) {
    debug_printf(DLOG_TS "ConfigDiagnosticLevelTwoScreen _process_down_arrow_button_clicked\n", get_current_time_us());
  }
  if (first_shown_ + shown_count_ >= displayable_count_) return;
  // Remembered for browse_up, because the page reached may show fewer lines than the one left.
  last_page_step_ = shown_count_;
  first_shown_ += shown_count_;
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  update_enter_label();
}

void ConfigDiagnosticLevelTwoScreen::browse_up() {
  if (level_two_traced()) {
    debug_printf(DLOG_TS "ConfigDiagnosticLevelTwoScreen _process_up_arrow_button_clicked\n", get_current_time_us());
  }
  if (first_shown_ < 1) return;
  const int step = last_page_step_ >= 1 ? last_page_step_ : std::max(1, layout_.page_lines - 2);
  first_shown_ -= step;
  if (first_shown_ <= 1) first_shown_ = 0;
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  update_enter_label();
}

// Moves nothing; the window frame pages through scroll_up and scroll_down, which call browse_up
// and browse_down.
int ConfigDiagnosticLevelTwoScreen::scroll(int, int) { return 0; }

void ConfigDiagnosticLevelTwoScreen::home() {
  // Runs before the window changes, while this screen is still the current one.
  on_leave();
  select_item(0, -1, 0);
  show_window(kDashboardWindow, 0, 0, 1, -1);
}

void ConfigDiagnosticLevelTwoScreen::back() {
  if (selection_window().active_item() != 0) {
    // Only the editor closes and the screen stays, so on_leave is not called.
    select_item(0, -1, 0);
    return;
  }
  on_leave();
  show_previous_window(1);
}

void ConfigDiagnosticLevelTwoScreen::_reset_modules() {
  reset_diagnostic_modules(live_ != nullptr ? &live_->system_info : nullptr);
}

int ConfigDiagnosticLevelTwoScreen::displayable_location(int displayable) const { return _location_of(displayable); }

// The common gate of the lookups. A result of 0 or more also means diag_ is set, so _row_of,
// _module_of and _location_state read its tables without a null test of their own.
int ConfigDiagnosticLevelTwoScreen::_location_of(int displayable) const {
  if (diag_ == nullptr || displayable < 0 || displayable >= displayable_count_ || displayable >= kLevelTwoLocations) {
    return -1;
  }
  const int location = displayable_[static_cast<std::size_t>(displayable)];
  return _is_valid_location(location) ? location : -1;
}

int ConfigDiagnosticLevelTwoScreen::_row_of(int displayable) const {
  const int location = _location_of(displayable);
  return location < 0 ? -1 : diag_->location_rows[static_cast<std::size_t>(location)];
}

int ConfigDiagnosticLevelTwoScreen::_module_of(int displayable) const {
  const int location = _location_of(displayable);
  return location < 0 ? -1 : diag_->location_modules[static_cast<std::size_t>(location)];
}

DiagState ConfigDiagnosticLevelTwoScreen::_location_state(int displayable) const {
  const int location = _location_of(displayable);
  const int type = get_system_type();
  if (location < 0 || type < 0 || type >= kDiagLocationSystemTypes) return DiagState::PROBLEM;
  const DiagState state =
      diag_->system_location_states[static_cast<std::size_t>(type)][static_cast<std::size_t>(location)];
  // The list leaves out NONE when it is built, so NONE here means the state has changed since; the
  // line then reads as MISSING until the next rebuild.
  return state == DiagState::NONE ? DiagState::MISSING : state;
}

DiagState ConfigDiagnosticLevelTwoScreen::_location_state_on_page(int offset) const {
  return _location_state(first_shown_ + offset);
}

bool ConfigDiagnosticLevelTwoScreen::_is_valid_location(int location) const {
  if (location < 0 || location >= kLevelTwoLocations) return false;
  return diag_ == nullptr || location < diag_->loc_fill;
}

bool ConfigDiagnosticLevelTwoScreen::_is_valid_row(int row) const {
  if (row < 0 || row >= kLevelTwoRows) return false;
  return opt::diag_forced_systems != 0 || !gui_data_ || row < planter_rows();
}

// The defaults that return false leave their output arguments untouched, so a caller must go by
// the return value and not by the text or state.
bool ConfigDiagnosticLevelTwoScreen::get_value_colors(int, int, int, RgbColor*, RgbColor*) { return false; }
bool ConfigDiagnosticLevelTwoScreen::get_bottom_value_text(int, std::string&, DiagState&) { return false; }
bool ConfigDiagnosticLevelTwoScreen::get_combined_value_text(int, int, int, std::string&) { return false; }
bool ConfigDiagnosticLevelTwoScreen::get_extra_row_header(int, std::string&) { return false; }
bool ConfigDiagnosticLevelTwoScreen::get_extra_value_text(int, int, std::string&, DiagState&) { return false; }
bool ConfigDiagnosticLevelTwoScreen::get_extra_column_header(int, std::string&) { return false; }
DiagState ConfigDiagnosticLevelTwoScreen::get_extra_row_state(int) { return DiagState::NONE; }
int ConfigDiagnosticLevelTwoScreen::get_column_sub_lines(int) { return 1; }
bool ConfigDiagnosticLevelTwoScreen::process_bottom_value_press(int, int&) { return false; }

}  // namespace Gui
