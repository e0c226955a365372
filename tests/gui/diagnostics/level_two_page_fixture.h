// A level-two page over synthetic GUI data: the diagnostic model's planter
// (configuration, system information, row events) posted with the page's
// own blocks, the page refreshed, drawn into a 640 x 480 surface and
// tapped; the commands it posts are taken off the data processing inbox.
#pragma once

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "gui/dashboard/strip_tile_fixture.h"
#include "gui/diagnostics/config_diagnostic_level_two_screen.h"
#include "gui/diagnostics/diagnostic_model_fixture.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {

struct PostedPageCommand {
  int32_t type = 0;
  veltrin::protobuf::SystemCommand system;
  veltrin::protobuf::DownForceCommand down_force;
};

class LevelTwoPageTest : public WindowTileTest, public DiagnosticModelFixture {
 protected:
  void TearDown() override {
    take_commands();
    WindowTileTest::TearDown();
  }

  // The model's planter and the page's blocks to the GUI data, then the
  // page refreshed and its states.
  void refresh(ConfigDiagnosticLevelTwoScreen& screen) {
    post_planter(config);
    post_system_info(*info);
    post_block(GUI_DATA_IN_SRM_EVENTS, *events);
    post_blocks();
    apply_waiting();
    screen.update(gui_data(), 1);
    screen.update_states();
  }
  virtual void post_blocks() {}

  static std::string value(ConfigDiagnosticLevelTwoScreen& screen, int displayable, int column,
                           DiagState* state = nullptr) {
    std::string text;
    DiagState shown = DiagState::NONE;
    if (!screen.get_value_text(displayable, 0, column, &text, &shown)) return "<none>";
    if (state != nullptr) *state = shown;
    return text;
  }
  static std::string header(ConfigDiagnosticLevelTwoScreen& screen, int column) {
    std::string text;
    screen.get_column_header(column, text);
    return text;
  }
  void draw(ConfigDiagnosticLevelTwoScreen& screen) {
    surface_.fill(kBlue);
    screen.draw(surface_.cr());
  }
  Pixel fill_of(const Rect& r) const { return surface_.at(r.x + 3, r.y + r.h / 2); }
  static void tap(ConfigDiagnosticLevelTwoScreen& screen, const Rect& r) {
    GdkEventButton event{};
    event.type = GDK_BUTTON_RELEASE;
    event.x = r.x + r.w / 2;
    event.y = r.y + r.h / 2;
    EditResult result;
    screen.apply_choice(&event, 0, -1, nullptr, -1, &result);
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
};

}  // namespace Gui::test
