// The Tessik Connectors' row-bus bring-up answers: reset, system
// configuration and active rows, with answers cut short or announcing more
// than the frame holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/drivers/tk_driver_harness.h"
#include "comm/firmware/tk_test_images.h"
#include "options/options.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using namespace Comm;
using tk_test::TkDriverHarness;

class TessikConnResponsesTest : public TkDriverHarness {
 protected:
  // With rum.hex and gm3.hex at hand, so that outdated row sensors are updated.
  void SetUp() override {
    write_tk_test_image(images_, kTkTestRumImage);
    write_tk_test_image(images_, kTkTestGmImage);
    firmware_dir = images_.path();
  }

  TempDir images_;
};

TEST_F(TessikConnResponsesTest, AnswersMoveTheConnectorOnlyWhenLongEnough) {
  struct Case {
    const char* name;
    int state;
    std::size_t length;
    int expected;
  };
  const Case cases[] = {
      {"reset answer of 4 bytes", TK_STATE_DETECTION, 4, TK_STATE_DETECTION},
      {"reset answer of 5 bytes", TK_STATE_DETECTION, 5, TK_STATE_DETECTION_DONE},
      {"configuration of 15 bytes", TK_STATE_GET_SYS_CONFIG, 15, TK_STATE_GET_SYS_CONFIG},
      {"configuration of 16 bytes", TK_STATE_GET_SYS_CONFIG, 16, TK_STATE_SET_ACTIVE_ROWS},
      {"configuration while simulated", TK_STATE_GET_SYS_CONFIG_SIM, 16, TK_STATE_GET_SYS_CONFIG_DONE},
      {"configuration while running", TK_STATE_RUNNING_GET_SYS_CONFIG, 17, TK_STATE_RUNNING_GET_SYS_CONFIG_DONE},
      {"active rows taken", TK_STATE_SET_ACTIVE_ROWS, 0, TK_STATE_GET_SYS_CONFIG_DONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto driver = make_row_bus_driver();  // the others stay in reset, so the driver does too
    Access::set_state(*driver, 1, c.state);
    ask(*driver, 1, 1);
    answer(*driver, 1, std::vector<uint8_t>(c.length, 1));
    EXPECT_EQ(driver->connector(1).state, c.expected);
  }
}

TEST_F(TessikConnResponsesTest, AFirstResetAnswerStartsDetectionOfAllFour) {
  auto driver = make_row_bus_driver();
  driver->set_periph_value(0, 3);
  ask(*driver, 2, 0);
  answer(*driver, 2, {1, 2, 3, 4, 5});
  for (int i = 0; i < kTkConnectors; ++i) {
    EXPECT_EQ(driver->connector(i).state, TK_STATE_DETECTION) << i;
    EXPECT_TRUE(driver->connector(i).periph.active) << i;
  }
  EXPECT_EQ(driver->connector(2).periph.firmware_version, (std::array<uint8_t, 5>{})) << "versions come with detection";
}

TEST_F(TessikConnResponsesTest, ConfigurationTakesSensorsHardwareAndTheSimulatedSlotCount) {
  struct Case {
    int option;
    int hardware;
    int slots;
  };
  for (const Case& c : {Case{0, 51, 25}, Case{0, 53, 25}, Case{0, 55, 25}, Case{0, 56, 25}, Case{0, 52, 24},
                        Case{0, 4, 24}, Case{7, 51, 7}, Case{1, 40, 1}}) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << " hardware " << c.hardware);
    ScopedOption slots(opt::sim_slot_count, c.option);
    auto driver = make_row_bus_driver();
    Access::set_state(*driver, 0, TK_STATE_GET_SYS_CONFIG);
    ask(*driver, 0, 0);
    std::vector<uint8_t> config{1, 0, 3, 4, 6, 8, 7, 1, 1, 1, 1, 1, 1, 1, 1, 0, static_cast<uint8_t>(c.hardware)};
    sim_slot_counts.clear();
    answer(*driver, 0, config);
    EXPECT_EQ(sim_slot_counts, (std::vector<int>{c.slots}));
    EXPECT_EQ(driver->connector(0).hardware_version, c.hardware);
    EXPECT_EQ(driver->connector(0).sensor_codes[5], 8);
  }
}

TEST_F(TessikConnResponsesTest, OutdatedRowSensorsStartTheirUpdateTheFirstInChannelOrderDeciding) {
  struct Case {
    const char* name;
    std::vector<uint8_t> codes;
    int expected;
  };
  const Case cases[] = {
      {"a RUM before a Glimora sensor", {1, 2, 5}, TK_STATE_RUM_UPDATE},
      {"a Glimora sensor before a RUM", {1, 5, 2}, TK_STATE_RUM_UPDATE},  // Glimora updates not allowed
      {"nothing outdated", {1, 3, 6}, TK_STATE_SET_ACTIVE_ROWS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto driver = make_row_bus_driver();
    Access::set_state(*driver, 0, TK_STATE_GET_SYS_CONFIG);
    ask(*driver, 0, 0);
    std::vector<uint8_t> config = c.codes;
    config.resize(17, 0);
    answer(*driver, 0, config);
    EXPECT_EQ(driver->connector(0).state, c.expected);
    if (c.expected == TK_STATE_RUM_UPDATE) {
      EXPECT_EQ(driver->connector(0).update_block, 64);
    }
  }
}

TEST_F(TessikConnResponsesTest, ADataLengthBeyondTheFrameIsReadOnlyAsFarAsTheFrameGoes) {
  auto driver = make_row_bus_driver();
  Access::set_state(*driver, 0, TK_STATE_GET_SYS_CONFIG);
  ask(*driver, 0, 0);
  rs485_periph& periph = Access::connector(*driver, 0).periph;
  periph.response.fill(2);
  periph.response[2] = 0;
  periph.response[22] = 255;
  Access::hooks(*driver).on_response(periph);
  EXPECT_EQ(driver->connector(0).state, TK_STATE_RUM_UPDATE);
}

TEST_F(TessikConnResponsesTest, WithRunningRefreshesThe74thAnswerAsksEveryConnectorForItsConfigurationAgain) {
  ScopedOption refresh(opt::d_running_get_system_config, 1);
  auto driver = make_row_bus_driver();
  Access::set_driver_state(*driver, TK_DRIVER_STATE_RUNNING);
  for (int i = 0; i < kTkConnectors; ++i) Access::set_state(*driver, i, TK_STATE_RUNNING);
  for (int n = 1; n < 74; ++n) {
    ask(*driver, n % 4, 18);
    answer(*driver, n % 4, {});
  }
  EXPECT_EQ(driver->driver_state(), TK_DRIVER_STATE_RUNNING);
  ask(*driver, 0, 18);
  answer(*driver, 0, {});
  EXPECT_EQ(driver->driver_state(), TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG);
  for (int i = 0; i < kTkConnectors; ++i) EXPECT_EQ(driver->connector(i).state, TK_STATE_RUNNING_GET_SYS_CONFIG) << i;
  const std::vector<TkCommand> request = ask(*driver, 1, 19);
  ASSERT_EQ(request.size(), 2u);
  EXPECT_EQ(request[0], (TkCommand{TK_CMD_GET_SYSTEM_CONFIG, 0, 0, 0, 0}));
  EXPECT_EQ(request[1][0], TK_CMD_GET_NEW_SEED);
}

}  // namespace
