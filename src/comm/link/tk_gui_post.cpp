#include "comm/link/tk_gui_post.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "packets/gui_packets.h"
#include "packets/gui_tk_seed_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Comm {

static_assert(kTkGuiRows == kGuiTkRows);

void TkGuiPost::new_seed(const TkGuiNewSeed& packet) {
  auto* gui = new (ThreadComm::gui_in_alloc(sizeof(GuiTkNewSeedPacket))) GuiTkNewSeedPacket{};
  gui->type = GUI_DATA_IN_TK_NEW_SEED;
  gui->seconds = packet.seconds;
  gui->microseconds = packet.microseconds;
  std::copy(packet.new_seeds.begin(), packet.new_seeds.end(), gui->new_seeds);
  gui->flag = packet.fast ? 1 : 0;
  gui->average_seconds = packet.average_seconds;
  gui->average_time = packet.average_time;
  gui->tier = packet.tier;
  ThreadComm::gui_in_post(gui);
}

void TkGuiPost::row_status(const TkGuiRowStatus& packet) {
  auto* gui = new (ThreadComm::gui_in_alloc(sizeof(GuiTkRowStatusPacket))) GuiTkRowStatusPacket{};
  gui->type = GUI_DATA_IN_TK_ROW_STATUS;
  for (std::size_t row = 0; row < kTkGuiRows; ++row) {
    const auto planting = static_cast<uint8_t>(packet.planting[row] != 0 ? kGuiTkRowPlanting : 0);
    const auto status = static_cast<uint8_t>((packet.status[row] & 7u) << kGuiTkRowStatusShift);
    gui->rows[row] = static_cast<uint8_t>(planting | status);
  }
  gui->flags = kGuiTkRowStatusFlags;
  ThreadComm::gui_in_post(gui);
}

}  // namespace Comm
