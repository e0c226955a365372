// What the tile tests share: a fresh GUI data model on a hand-moved clock,
// the header line paced on that clock, an empty dashboard collection and
// tile table, the packets that set the configuration, the field and the
// display settings, touch events, and a tile that records its calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/dashboard_base/tiles/bottom_strip_state.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/live_seed/live_seed_test_support.h"
#include "gui/popups/popup_manager.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_config_packets.h"

namespace Gui::test {

inline GdkEventButton button_event_at(double x, double y) {
  GdkEventButton event{};
  event.type = GDK_BUTTON_RELEASE;
  event.x = x;
  event.y = y;
  return event;
}

inline GdkEventMotion motion_event_at(double x, double y) {
  GdkEventMotion event{};
  event.type = GDK_MOTION_NOTIFY;
  event.x = x;
  event.y = y;
  return event;
}

// A tile that records its calls and shows a status the test sets.
class RecordingTile : public DashboardButton {
 public:
  explicit RecordingTile(uint32_t id = 0) : DashboardButton(id) {}

  void subscribe(GuiData, int32_t window) override { calls.push_back("subscribe " + std::to_string(window)); }
  void update(GuiData, bool force) override { calls.push_back(force ? "update force" : "update"); }
  void press(int32_t window, GtkWidget*, GdkEventButton* event) override {
    calls.push_back("press " + std::to_string(window) + " " + std::to_string(static_cast<int>(event->x)));
  }
  void release(int32_t window, GtkWidget*, GdkEventButton* event) override {
    calls.push_back("release " + std::to_string(window) + " " + std::to_string(static_cast<int>(event->x)));
  }
  bool setting_button_released(int32_t, int index, GtkWidget*, GdkEventButton*) override {
    calls.push_back("setting " + std::to_string(index));
    return handles_setting_buttons;
  }
  void motion(int32_t, GtkWidget*, GdkEventMotion* event) override {
    calls.push_back("motion " + std::to_string(static_cast<int>(event->x)));
  }

  void show_status(int status) { set_status(status); }
  std::vector<std::string> take_calls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

  std::vector<std::string> calls;
  bool handles_setting_buttons = true;
};

class TileTest : public GuiDataTest {
 protected:
  void SetUp() override {
    GuiDataTest::SetUp();
    reset_tile_header_hybrid(clock_);
    reset_bottom_strip_state();
    dashboard_collection().reset();
    DashboardButtonCollection::destroy_buttons();
  }
  void TearDown() override {
    DashboardButtonCollection::destroy_buttons();
    dashboard_collection().reset();
    reset_bottom_strip_state();
    reset_tile_header_hybrid();
    drop_live_seed_player();
    GuiDataTest::TearDown();
  }

  // The planter configuration with the given hybrid slots qualifying for
  // the header line (active = slot, rows assigned) and named "Hybrid <slot>".
  void post_hybrids(std::initializer_list<int> slots) {
    auto config = std::make_shared<veltrin::config::PlanterConfig>();
    auto* crop = config->add_crop();
    for (int slot = 0; slot < 4; ++slot) {
      auto* hybrid = crop->add_seed_hybrid();
      crop->add_seed_active_index(slot);
      for (const int qualifying : slots) {
        if (qualifying != slot) continue;
        hybrid->set_active(slot);
        hybrid->set_rows(veltrin::config::PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL);
        hybrid->mutable_ryzel()->set_name("Hybrid " + std::to_string(slot));
      }
    }
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(config, std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    apply_waiting();
  }

  void post_field(const char* name) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_name(name);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    apply_waiting();
  }

  void post_display(const DisplayConfig& display) {
    post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
    apply_waiting();
  }

  void post_system_mode(int mode) {
    system_info_data record{};
    record.system_mode = static_cast<uint8_t>(mode);
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, record);
    apply_waiting();
  }

  // Shows a popup through the process-wide manager.
  void show_popup(Popup& popup) {
    popup.set_text(TextArg("Please wait"));
    popup.post();
    model().tick();
  }
  void hide_popup(Popup& popup) {
    popup.cancel();
    model().tick();
  }
};

// A text box's text and its units text, empty when unset.
inline std::string text_of(TextBox& box) {
  const char* text = box.text();
  return text == nullptr ? std::string() : std::string(text);
}

inline std::string suffix_of(TextBox& box) {
  const char* suffix = box.suffix();
  return suffix == nullptr ? std::string() : std::string(suffix);
}

}  // namespace Gui::test
