// A module's notification: the system event, popup or request of each code.
#include <gtest/gtest.h>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/module_events/module_event_fixture.h"
#include "dataproc/system_status/module_events/notification_handler.h"
#include "packets/dc_status_packets.h"

namespace {

using ThreadComm::DcNotificationPacket;

DcNotificationPacket notification_packet(int32_t code, int32_t argument, int32_t second = 0) {
  DcNotificationPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_NOTIFICATION;
  packet.code = code;
  packet.argument = argument;
  packet.second_argument = second;
  return packet;
}

class NotificationTest : public ModuleEventTest {
 protected:
  std::vector<std::string> handle(int32_t code, int32_t argument, int32_t second = 0) {
    handle_notification(context(), notification_packet(code, argument, second));
    std::vector<std::string> calls = outputs_.calls;
    calls.insert(calls.end(), services_.calls.begin(), services_.calls.end());
    outputs_.calls.clear();
    services_.calls.clear();
    return calls;
  }
};

struct NotificationCase {
  int32_t code;
  int32_t argument;
  std::vector<std::string> calls;
};

TEST_F(NotificationTest, EachCodeHasItsReaction) {
  const std::vector<NotificationCase> cases = {
      {2, 1, {"event 303 component 1 active 1 popup 1 details ''"}},
      {3, 2, {"event 304 component 2 active 1 popup 1 details ''"}},
      {4, 3, {"event 305 component 3 active 1 popup 1 details ''"}},
      {5, 0, {"event 306 component 0 active 1 popup 1 details ''"}},
      {6, 1, {"event 307 component 1 active 1 popup 1 details ''"}},
      {8, 2, {"event 313 component 2 active 1 popup 1 details ''"}},
      {10, 0, {"test stand shutdown 10"}},
      {11, 0, {"test stand shutdown 11"}},
      {13, 0, {"popup 0 active 1 'Lost connection with the CPM.'"}},
      {14, 3, {}},
      {15, 4, {"srm event 1 srm 4"}},
      {16, 5, {"srm event 2 srm 5"}},
      {18, 6, {"srm event 3 srm 6"}},
      {15, -1, {}},
      {16, -1, {}},
      {18, -1, {}},
      {17, 0, {"popup 0 active 1 'Display INTERNAL ERROR - Lost connection with the Connect.'"}},
  };
  for (const NotificationCase& c : cases) {
    EXPECT_EQ(handle(c.code, c.argument), c.calls) << "code " << c.code << " argument " << c.argument;
  }
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(NotificationTest, CodeTwelveRecordsAnSrmEventWithBothArguments) {
  EXPECT_EQ(handle(12, 7, 99), (std::vector<std::string>{"srm event record 7 99"}));
}

TEST_F(NotificationTest, LossOfPowerIsReportedOnceUntilTheFlagIsCleared) {
  EXPECT_EQ(handle(9, 2), (std::vector<std::string>{"event 314 component 2 active 1 popup 1 details ''"}));
  EXPECT_TRUE(handle(9, 2).empty());
  members_.loss_of_power_reported = 0;
  EXPECT_EQ(handle(9, 1).size(), 1u);
}

TEST_F(NotificationTest, ConnectorSlotNoticeKeepsOnlySlotsZeroToThree) {
  for (const int32_t argument : {4, -1, 1000}) {
    EXPECT_TRUE(handle(7, argument).empty());
  }
  EXPECT_EQ(members_.slot_notices, (std::array<int32_t, 4>{0, 0, 0, 0}));
  handle(7, 2);
  EXPECT_EQ(members_.slot_notices, (std::array<int32_t, 4>{0, 0, 1, 0}));
}

TEST_F(NotificationTest, MemoryFailureStopsLoggingAndResetsOnlyWhenReadyAndMonitoring) {
  struct Case {
    int32_t status;
    bool monitoring;
    int32_t reset_all;
  };
  for (const Case c : {Case{2, true, 1}, Case{2, false, 0}, Case{1, true, 0}}) {
    members_ = ModuleEventMembers{};
    system_info().system_status = c.status;
    system_info().planting = 1;
    services_.monitoring = c.monitoring;
    EXPECT_EQ(handle(1, 3), (std::vector<std::string>{"event 302 component 3 active 1 popup 1 details ''"}));
    EXPECT_EQ(members_.reset_all_pending, c.reset_all) << "status " << c.status;
    EXPECT_EQ(members_.field_map_stop_request, 1);
    EXPECT_EQ(system_info().system_status, 0);
    EXPECT_EQ(system_info().planting, 0);
  }
}

TEST_F(NotificationTest, UnknownCodesAreLoggedAlways) {
  for (const int32_t code : {0, 19, -5}) {
    EXPECT_TRUE(handle(code, 0).empty());
    EXPECT_EQ(take_log_line_texts(),
              (std::vector<std::string>{"Unknown data_comm notification message (" + std::to_string(code) + ")"}));
  }
}

}  // namespace
