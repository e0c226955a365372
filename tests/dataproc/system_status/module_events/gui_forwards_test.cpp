// Status reports forwarded to the GUI, the raw receiver text and the CAN
// test capture file.
#include "dataproc/system_status/module_events/gui_forwards.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "dataproc/system_status/module_events/can_test_capture.h"
#include "dataproc/system_status/module_events/module_event_fixture.h"
#include "options/options.h"
#include "packets/dc_dug_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_status_packets.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using GuiForwardsTest = ModuleEventTest;

template <typename Block>
Block gui_forward_block(const std::vector<unsigned char>& bytes) {
  Block block{};
  EXPECT_EQ(bytes.size(), sizeof block);
  std::memcpy(&block, bytes.data(), std::min(bytes.size(), sizeof block));
  return block;
}

TEST_F(GuiForwardsTest, BlowerValueIsScaledAndFlagsSplit) {
  struct Case {
    uint16_t raw;
    uint8_t flags;
    float value;
    std::array<int32_t, 3> bits;
  };
  const Case cases[] = {
      {65535, 0x07, 34.6f, {1, 1, 1}}, {0, 0x02, 0.0f, {0, 1, 0}}, {32768, 0xF8, 17.30026f, {0, 0, 0}}};
  for (const Case& c : cases) {
    outputs_.gui_blocks.clear();
    services_.calls.clear();
    ThreadComm::DcSrmBlowerControlPacket packet{};
    packet.pressure = c.raw;
    packet.flags = c.flags;
    handle_blower_control_status(context(), packet);
    EXPECT_EQ(services_.calls, std::vector<std::string>{"blower reading " + std::to_string(c.raw)});
    ASSERT_EQ(outputs_.gui_blocks.size(), 1u);
    const auto block = gui_forward_block<GuiBlowerStatusPacket>(outputs_.gui_blocks[0]);
    EXPECT_EQ(block.type, GUI_DATA_IN_BLOWER_CONTROL_STATUS);
    EXPECT_FLOAT_EQ(block.value, c.value) << "raw " << c.raw;
    EXPECT_EQ((std::array<int32_t, 3>{block.flags[0], block.flags[1], block.flags[2]}), c.bits);
  }
}

TEST_F(GuiForwardsTest, FlowReducerWordsKeepTheirOrder) {
  ThreadComm::DcSrmFlowReducerPacket packet{};
  packet.voltage_supply_x100 = 1;
  packet.position = 2;
  packet.pressure_a = 3;
  packet.pressure_b = 4;
  handle_flow_reducer_status(context(), packet);
  EXPECT_EQ(services_.calls, std::vector<std::string>{"flow reducer reading 2"});
  ASSERT_EQ(outputs_.gui_blocks.size(), 1u);
  const auto block = gui_forward_block<GuiFlowReducerStatusPacket>(outputs_.gui_blocks[0]);
  EXPECT_EQ(block.type, GUI_DATA_IN_FLOW_REDUCER_STATUS);
  EXPECT_EQ((std::array<uint16_t, 3>{block.status[0], block.status[1], block.status[2]}),
            (std::array<uint16_t, 3>{2, 3, 4}));
}

TEST_F(GuiForwardsTest, ActivePeripheralTableIsForwardedWholeThenChecked) {
  ThreadComm::DcSrmDeviceTablePacket packet{};
  for (std::size_t i = 0; i < sizeof packet.table; ++i) packet.table[i] = static_cast<uint8_t>(i * 7);
  handle_active_periph_config(context(), packet);
  ASSERT_EQ(outputs_.gui_blocks.size(), 1u);
  const auto block = gui_forward_block<GuiActivePeriphConfigPacket>(outputs_.gui_blocks[0]);
  EXPECT_EQ(block.type, GUI_DATA_IN_ACTIVE_PERIPH_CONFIG);
  EXPECT_EQ(std::memcmp(block.table, packet.table, sizeof block.table), 0);
  EXPECT_EQ(services_.calls, std::vector<std::string>{"daisy chain 0 " + std::to_string(packet.table[439])});
}

TEST_F(GuiForwardsTest, GatewayVersionsAreLoggedThenStored) {
  ThreadComm::DcDugVersionsPacket packet{};
  packet.software[0] = 1;
  packet.software[1] = 2;
  packet.software[2] = 3;
  packet.bootloader[0] = 4;
  packet.bootloader[1] = 5;
  packet.hardware = 6;
  handle_dug_versions(context(), packet);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"data_proc received DC_PACKET_TYPE_DUG_VERSIONS from "
                                                            "data_comm software=1.2.3 bootloader=4.5 hardware=6"});
  EXPECT_EQ(services_.calls, std::vector<std::string>{"store versions 6"});
}

