// What the level-two page tests share: the window manager and the
// diagnostic planter fixture, the GUI data posted whole before each
// refresh, the device table the modules report, the value text and state
// of a cell, the page drawn into a
// 640 x 480 surface, a tap at the centre of a rectangle, and the commands
// the page posts, taken off the data processing inbox.
#pragma once

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ConnectCommands.pb.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "gui/diagnostic_model/diagnostic_model_fixture.h"
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_packets.h"
#include "packets/gui_status_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {

struct PostedPageCommand {
  int32_t type = 0;
  veltrin::protobuf::SystemCommand system;
  veltrin::protobuf::DownForceCommand down_force;
};

// A device table record: serial low (4 bytes), serial high (2), flags (2,
// little-endian) whose bits 9 to 12 hold the seed sensor kind.
inline constexpr std::size_t kDeviceRecordBytes = 8;
inline constexpr std::size_t kDeviceFlagsAt = 6;
inline constexpr int kSeedKindShift = 9;

struct LevelTwoFilter {
  int system = -1;
  int event = -1;
  int component = -1;
};

class LevelTwoPageTest : public WindowTileTest, public DiagnosticModelFixture {
 protected:
  void SetUp() override {
    WindowTileTest::SetUp();
    take_commands();
  }
  void TearDown() override {
    take_commands();
    WindowTileTest::TearDown();
  }

  // A packet whose struct starts with its type.
  template <typename Packet>
  static void post_typed(const Packet& packet) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&packet);
    int32_t type = 0;
    std::memcpy(&type, bytes, sizeof type);
    post_block(type, bytes + sizeof type, sizeof packet - sizeof type);
  }
  // The records every page reads, then what the test adds, then the page
  // refreshed and its states.
  virtual void post_page_data() {}
  ConfigDiagnosticLevelTwoScreen& refreshed(ConfigDiagnosticLevelTwoScreen& screen) {
    post_planter(config);
    post_system_info(*info);
    post_block(GUI_DATA_IN_SRM_EVENTS, *events);
    post_block(GUI_DATA_IN_DIAGNOSTIC_DATA, *readings);
    if (device_table_reported) post_typed(*device_table);
    post_page_data();
    apply_waiting();
    screen.update(gui_data(), 1);
    screen.update_states();
    return screen;
  }
  // The flags of the module's record in the reported device table.
  void set_module_flags(int slot, uint16_t flags) {
    device_table_reported = true;
    device_table->type = GUI_DATA_IN_ACTIVE_PERIPH_CONFIG;
    uint8_t* record = device_table->table + static_cast<std::size_t>(slot) * kDeviceRecordBytes;
    record[kDeviceFlagsAt] = static_cast<uint8_t>(flags & 0xFF);
    record[kDeviceFlagsAt + 1] = static_cast<uint8_t>(flags >> 8);
  }
  static std::string value(ConfigDiagnosticLevelTwoScreen& screen, int displayable, int column, int sub_line = 0,
                           DiagState* state = nullptr) {
    std::string text;
    DiagState shown = DiagState::NONE;
    if (!screen.get_value_text(displayable, sub_line, column, &text, &shown)) return "<none>";
    if (state != nullptr) *state = shown;
    return text;
  }
  static DiagState state_of(ConfigDiagnosticLevelTwoScreen& screen, int displayable, int column, int sub_line = 0) {
    DiagState shown = DiagState::NONE;
    return screen.get_value_text(displayable, sub_line, column, nullptr, &shown) ? shown : DiagState::NONE;
  }
  static std::string header(ConfigDiagnosticLevelTwoScreen& screen, int column) {
    std::string text;
    return screen.get_column_header(column, text) ? text : "<none>";
  }
  // Draws the page; with ORV_PAGE_PNG set and a name, also into /tmp/<name>.png.
  void draw(ConfigDiagnosticLevelTwoScreen& screen, const char* name = nullptr) {
    surface_.fill(kBlue);
    screen.draw(surface_.cr());
    keep_png(name);
  }
  void keep_png(const char* name) {
    if (name == nullptr || std::getenv("ORV_PAGE_PNG") == nullptr) return;
    cairo_surface_write_to_png(cairo_get_target(surface_.cr()), (std::string("/tmp/") + name + ".png").c_str());
  }
  Pixel fill_of(const Rect& r) const { return surface_.at(r.x + 3, r.y + r.h / 2); }
  static Rect cell_rect(const ConfigDiagnosticLevelTwoScreen& screen, int line, int column) {
    return screen.layout().cell_rects[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
  }
  static Rect header_rect(const ConfigDiagnosticLevelTwoScreen& screen, int column) {
    return screen.layout().header_rects[static_cast<std::size_t>(column)];
  }
  static void tap(ConfigDiagnosticLevelTwoScreen& screen, const Rect& r) {
    GdkEventButton event{};
    event.type = GDK_BUTTON_RELEASE;
    event.x = r.x + r.w / 2;
    event.y = r.y + r.h / 2;
    EditResult result;
    screen.apply_choice(&event, 0, -1, nullptr, -1, &result);
  }
  // The log filter of a tap; system -1 when none.
  static LevelTwoFilter filter(ConfigDiagnosticLevelTwoScreen& screen, int displayable, int sub_line, int column) {
    LevelTwoFilter f;
    if (!screen.get_event_filter(f.system, f.event, f.component, displayable, sub_line, column)) f = {};
    return f;
  }

  static std::vector<PostedPageCommand> take_commands() {
    std::vector<PostedPageCommand> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      PostedPageCommand posted;
      posted.type = *static_cast<const int32_t*>(packet);
      if (posted.type == PROC_CMD_SYSTEM_COMMAND) posted.system = static_cast<SystemCommandPacket*>(packet)->command;
      if (posted.type == PROC_CMD_DOWN_FORCE_COMMAND)
        posted.down_force = static_cast<DownForceCommandPacket*>(packet)->command;
      commands.push_back(posted);
      release_data_proc_packet(packet);
    }
    return commands;
  }
  static int seed_resets(const std::vector<PostedPageCommand>& commands) {
    int resets = 0;
    for (const PostedPageCommand& c : commands) {
      if (c.type == PROC_CMD_SYSTEM_COMMAND && c.system.reset_counter_size() == 1 &&
          c.system.reset_counter(0) == veltrin::protobuf::SystemCommand::SEED_COUNTER)
        ++resets;
    }
    return resets;
  }

  std::unique_ptr<GuiDiagnosticsBlock> readings = std::make_unique<GuiDiagnosticsBlock>();
  std::unique_ptr<GuiActivePeriphConfigPacket> device_table = std::make_unique<GuiActivePeriphConfigPacket>();
  bool device_table_reported = false;
};

}  // namespace Gui::test
