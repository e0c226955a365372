/*
 * Sets the time zone, clock time, date and planting season start month through chains of lists and
 * number pads. open_editor fills the editor for an item; apply_choice or apply_value checks the
 * answer and returns the item to go on to, 0 when the chain is done. Clock entries gather in
 * edit_time_, a copy of the shown_time_ last taken by update, until a chain's last step calls
 * apply_edit_time. The picked region and country are kept for the next list and the final zone
 * change. back walks the chains in reverse by item number.
 */
#include "gui/planter_setup/systems/config_date_time_screen.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/modules/vellox_advanced_edits.h"
#include "config_manager/time_zone_settings.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/comm_in_packets.h"
#include "platform/clock.h"
#include "platform/local_time.h"
#include "syslog/system_time.h"
#include "thread_comm/queue_packet.h"

namespace Gui {

namespace {

constexpr uint32_t kDateTimeChangeMask = 0x0C10;
constexpr int32_t kDateTimeButtonStyle = 10;
constexpr int kDateTimeTestStandMode = 4;
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2099;
constexpr int kMonths = 12;
constexpr int kTmFirstYear = 1900;
constexpr Rect kDateTimeBrowseArea{1, 97, 538, 382};
constexpr std::array<const char*, kMonths> kMonthNames{"January",   "February", "March",    "April",
                                                       "May",       "June",     "July",     "August",
                                                       "September", "October",  "November", "December"};

// The index also places the button: columns are 135 pixels apart and 133 wide, so index 3 starts
// at x 405 and ends at 538, with a gap of 2 between neighbours.
SettingButtonDescriptor date_time_button(int32_t index, const char* label, int32_t item) {
  return {index,
          kDateTimeButtonStyle,
          {index * 135, 46, 133, 94},
          TextSpec{0, label, nullptr},
          TextArg(),
          1,
          {},
          -1,
          item,
          -1,
          nullptr,
          0};
}

// Takes a month counted from 1 and gives its translated name, or an empty string outside 1 to 12,
// which update turns into a blank value.
std::string month_name(int month) {
  return month >= 1 && month <= kMonths
             ? std::string(TextSpec{0, kMonthNames[static_cast<std::size_t>(month - 1)], nullptr}.translated())
             : std::string();
}

std::tm local_now() {
  const auto now = static_cast<std::time_t>(get_current_time_us() / kMicrosecondsPerSecond);
  std::tm local{};
  local_time(now, &local);
  return local;
}

// The string is built from the length strftime returns, so a result that does not fit (length 0)
// gives an empty string and the buffer is not read.
std::string clock_text(const std::tm& time) {
  char text[64];
  const std::size_t size = std::strftime(text, sizeof text, "%H:%M:%S", &time);
  return std::string(text, size);
}

std::string date_text(const std::tm& time) {
  char text[64];
  const std::size_t size = std::strftime(text, sizeof text, "%b %d %Y", &time);
  return std::string(text, size);
}

// Marks the answer as refused with a translated message. Callers then return the current item so
// that the same editor stays up for another try.
void refuse(EditResult* result, const char* message) {
  result->ok = false;
  result->message = TextSpec{0, message, nullptr}.translated();
}

}  // namespace

int days_in_month(int year, int month) {
  static constexpr std::array<int, kMonths> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // This has to come before the table lookup, which uses month - 1 as its index.
  if (month < 1 || month > kMonths) return 0;
  // The Gregorian rule: 2024 and 2000 are leap years, 2100 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// The note's lines: its paragraph wrapped in the box, which ends at the
// content's bottom edge and is tall enough for them at the smallest font.
constexpr int kNoteLines = 9;
constexpr int kNoteY = 270;
constexpr int kNoteHeight = 158;

// A month out of range needs no check of its own: it has 0 days, so no day can pass.
bool date_is_valid(int year, int month, int day) { return day >= 1 && day <= days_in_month(year, month); }

ConfigDateTimeScreen::ConfigDateTimeScreen(int32_t window_id)
    : ConfigScreen(window_id),
      note_row_{{{0,
                  TextSpec{0,
                           "Note:\nMost growers should use January for the season start setting. Only change this "
                           "setting if you will be harvesting the crop in a different calendar year than when you "
                           "planted it. For example, choose July if you plant in the Fall and harvest the following "
                           "Spring.",
                           nullptr},
                  {270, kNoteY, 260, kNoteHeight},
                  kAlignLeft,
                  18,
                  12,
                  0,
                  0,
                  kBlack,
                  kWhite,
                  {}}}} {
  const std::array<SettingButtonDescriptor, kButtons> rows{{
      date_time_button(0, "Time Zone", kRegionList),
      date_time_button(1, "Time", kHourPad),
      date_time_button(2, "Date", kYearPad),
      date_time_button(3, "Season Start", kSeasonList),
  }};
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
  set_text_boxes(note_row_.data(), note_.data(), 1);
  note_[0].set_wrap_lines(kNoteLines, WrapMode::kRunning);
}

// show_screen hands this pointer to the GUI data as a subscriber, so it must be withdrawn before
// the object goes away.
ConfigDateTimeScreen::~ConfigDateTimeScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigDateTimeScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_tab_bar(1, 1);
  set_title(TextSpec{0, "Date/Time Setup", nullptr});
  note_[0].set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kDateTimeChangeMask, 0, 0, 0);
}

