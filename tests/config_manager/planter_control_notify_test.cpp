#include "config_manager/planter_control_notify.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/cff/store/cff_links.h"
#include "config_manager/cff_default_links.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/pooled_inbox.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The detailed-log states the GUI was sent, oldest first.
std::vector<int32_t> take_gui_states() {
  std::vector<int32_t> states;
  while (void* packet = ThreadComm::gui_in_pop()) {
    if (packet_type(packet) == GUI_DATA_IN_DETAILED_LOG_STATE) {
      states.push_back(static_cast<GuiDetailedLogStatePacket*>(packet)->on);
    }
    release_packet(packet);
  }
  return states;
}

// How many times the planter control thread was sent the selected field.
int take_planter_control_notices() {
  int notices = 0;
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    if (packet_type(packet) == PLANTER_CONTROL_IN_FIELD_CHANGE) ++notices;
    release_planter_control_packet(packet);
  }
  return notices;
}

struct AnnouncementCase {
  const char* name;
  DetailedLogChange change;
  std::vector<int32_t> gui_states;
  int planter_control_notices;
};

// The store tells the threads through the program's links.
class DetailedLogAnnouncement : public testing::TestWithParam<AnnouncementCase> {
 protected:
  DetailedLogAnnouncement() { set_cff_links(&default_cff_links()); }
  ~DetailedLogAnnouncement() override { set_cff_links(nullptr); }
};

TEST_P(DetailedLogAnnouncement, ReachesTheGuiAndThePlanterControlThreadAsTheChangeAsks) {
  take_gui_states();
  take_planter_control_notices();
  announce_detailed_log_change(GetParam().change);
  EXPECT_EQ(take_gui_states(), GetParam().gui_states);
  EXPECT_EQ(take_planter_control_notices(), GetParam().planter_control_notices);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DetailedLogAnnouncement,
    testing::Values(AnnouncementCase{"SwitchedOn", DetailedLogChange::switched_on, {1}, 1},
                    AnnouncementCase{"SwitchedOff", DetailedLogChange::switched_off, {}, 1},
                    AnnouncementCase{"Closed", DetailedLogChange::closed, {0}, 0}),
    [](const testing::TestParamInfo<AnnouncementCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
