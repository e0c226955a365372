// What the row-control section tests share: a fresh GUI data model fed with
// the planter configuration, system information, drive state and swath
// status packets; a recording configuration manager for the change sets;
// the swath and variable-rate commands, mapping packets, popups and debug
// lines the sections send; and a 640x480 image to draw into.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/swath_section_status.h"
#include "packets/vr_drive_state.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {

// The commands the sections posted to the data processing thread.
struct PostedCommands {
  std::vector<veltrin::protobuf::SwathCommand> swath;
  std::vector<veltrin::protobuf::VariableRateCommand> rate;
  int others = 0;
};

inline PostedCommands take_posted_commands() {
  PostedCommands taken;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    const int32_t type = *static_cast<const int32_t*>(packet);
    if (type == PROC_CMD_SWATH_COMMAND) {
      taken.swath.push_back(static_cast<SwathCommandPacket*>(packet)->command);
    } else if (type == PROC_CMD_VARIABLE_RATE_COMMAND) {
      taken.rate.push_back(static_cast<VariableRateCommandPacket*>(packet)->command);
    } else {
      ++taken.others;
    }
    release_data_proc_packet(packet);
  }
  return taken;
}

inline std::vector<int32_t> take_mapping_types() {
  std::vector<int32_t> types;
  while (void* packet = ThreadComm::mapping_control_in_pop()) {
    types.push_back(*static_cast<const int32_t*>(packet));
    release_mapping_control_packet(packet);
  }
  return types;
}

// A planter of `rows` rows, row r on the electric clutch r of section
// r / per_section, at lateral offset r, and `sections` sections.
inline veltrin::config::PlanterConfig swath_planter(int rows, int sections, int per_section) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  auto* swath = config.mutable_swath_control();
  swath->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  swath->set_clutch_type(veltrin::config::PlanterConfig_SwathControl::CLUTCH_TYPE_ELECTRIC);
  swath->set_section_count(static_cast<uint32_t>(sections));
  for (int row = 0; row < rows; ++row) {
    swath->add_row_swath_section(row / per_section);
    config.mutable_planter()->add_row_y_offset(static_cast<float>(row));
  }
  return config;
}

class RowControlTest : public GuiDataTest {
 protected:
  void SetUp() override {
    GuiDataTest::SetUp();
    take_posted_commands();
    take_mapping_types();
  }
  void TearDown() override {
    take_posted_commands();
    take_mapping_types();
    take_log_lines();
    manager_.reset();
    GuiDataTest::TearDown();
  }

  // The GUI's copy and the configuration the change sets edit.
  void post_planter(const veltrin::config::PlanterConfig& config) {
    post_config_data(config);
    apply_data();
    manager_.reset();
    manager_.emplace(config);
  }
  // Row drives detected (or only configured) through the presence byte,
  // in a system mode.
  void post_row_control(bool detected, uint8_t system_mode = 0) {
    system_info_data info{};
    info.system_mode = system_mode;
    info.feature_status[kFeatureKrotorDrives] = detected ? (kFeatureConfigured | kFeatureDetected) : kFeatureConfigured;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    apply_data();
  }
  void post_system_info(const system_info_data& info) {
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    apply_data();
  }
  void post_units(bool metric, int32_t population_step) {
    DisplayConfig display{};
    display.display_units = metric ? 1 : 0;
    display.population_adjustment = population_step;
    post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
    apply_data();
  }
  void post_field(const veltrin::protobuf::FieldConfig& field) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    *selection.mutable_field() = field;
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    apply_data();
  }
  void post_drives(const vr_drive_state_t& drives) {
    post_block(GUI_DATA_IN_MANUAL_RATE, drives);
    apply_data();
  }
  // `sections` swath sections, every one detected and planting, in a mode.
  void post_swath(int32_t mode, int sections, int planting) {
    SwathSectionStatus status{};
    status.swath_mode = mode;
    status.swath_section_count = sections;
    status.controller_section_count = sections;
    for (int s = 0; s < sections; ++s) {
      status.controller_sections[static_cast<std::size_t>(s)].flag_a = 1;
      status.swath_sections[static_cast<std::size_t>(s)] = {1, static_cast<uint8_t>(s < planting ? 1 : 0), 1, 0};
    }
    post_swath_status(status);
  }
  void post_swath_status(const SwathSectionStatus& status) {
    post_block(GUI_DATA_IN_DRIVE_CONTROL_STATUS, status);
    apply_data();
  }
  // Applies the waiting data packets; the popups posted meanwhile are kept
  // for popup_messages.
  void apply_data() {
    std::vector<void*> waiting;
    while (void* packet = ThreadComm::gui_in_pop()) waiting.push_back(packet);
    for (void* packet : waiting) {
      if (*static_cast<const int32_t*>(packet) == GUI_DATA_IN_POPUP) {
        const auto* request = static_cast<const GuiPopupPacket*>(packet);
        if (request->action == GUI_POPUP_POST) popups_.push_back(request->popup.message);
        release_gui_packet(packet);
      } else {
        Gui::apply_gui_packet(model(), packet);
      }
    }
  }
  std::vector<std::string> popup_messages() {
    std::vector<std::string> messages = std::exchange(popups_, {});
    for (const Popup& popup : take_posted_popups()) messages.push_back(popup.message);
    return messages;
  }
  static std::string text_in(TextBox& box) {
    const char* text = box.text();
    return text == nullptr ? std::string() : std::string(text);
  }
  std::vector<veltrin::config::PlanterConfig> committed() { return (*manager_)->take_queued(); }
  std::vector<veltrin::config::StoreEdit> store_edits() { return (*manager_)->take_store_edits(); }

  std::optional<ScopedConfigManager> manager_;
  std::vector<std::string> popups_;
  ImageSurface surface_;
};

}  // namespace Gui::test