// Takes a fresh reading of the clock into shown_time_, which is also the starting point of the
// hour and year pads. Without data the last known system mode is kept and the season shows blank.
void ConfigDateTimeScreen::update(GuiData data, int first) {
  shown_time_ = local_now();
  if (data) system_mode_ = data->live().system_info.system_mode;
  GtkWidget* widget = drawing_area();
  const std::optional<std::string> zone = ThreadComm::current_time_zone_city();
  button(kTimeZoneButton).value_box().set_text(widget, TextArg(zone ? zone->c_str() : " "));
  const std::string time = clock_text(shown_time_);
  button(kTimeButton).value_box().set_text(widget, TextArg(time.c_str()));
  const std::string date = date_text(shown_time_);
  button(kDateButton).value_box().set_text(widget, TextArg(date.c_str()));
  // Month 0 stands for no month here: month_name gives an empty string for it and the button shows
  // a space.
  const uint32_t month = data ? data->config().config.config().advanced().planting_season_start_month() : 0;
  const std::string season = month_name(static_cast<int>(month));
  button(kSeasonButton).value_box().set_text(widget, TextArg(season.empty() ? " " : season.c_str()));
  if (first == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigDateTimeScreen::draw(cairo_t* cr) {
  // While an editor is open it takes the place of the buttons, note and tab bar. The frame is
  // drawn again after it, over anything the editor painted there.
  if (selection_window().is_open()) {
    draw_frame(cr);
    draw_button(cr, kConfigContent, kDateTimeButtonStyle, 0);
    if (selection_window().draw(cr)) update_enter_label();
    draw_frame(cr);
    return;
  }
  draw_button(cr, kDateTimeBrowseArea, kDateTimeButtonStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_tab_bar(cr);
  draw_frame(cr);
}

// With no editor open there is nothing to move through, so the up and down buttons lose their
// labels.
void ConfigDateTimeScreen::update_enter_label() {
  update_nav_buttons();
  if (!selection_window().is_open()) {
    set_up_button(TextArg(" "), 0, 0);
    set_down_button(TextArg(" "), 0, 0);
  }
}

// Opens the editor, fills it and then selects the current row. The order matters, because the
// selection is checked against row_count. A selected value of -1, or one past the end, leaves no
// row selected.
void ConfigDateTimeScreen::open_list(int item, int mode, const char* title, const std::vector<std::string>& rows,
                                     int selected) {
  SelectionWindow& editor = selection_window();
  editor.open(item, mode, TextSpec{0, title, nullptr}.translated(), -1, -1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    editor.add_item(static_cast<int32_t>(i), rows[i].c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                    nullptr, 0);
  }
  if (selected >= 0 && selected < editor.row_count()) editor.select_row(selected);
}

void ConfigDateTimeScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  std::vector<std::string> rows;
  char text[16];
  switch (item) {
    case kRegionList: {
      const int current = ThreadComm::list_time_zone_regions(&rows);
      open_list(item, selection_mode::kList, "Time Zone Region", rows, current);
      break;
    }
    case kCountryList: {
      const int current = ThreadComm::list_time_zone_countries(&rows, chosen_region_.c_str());
      open_list(item, selection_mode::kList, "Time Zone Country", rows, current);
      break;
    }
    case kZoneList: {
      const int current = ThreadComm::list_time_zone_cities(&rows, chosen_region_.c_str(), chosen_country_.c_str());
      open_list(item, selection_mode::kList, "Time Zone", rows, current);
      break;
    }
    case kHourPad:
      // Starts a new edit from the time on show. The minute pad must not do this, or it would lose
      // the hour just entered.
      edit_time_ = shown_time_;
      editor.open(item, selection_mode::kNumberPad, TextSpec{0, "Hour (1-24)", nullptr}.translated(), -1, -1);
      // The pad counts hours from 1 while tm_hour counts from 0: midnight shows as 1 and 11 PM as
      // 24.
      std::snprintf(text, sizeof text, "%d", edit_time_.tm_hour + 1);
      editor.set_edit_text(2, text);
      break;
    case kMinutePad:
      editor.open(item, selection_mode::kNumberPad, TextSpec{0, "Minute (0-59)", nullptr}.translated(), -1, -1);
      std::snprintf(text, sizeof text, "%d", edit_time_.tm_min);
      editor.set_edit_text(2, text);
      break;
    case kYearPad:
      edit_time_ = shown_time_;
      editor.open(item, selection_mode::kNumberPad, TextSpec{0, "Year (4-digit)", nullptr}.translated(), -1, -1);
      // tm_year counts from 1900, so 124 shows as 2024.
      std::snprintf(text, sizeof text, "%d", edit_time_.tm_year + kTmFirstYear);
      editor.set_edit_text(4, text);
      break;
    case kMonthList:
      for (int m = 1; m <= kMonths; ++m) rows.push_back(month_name(m));
      // tm_mon counts from 0 and so is already the row number.
      open_list(item, selection_mode::kGrid, "Month", rows, edit_time_.tm_mon);
      break;
    case kDayList: {
      const int year = edit_time_.tm_year + kTmFirstYear;
      // Year and month were stored by the two steps before, so the list has just the days that
      // exist: 29 for February 2024, 28 for February 2023.
      const int days = days_in_month(year, edit_time_.tm_mon + 1);
      for (int d = 1; d <= days; ++d) {
        std::snprintf(text, sizeof text, "%d", d);
        rows.emplace_back(text);
      }
      // The day may be left from a longer month. Day 31 asks for row 30, which a 29-row February
      // lacks, and open_list then selects nothing.
      open_list(item, selection_mode::kGridSmall, "Day of Month", rows, edit_time_.tm_mday - 1);
      break;
    }
    case kSeasonList: {
      for (int m = 1; m <= kMonths; ++m) rows.push_back(month_name(m));
      const uint32_t month = data() ? data()->config().config.config().advanced().planting_season_start_month() : 0;
      // Month 1 is row 0. An unset month of 0 becomes -1 and selects nothing.
      open_list(item, selection_mode::kGrid, "Planting Season Start Month", rows, static_cast<int>(month) - 1);
      break;
    }
    // Item 0, which back selects to leave an editor, ends here and closes the window.
    default:
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  update_enter_label();
}

// Works on a copy, so edit_time_ keeps its fields as entered.
void ConfigDateTimeScreen::apply_edit_time(bool gps_date) {
  std::tm local = edit_time_;
  // A negative tm_isdst means that daylight saving is not known. The flag copied with the old time
  // could be wrong for a new date in another part of the year.
  local.tm_isdst = -1;
  const std::time_t seconds = local_time_value(local);
  // A time that cannot be converted leaves the clock and the GPS date as they were.
  if (seconds == static_cast<std::time_t>(-1)) return;
  set_wall_clock_us(static_cast<int64_t>(seconds) * kMicrosecondsPerSecond);
  system_time_changed(system_mode_ == kDateTimeTestStandMode, SystemTimeChange{static_cast<int64_t>(seconds)});
  if (!gps_date) return;
  std::tm utc{};
  // The GPS date is the UTC one and may differ from the date entered: 31 December 20:00 in a zone
  // six hours behind UTC is sent as 1 January.
  gmtime_r(&seconds, &utc);
  ThreadComm::post_comm_in(
      new ThreadComm::comm_in_set_gps_date(utc.tm_year + kTmFirstYear, utc.tm_mon + 1, utc.tm_mday));
}

// Handles a picked list row for both apply_choice and apply_value. It returns the next item, 0
// when finished, or the same item to stay on the list.
int ConfigDateTimeScreen::choose(int item, int row, const std::string& text, EditResult* result) {
  switch (item) {
    case kRegionList:
      chosen_region_ = text;
      return kCountryList;
    case kCountryList:
      chosen_country_ = text;
      return kZoneList;
    case kZoneList:
      if (ThreadComm::set_time_zone(chosen_region_.c_str(), chosen_country_.c_str(), text.c_str())) return 0;
      refuse(result, "Error setting the time zone.");
      return item;
    case kMonthList:
      if (row < 0 || row >= kMonths) return item;
      edit_time_.tm_mon = row;
      return kDayList;
    case kDayList: {
      // Row 0 is day 1. The date is checked against the year and month stored by the earlier
      // steps.
      const int day = row + 1;
      if (!date_is_valid(edit_time_.tm_year + kTmFirstYear, edit_time_.tm_mon + 1, day)) {
        refuse(result, "Please select a valid day of the month.");
        return item;
      }
      edit_time_.tm_mday = day;
      // The clock ran on while the date was being picked, so the time of day is read again;
      // otherwise setting the date would turn the clock back to when the year pad opened.
      const std::tm now = local_now();
      edit_time_.tm_hour = now.tm_hour;
      edit_time_.tm_min = now.tm_min;
      edit_time_.tm_sec = now.tm_sec;
      apply_edit_time(true);
      return 0;
    }
    case kSeasonList: {
      // Rows count from 0 and the setting from 1, so July, row 6, is stored as 7. The change goes
      // into the setup change set and may be refused there.
      const veltrin::config::ValidationResult verdict =
          veltrin::config::set_advanced_planting_season_start_month(setup_change_set(), static_cast<uint32_t>(row + 1));
      if (verdict.ok) return 0;
      refuse(result, "Error setting the planting season start month.  Please select a valid option.");
      return item;
    }
    default:
      return item;
  }
}

int ConfigDateTimeScreen::apply_choice(GdkEventButton*, int item, int row, const char* row_text, int,
                                       EditResult* result) {
  if (!selection_window().is_open() || row < 0) return item;
  return choose(item, row, row_text != nullptr ? row_text : "", result);
}

// Takes the number pads' entries. Any other item is a list being confirmed, and its selected row
// goes through choose as a touched row does.
int ConfigDateTimeScreen::apply_value(int item, const char* text, int int_value, double, EditResult* result) {
  switch (item) {
    case kHourPad:
      if (int_value < 1 || int_value > 24) {
        refuse(result, "Please enter a valid hour between 1 (12:00 midnight) and 24 (11:00 PM).");
        return item;
      }
      // Back to tm_hour's count from 0: an entry of 1 is midnight and 24 becomes 23.
      edit_time_.tm_hour = int_value - 1;
      return kMinutePad;
    case kMinutePad: {
      // The text is checked as well because 0 is a valid minute, so the number alone could not
      // tell an empty entry from a typed 0.
      if (int_value < 0 || int_value > 59 || text == nullptr || *text == '\0') {
        refuse(result, "Please enter a valid minute between 0 and 59.");
        return item;
      }
      edit_time_.tm_min = int_value;
      // Only the time of day is being set, so the date is read again in case midnight passed while
      // the pads were open. The seconds stay those copied when the hour pad opened.
      const std::tm today = local_now();
      edit_time_.tm_year = today.tm_year;
      edit_time_.tm_mon = today.tm_mon;
      edit_time_.tm_mday = today.tm_mday;
      // The date is unchanged, so none is sent to the GPS units.
      apply_edit_time(false);
      return 0;
    }
    case kYearPad:
      if (int_value < kFirstYear || int_value > kLastYear) {
        refuse(result, "Please enter a valid 4-digit year.");
        return item;
      }
      edit_time_.tm_year = int_value - kTmFirstYear;
      return kMonthList;
    default: {
      const int row = selection_window().selected_row();
      if (row < 0) return item;
      return choose(item, row, selection_window().text_at(row, 0), result);
    }
  }
}

void ConfigDateTimeScreen::back() {
  if (!selection_window().is_open()) {
    show_previous_window(1);
    return;
  }
  // Each of these items follows its predecessor by number, so one less is the step before: day 8,
  // month 7, year 6. Renumbering the items would break this. Going back to the hour or year pad
  // starts again from shown_time_.
  switch (selection_window().active_item()) {
    case kCountryList:
    case kZoneList:
    case kMinutePad:
    case kMonthList:
    case kDayList:
      select_item(selection_window().active_item() - 1, -1, 0);
      return;
    default:
      break;
  }
  // From the first step of a chain, or the season list, a running wizard takes the back key first.
  // Without one, the screen either returns to the window that asked for this edit or just closes
  // the editor.
  if (WizardHook* wizard = current_wizard()) {
    wizard->back_step();
    return;
  }
  if (return_after_edit() == 1) {
    show_previous_window(1);
    return;
  }
  select_item(0, -1, 0);
}

void ConfigDateTimeScreen::browse_enter() { show_previous_window(1); }
int ConfigDateTimeScreen::scroll(int, int) { return 0; }

}  // namespace Gui
