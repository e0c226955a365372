// Window 5: every live figure of one planter row on one page, each group on
// a setting button coloured by its status code, with the row's live-seed
// strip and its zoom and replay buttons. A touch on a group opens its
// level-2 page; Up and Down step through the enabled rows; Enter opens the
// row selection. Refreshed at every GUI tick. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "gui/widgets/text_box.h"
#include "i18n/text_spec.h"

namespace Gui {

inline constexpr int32_t kRowDetailsButtons = 12;
inline constexpr int32_t kRowDetailsBoxes = 26;
// The population code of a row that is not planting.
inline constexpr int kNotPlantingCode = 7;

// The speed box's text when no speed is shown: "Speed\n--" without a speed
// status, else the GPS fix state's words.
TextSpec gps_state_text(int speed_status, int fix_state);

class RowDetailsScreen final : public ConfigScreen {
 public:
  // The setting buttons by role.
  enum Button {
    kPopulationButton = 0,
    kSingulationButton = 1,
    kSkipsButton = 2,
    kDownForceButton = 3,
    kVacuumButton = 4,
    kSpeedButton = 5,
    kRideButton = 6,
    kLossButton = 7,
    kPlacementButton = 8,
    kRewindButton = 9,
    kPlayPauseButton = 10,
    kForwardButton = 11,
  };
  // The three down-force lines and the placement cell.
  static constexpr int kStatusCells = 4;

  explicit RowDetailsScreen(int32_t window_id);

  // The configuration-screen show; the row is param1, moved on to an
  // enabled row; a row that is not planting zooms the strip out fully.
  void show_screen(GuiData data, GtkWidget* widget) override;
  // Fills every group; the whole screen when first is 1, else the cells
  // that changed and the live-seed strip.
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  // The configuration screen's texts and the live-seed scale's labels.
  void collect_shown_texts(std::vector<std::string>* texts) override;
  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  // The row selection.
  void browse_enter() override;
  // The next enabled row.
  void browse_up() override;
  // The previous enabled row.
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  // Shows the 0-based row: window parameter, title, replay running again;
  // with refresh the figures at once.
  void set_row(int row, int refresh);

  int row() const { return row_; }
  int zoom() const { return zoom_; }
  float offset_feet() const { return offset_feet_; }
  bool paused() const { return paused_; }
  int cell_code(int cell) const { return cells_[static_cast<std::size_t>(cell)].code; }
  TextBox& box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  struct StatusCell {
    int code = 0;
    int blink = 0;
  };

  // The groups of one update (row_details_figures.cpp).
  void fill_population(const GuiDataImpl& data, int units);
  void fill_singulation(const GuiDataImpl& data, int units);
  void fill_down_force(const GuiDataImpl& data, int units);
  void fill_vacuum(const GuiDataImpl& data, int units);
  void fill_ride(const GuiDataImpl& data, int units);
  void fill_speed(const GuiDataImpl& data, int units);
  void fill_loss(const GuiDataImpl& data, int units);
  void fill_placement(const GuiDataImpl& data, int units);
  // The button's colour for a status code at the blink phase.
  void colour_button(int button, int code);
  // Records a status cell's code; queues its redraw when it changed.
  void set_cell(int cell, int code);
  // The replay buttons' steps through the strip.
  void rewind();
  void forward();

  std::array<SettingButton, kRowDetailsButtons> buttons_;
  std::array<TextBox, kRowDetailsBoxes> boxes_;
  std::array<StatusCell, kStatusCells> cells_{};
  int row_ = 0;
  int blink_ = 0;
  int population_code_ = 0;
  int vacuum_status_ = 0;
  int fix_state_ = 0;
  int simulated_ = 0;
  int loss_units_ = -1;
  int zoom_ = 2;
  float offset_feet_ = 0.0f;
  bool paused_ = false;
};

}  // namespace Gui
