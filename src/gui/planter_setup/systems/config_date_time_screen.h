// The date and time setup screen (window 171): the display's time zone
// chosen by region, country and zone, the clock's hour and minute, the date
// by year, month and day, and the planting season's start month. The clock
// is the process's own (the host's clock is never set); a new date also
// goes to the GPS units. GTK thread only.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"

namespace Gui {

// Whether the day exists in the month (1..12) of the year.
bool date_is_valid(int year, int month, int day);
// The days of the month (1..12) of the year; 0 for a month out of range.
int days_in_month(int year, int month);

class ConfigDateTimeScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 4;
  static constexpr int kTimeZoneButton = 0;
  static constexpr int kTimeButton = 1;
  static constexpr int kDateButton = 2;
  static constexpr int kSeasonButton = 3;
  static constexpr int kRegionList = 1;
  static constexpr int kCountryList = 2;
  static constexpr int kZoneList = 3;
  static constexpr int kHourPad = 4;
  static constexpr int kMinutePad = 5;
  static constexpr int kYearPad = 6;
  static constexpr int kMonthList = 7;
  static constexpr int kDayList = 8;
  static constexpr int kSeasonList = 9;

  explicit ConfigDateTimeScreen(int32_t window_id);
  ~ConfigDateTimeScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& note() { return note_[0]; }
  const std::tm& edit_time() const { return edit_time_; }

 private:
  int choose(int item, int row, const std::string& text, EditResult* result);
  void open_list(int item, int mode, const char* title, const std::vector<std::string>& rows, int selected);
  // Sets the process clock to the edit time; with gps_date the GPS units
  // get its UTC date.
  void apply_edit_time(bool gps_date);

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, 1> note_row_;
  std::array<TextBox, 1> note_;
  std::tm shown_time_{};
  std::tm edit_time_{};
  std::string chosen_region_;
  std::string chosen_country_;
  int system_mode_ = 0;
};

}  // namespace Gui