// A raw GPS body: header, length, end flag and the text.
std::vector<uint8_t> gui_forward_raw_gps_body(int32_t length, int32_t end, const std::string& text) {
  std::vector<uint8_t> body(24 + text.size());
  ThreadComm::write_dc_header(body, ThreadComm::DC_PACKET_TYPE_RAW_GPS_DATA, 0);
  std::memcpy(body.data() + 16, &length, 4);
  std::memcpy(body.data() + 20, &end, 4);
  std::memcpy(body.data() + 24, text.data(), text.size());
  return body;
}

TEST_F(GuiForwardsTest, RawGpsTextArrivesWholeWithItsEndFlag) {
  std::string text(300, 'x');
  text[0] = '$';
  text[299] = '\n';
  const auto body = gui_forward_raw_gps_body(300, 1, text);
  handle_raw_gps_data(context(), *reinterpret_cast<const ThreadComm::DcBodyHeader*>(body.data()));
  EXPECT_EQ(services_.calls, std::vector<std::string>{"raw gps 300 end 1"});
  EXPECT_EQ(services_.raw_gps_texts, std::vector<std::string>{text});
}

TEST_F(GuiForwardsTest, RawGpsTextOfABadLengthIsDropped) {
  ScopedOption gps_log{opt::d_gps, 1};
  for (const int32_t length : {-1, kRawGpsTextMax + 1, 5000}) {
    const auto body = gui_forward_raw_gps_body(length, 0, "abc");
    handle_raw_gps_data(context(), *reinterpret_cast<const ThreadComm::DcBodyHeader*>(body.data()));
    EXPECT_EQ(take_log_line_texts(),
              std::vector<std::string>{"Raw GPS text of " + std::to_string(length) + " bytes dropped"});
  }
  EXPECT_TRUE(services_.calls.empty());
}

TEST_F(GuiForwardsTest, RawGpsPacketOwnsItsTextUntilReleased) {
  const std::string text(1000, 'g');  // beyond any small-string buffer
  post_gui_raw_gps_text(text, 1);
  void* packet = ThreadComm::gui_in_pop();
  ASSERT_NE(packet, nullptr);
  const auto* raw = static_cast<const GuiRawGpsTextPacket*>(packet);
  EXPECT_EQ(raw->type, GUI_DATA_IN_TEXT_LINE);
  EXPECT_EQ(raw->end, 1);
  EXPECT_EQ(raw->text, text);
  release_gui_packet(packet);  // the leak checker sees the text freed
  EXPECT_EQ(ThreadComm::gui_in_pop(), nullptr);
}

std::string can_capture_contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

ThreadComm::DcCanTestDataPacket can_capture_packet(uint32_t sequence, uint32_t errors) {
  ThreadComm::DcCanTestDataPacket packet{};
  packet.sequence = sequence;
  packet.module_errors = errors;
  return packet;
}

TEST_F(GuiForwardsTest, CanCaptureTruncatesOnceThenAppends) {
  TempDir dir;
  const std::string path = dir.file("can-test-data.log");
  std::ofstream(path) << "old capture of an earlier run";
  std::vector<std::string> opened;
  {
    CanTestCapture capture([&](const char* name) {
      opened.emplace_back(name);
      return std::fopen(path.c_str(), "wb");
    });
    capture.append(can_capture_packet(0x04030201, 0x08070605));
    capture.append(can_capture_packet(0x0C0B0A09, 0x100F0E0D));
    EXPECT_EQ(can_capture_contents(path),
              std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"));
  }
  EXPECT_EQ(opened, std::vector<std::string>{"./data/can-test-data.log"});
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Opening :./data/can-test-data.log"});
}

TEST_F(GuiForwardsTest, CanCaptureThatCannotOpenTriesAgainAtTheNextPacket) {
  TempDir dir;
  const std::string path = dir.file("can-test-data.log");
  int attempts = 0;
  CanTestCapture capture([&](const char*) { return ++attempts == 1 ? nullptr : std::fopen(path.c_str(), "wb"); });
  capture.append(can_capture_packet(1, 2));
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"Opening :./data/can-test-data.log",
                                                             "Error opening can-log file ./data/can-test-data.log"}));
  capture.append(can_capture_packet(3, 4));
  EXPECT_EQ(attempts, 2);
  capture.append(can_capture_packet(5, 6));
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(can_capture_contents(path).size(), 16u);  // the dropped frame is not written
}

}  // namespace
