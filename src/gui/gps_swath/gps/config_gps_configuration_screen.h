// The GPS communication setup screen (window 23): the live status of the
// GPS input (fix, port, satellites, heading, position, time, HDOP, speeds),
// the NMEA sentences received per second and the radar and speed sources.
// Enter reinitialises the GPS communication, Up takes a one-second raw
// snapshot (window 75), Down switches raw GPS logging; a receiver list sends
// the receiver configuration. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/gps_swath/gps/gps_configuration_tables.h"

struct gps_status;

namespace Gui {

// The stability text of a GPS state: "Waiting Comm" ... "Time Jump", for
// other states "Unknown" and the number.
std::string gps_stability_text(int state);

class ConfigGPSConfigurationScreen final : public ConfigScreen {
 public:
  static constexpr int kReceiverList = 1;
  // Panels.
  static constexpr int kFixQualityPanel = 0;
  static constexpr int kBaudPanel = 1;
  static constexpr int kQualityPanel = 2;
  static constexpr int kSatellitesPanel = 3;
  static constexpr int kHeadingPanel = 4;
  static constexpr int kLongitudePanel = 5;
  static constexpr int kLatitudePanel = 6;
  static constexpr int kTimePanel = 7;
  static constexpr int kHdopPanel = 8;
  static constexpr int kSpeedPanel = 9;

  explicit ConfigGPSConfigurationScreen(int32_t window_id);
  ~ConfigGPSConfigurationScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& panel(int i) { return panels_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  int gps_logging() const { return gps_logging_; }

 private:
  void set_panel(int i, const std::string& text);
  void show_receiver(const gps_status& gps, bool communication, bool reading, bool fix);
  void show_speeds(const gps_status& gps, bool fix, bool metric);
  void show_rates(const gps_status& gps);
  void show_sources(const gps_status& gps);

  std::array<SettingButton, kGpsCommunicationPanelCount> panels_;
  std::array<TextBoxDescriptor, kGpsCommunicationBoxCount> text_box_rows_;
  std::array<TextBox, kGpsCommunicationBoxCount> text_boxes_;
  double reported_heading_ = 0;
  int gps_logging_ = 0;
};

}  // namespace Gui
