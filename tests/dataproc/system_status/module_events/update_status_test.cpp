// Firmware update reports: the update failure events, the row modules'
// update status and the seed sensors' progress.
#include <gtest/gtest.h>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/module_events/module_event_fixture.h"
#include "dataproc/system_status/module_events/update_status_handlers.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/dc_tk_packets.h"

namespace {

using UpdateStatusTest = ModuleEventTest;

// Passes firmware update packets to their handlers and checks three kinds of result: events on
// outputs_, hand-overs on services_, and the reset request and system mode left in members_ and
// the system info. For a failure, the packet's code selects the event number and its index becomes
// the component, so code 3 with index 3 gives event 500 for component 3. The row module test also
// fixes the order of the hand-overs, with the update notice last.
TEST_F(UpdateStatusTest, EachPeripheralKindPostsItsFailureEvent) {
  const std::vector<std::pair<int32_t, int32_t>> kinds = {{1, 300}, {2, 301}, {3, 500}, {4, 600}, {5, 700}, {6, 800}};
  for (const auto& [kind, event] : kinds) {
    ThreadComm::DcPeriphUpdateFailurePacket packet{};
    packet.code = kind;
    packet.index = 3;
    handle_periph_update_failure(context(), packet);
    ASSERT_EQ(outputs_.calls.size(), 1u) << "kind " << kind;
    EXPECT_EQ(outputs_.calls[0], "event " + std::to_string(event) + " component 3 active 1 popup 1 details ''");
    outputs_.calls.clear();
  }
  // Codes just outside 1 to 6 and a negative one must be ignored. The list was emptied after the
  // last valid kind, so an event from here would show.
  for (const int32_t kind : {0, 7, -1}) {
    ThreadComm::DcPeriphUpdateFailurePacket packet{};
    packet.code = kind;
    handle_periph_update_failure(context(), packet);
  }
  EXPECT_TRUE(outputs_.calls.empty());
}

TEST_F(UpdateStatusTest, RowModuleUpdateStatusTracesThenHandsOnInOrder) {
  ThreadComm::DcRumUpdateStatusPacket packet{};
  packet.progress_percent = 40;
  packet.not_rum_update = 0;
  packet.connector_status[0] = 5;
  packet.connector_status[3] = 7;
  packet.row_codes[0] = 0xFF;  // -1
  packet.row_codes[53] = 9;
  members_.system_mode = 4;
  system_info().system_mode = 4;
  system_info().system_status = 2;

  handle_rum_update_status(context(), packet);

  // The text holds four connector codes and then 54 row codes: row 0 as a signed byte, 52 zeros
  // for rows 1 to 52, and the 9 of row 53.
  std::string trace =
      "data_proc received DC_PACKET_TYPE_RUM_UPDATE_STATUS p_c=40 u_t=0 tk_status 5 0 0 7 row_status -1";
  for (int row = 1; row < 53; ++row) trace += " 0";
  trace += " 9";
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{trace});
  EXPECT_EQ(members_.reset_all_pending, 1);
  EXPECT_EQ(system_info().system_mode, 0);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"tk info 5 7", "row status 0 -1..9", "update notice 40 0"}));
  // Pointers are compared, so the notice must get the address of the member itself and not that of
  // a copy.
  EXPECT_EQ(services_.stop_flag, &members_.field_map_stop_request);
}

// System status 2 is the same as in the test before, so it is the missing monitoring that holds
// back the reset. The update notice still goes out.
TEST_F(UpdateStatusTest, RowModuleUpdateStatusRequestsNoResetWithoutMonitoring) {
  ThreadComm::DcRumUpdateStatusPacket packet{};
  packet.not_rum_update = 1;
  system_info().system_status = 2;
  services_.monitoring = false;
  handle_rum_update_status(context(), packet);
  EXPECT_EQ(members_.reset_all_pending, 0);
  EXPECT_EQ(services_.calls.back(), "update notice 0 1");
}

// The second number of the notice is 1, the same as for a row module packet with not_rum_update
// set.
TEST_F(UpdateStatusTest, SeedSensorUpdateGoesToTheNoticeAsASensorUpdate) {
  ThreadComm::DcSrmSensorUpdatePacket packet{};
  packet.progress = 55;
  handle_srm_gm_update_status(context(), packet);
  EXPECT_EQ(services_.calls, std::vector<std::string>{"update notice 55 1"});
  EXPECT_EQ(services_.stop_flag, &members_.field_map_stop_request);
}

}  // namespace
