// The device status screen (window 15): the state of every device the
// display talks to, as a scrolling list of sections from twelve
// producers. The second window parameter names the section shown first:
// 1 the display unit, 2 the cab control module, 3 the companion link
// module, 4 the first row-unit module, 5 the first row module. The arrows
// move by one line; Enter and Back return. GTK thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "gui/sections/core/section_list.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

class DisplayUnitStatus;
class InCabStatus;
class MFIStatus;
class RUMStatus;
class SRMStatus;
class Section;

inline constexpr int kDeviceStatusWindowId = 15;

// The producers a jump leads to, among the twelve.
struct DeviceStatusProducers {
  DisplayUnitStatus* display_unit = nullptr;
  InCabStatus* in_cab = nullptr;
  MFIStatus* accessory = nullptr;
  RUMStatus* row_units = nullptr;
  SRMStatus* row_modules = nullptr;
};

// Adds the twelve producers to the list in display order.
DeviceStatusProducers add_device_status_producers(SectionList& list, GuiData data);

// Shows the device status screen at the given section (the numbers above),
// pushing the current window on the history.
void open_device_status(int section);

class DeviceStatusScreen final : public ConfigScreen {
 public:
  explicit DeviceStatusScreen(int32_t window_id);
  ~DeviceStatusScreen() override;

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
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;
  void collect_shown_texts(std::vector<std::string>* texts) override;

  SectionList& list() { return list_; }
  // The section a jump number leads to; null for none.
  Section* jump_target(int section);

 private:
  SectionList list_;
  DeviceStatusProducers producers_;
};

}  // namespace Gui
