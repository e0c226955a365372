// The Tessik Connector states' log names, status codes and readiness bytes.
#include <gtest/gtest.h>

#include <string>

#include "comm/drivers/tessik_conn_types.h"

namespace {

using namespace Comm;

TEST(TkStateNamesTest, EveryStateHasItsOwnName) {
  const char* const expected[] = {"TK_STATE_POWERUP",
                                  "TK_STATE_RAM_TEST_FAILED",
                                  "TK_STATE_RESET",
                                  "TK_STATE_DETECTION",
                                  "TK_STATE_TK_UPDATE",
                                  "TK_STATE_DETECTION_DONE",
                                  "TK_STATE_GET_SYS_CONFIG",
                                  "TK_STATE_RUM_UPDATE",
                                  "TK_STATE_GM_UPDATE",
                                  "TK_STATE_SET_ACTIVE_ROWS",
                                  "TK_STATE_GET_SYS_CONFIG_DONE",
                                  "TK_STATE_GET_SYS_CONFIG_SIM",
                                  "TK_STATE_RUNNING",
                                  "TK_STATE_RUNNING_GET_SYS_CONFIG",
                                  "TK_STATE_RUNNING_GET_SYS_CONFIG_DONE"};
  ASSERT_EQ(std::size(expected), static_cast<std::size_t>(TK_STATE_COUNT));
  for (int state = 0; state < TK_STATE_COUNT; ++state) EXPECT_STREQ(tk_state_name(state), expected[state]) << state;
  EXPECT_STREQ(tk_state_name(-1), "<Bad>");
  EXPECT_STREQ(tk_state_name(TK_STATE_COUNT), "<Bad>");
}

TEST(TkStateNamesTest, EveryDriverStateHasItsOwnName) {
  const char* const expected[] = {"TK_DRIVER_STATE_RESET",        "TK_DRIVER_STATE_TK_UPDATE",
                                  "TK_DRIVER_STATE_GET_SYS_CONFIG", "TK_DRIVER_STATE_RUM_UPDATE",
                                  "TK_DRIVER_STATE_GM_UPDATE",      "TK_DRIVER_STATE_SET_ACTIVE_ROWS",
                                  "TK_DRIVER_STATE_RUNNING",        "TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG"};
  ASSERT_EQ(std::size(expected), static_cast<std::size_t>(TK_DRIVER_STATE_COUNT));
  for (int state = 0; state < TK_DRIVER_STATE_COUNT; ++state) {
    EXPECT_STREQ(tk_driver_state_name(state), expected[state]) << state;
  }
  EXPECT_STREQ(tk_driver_state_name(TK_DRIVER_STATE_COUNT), "<Bad>");
}

TEST(TkStatusCodeTest, FollowsTheStateAndShowsUpdatingConnectorsWaitingForTheirRums) {
  const int expected[] = {0, 2, 3, 3, 5, 4, 4, 6, 6, 4, 4, 4, 7, 7, 7};
  for (int state = 0; state < TK_STATE_COUNT; ++state) {
    EXPECT_EQ(tk_status_code(state, TK_DRIVER_STATE_RUNNING), expected[state]) << tk_state_name(state);
  }
  EXPECT_EQ(tk_status_code(TK_STATE_GET_SYS_CONFIG_DONE, TK_DRIVER_STATE_RUM_UPDATE), 6);
  EXPECT_EQ(tk_status_code(TK_STATE_GET_SYS_CONFIG_DONE, TK_DRIVER_STATE_GM_UPDATE), 6);
  EXPECT_EQ(tk_status_code(TK_STATE_GET_SYS_CONFIG_DONE, TK_DRIVER_STATE_GET_SYS_CONFIG), 4);
}

TEST(TkSensorChannelByteTest, GroupsTheSensorCodesByKind) {
  const uint8_t expected[] = {0xFF, 0xFE, 0xFD, 0xFD, 0xFD, 0xFC, 0xFC, 0xFE, 0xFC, 0xFF};
  for (int code = 0; code < 10; ++code) EXPECT_EQ(tk_sensor_channel_byte(code), expected[code]) << code;
  EXPECT_EQ(tk_sensor_channel_byte(255), 0xFF);
}

}  // namespace
