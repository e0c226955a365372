// The simulated SRM's addressing and boot answers, alone and in a chain.
#include "comm/sim/srm_sim_periph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/sim/sim_srm_chain.h"
#include "sim_packets.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;

// Sends display messages to simulated modules and checks the answers and the address state that
// follow. A module without an assigned address uses 32 plus its position, and a set-address
// message with its serial replaces that. In a chain the turn to answer an address request moves on
// once the module before has its address. Boot and reset messages act on the module they are
// addressed to, while the reset of all controllers goes out to destination 0. Answers wait in a
// queue that next_of empties one packet at a time, so their order is checked too.
constexpr uint32_t kSrmSimTestRequestKey = 0xF2A5;
constexpr uint32_t kSrmSimTestSetAddressKey = 0xE9;
constexpr uint32_t kSrmSimTestDaisyStatusKey = 0xE8;

// Builds a set-address message: six serial bytes, lowest first, then the address in byte 6. Serial
// 0x123456789ABC starts BC 9A 78. A shorter length cuts the message off, and the bounds below keep
// the writes inside the vector: length 6 has no address byte, length 7 ends with it.
std::vector<uint8_t> srm_sim_set_address(uint64_t serial, uint8_t address, std::size_t length = 8) {
  std::vector<uint8_t> data(length, 0);
  for (std::size_t i = 0; i < std::min<std::size_t>(length, 6); ++i) data[i] = static_cast<uint8_t>(serial >> (8 * i));
  if (length > 6) data[6] = address;
  return display_message(kSrmSimTestSetAddressKey, 0, data);
}

uint32_t srm_sim_key_of(const Comm::SimPacket& packet) { return Comm::can_key(Comm::incab_id(packet)); }

TEST(SrmSimChainTest, OnlyTheFirstUnaddressedModuleAnswersAndAnAddressPassesTheTurnOn) {
  Comm::SimSrmChain chain;
  for (uint64_t serial : {0x0000'1234'5678'9ABCull, 0x2222ull, 0x3333ull}) chain.add(serial, Comm::FirmwareVersion{});
  const auto request = display_message(kSrmSimTestRequestKey, 0, {1});

  chain.receive(request);
  Comm::SimPacket answer{};
  ASSERT_TRUE(chain.next_packet(0, answer));
  EXPECT_EQ(srm_sim_key_of(answer), kSrmSimTestDaisyStatusKey);
  EXPECT_EQ(Comm::incab_group(Comm::incab_id(answer)), 15);
  // No address is assigned yet, so the source is 32 plus position 0.
  EXPECT_EQ(Comm::incab_src_addr(Comm::incab_id(answer)), 32);
  EXPECT_EQ(data_of(answer), (std::vector<uint8_t>{0xBC, 0x9A, 0x78, 0x56, 0x34, 0x12, 0, 0}));
  // One request draws one answer from the whole chain: the two modules behind stay quiet while the
  // first has no address.
  EXPECT_FALSE(chain.next_packet(0, answer));

  chain.receive(srm_sim_set_address(0x1234'5678'9ABC, 0x40));
  EXPECT_TRUE(chain.module(0).addressed());
  EXPECT_EQ(chain.module(0).address(), 0x40);
  chain.receive(request);
  ASSERT_TRUE(chain.next_packet(0, answer));
  // The second module now answers from 32 + 1 = 33; its first data byte 0x22 is the low byte of
  // serial 0x2222.
  EXPECT_EQ(Comm::incab_src_addr(Comm::incab_id(answer)), 33);
  EXPECT_EQ(data_of(answer)[0], 0x22);
  EXPECT_FALSE(chain.next_packet(0, answer));
}

TEST(SrmSimPeriphTest, ASetAddressTakesOnlyWithTheModulesSerialAndAllItsBytes) {
  struct Case {
    const char* name;
    std::vector<uint8_t> packet;
    bool takes;
  };
  // The two wrong serials differ in one bit below or above the 32-bit boundary, so a comparison of
  // just one half would let one of them through.
  const Case cases[] = {
      {"matching", srm_sim_set_address(0x0000'ABCD'0000'1111, 50), true},
      {"other low word", srm_sim_set_address(0x0000'ABCD'0000'1112, 50), false},
      {"other high word", srm_sim_set_address(0x0000'ABCE'0000'1111, 50), false},
      {"no address byte", srm_sim_set_address(0x0000'ABCD'0000'1111, 50, 6), false},
      {"address byte only", srm_sim_set_address(0x0000'ABCD'0000'1111, 50, 7), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::SrmSimPeriph module(2, 0x0000'ABCD'0000'1111, Comm::FirmwareVersion{});
    module.receive(c.packet, true);
    EXPECT_EQ(module.addressed(), c.takes);
    // A refused message leaves position 2 at its default of 32 + 2 = 34.
    EXPECT_EQ(module.address(), c.takes ? 50 : 34);
  }
}

TEST(SrmSimPeriphTest, ADeviceResetClearsTheAddressAndIdentifiesWithTheImageVersion) {
  Comm::SrmSimPeriph module(0, 0x77, Comm::FirmwareVersion{0xBEEF, 2, 5, 9});
  module.receive(srm_sim_set_address(0x77, 45), true);
  ASSERT_TRUE(module.addressed());

  // Address 44 is not this module's, so the reset must neither clear anything nor queue an
  // identify.
  module.receive(display_message(0xBE, 44), true);
  EXPECT_FALSE(next_of(module, 0));
  module.receive(display_message(0xBE, 45), true);
  EXPECT_FALSE(module.addressed());
  const auto identify = next_of(module, 0);
  ASSERT_TRUE(identify);
  EXPECT_EQ(srm_sim_key_of(*identify), 0xE0u);
  // The first version field, 0xBEEF, travels low byte first as EF BE; 2, 5 and 9 follow as single
  // bytes and the rest is zero.
  EXPECT_EQ(data_of(*identify), (std::vector<uint8_t>{38, 0xEF, 0xBE, 2, 5, 9, 0, 0, 0, 0}));

  // Without an address it answers a request again.
  module.receive(display_message(kSrmSimTestRequestKey, 0, {1}), true);
  const auto answer = next_of(module, 0);
  ASSERT_TRUE(answer);
  EXPECT_EQ(srm_sim_key_of(*answer), kSrmSimTestDaisyStatusKey);
}

TEST(SrmSimPeriphTest, ABootAddressedToTheModuleReportsItsDetectedDevicesInOrder) {
  Comm::SrmSimPeriph module(1, 0x5, Comm::FirmwareVersion{});
  module.set_kalvorn_mode(2);
  module.set_seed_sensor_detection(0xA);
  module.set_drive_flags(true, false, true);
  module.set_liquid_flags(false, true);

  // Address 32 belongs to position 0. This module sits at position 1 and listens on 33 until it is
  // given another address.
  module.receive(display_message(0xE5, 32), true);
  EXPECT_FALSE(next_of(module, 0));
  module.receive(display_message(0xE5, 33), true);

  // The first answer names the boot message's key, 0xE5, in its second byte. The seed sensor
  // detection value 0xA comes back in the upper four bits, as 0xA0.
  const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> expected = {
      {0xE4, {0x00, 0xE5, 0x00, 0x00}},      {0xC0, {0, 2}}, {0xA0, {0x90, 0}}, {0x9B, {0x30}}, {0xA1, {0xA0}},
      {0xF2A6, {0x40, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& [key, data] : expected) {
    const auto packet = next_of(module, 0);
    ASSERT_TRUE(packet) << key;
    EXPECT_EQ(srm_sim_key_of(*packet), key);
    EXPECT_EQ(data_of(*packet), data) << key;
    EXPECT_EQ(Comm::incab_src_addr(Comm::incab_id(*packet)), 33);
  }
  // The own status reports start a tenth of a second or more later, so nothing else is due at time
  // 0.
  EXPECT_FALSE(next_of(module, 0));
}

TEST(SrmSimPeriphTest, DamagedPacketsAndOtherMessagesChangeNothing) {
  Comm::SrmSimPeriph module(0, 0x5, Comm::FirmwareVersion{});
  std::vector<uint8_t> truncated = srm_sim_set_address(0x5, 40);
  // The serial matches this module, so a receiver that ignored the missing bytes could take
  // address 40 and fail the check below.
  truncated.resize(12);
  std::vector<uint8_t> reset_all = display_message(0xF207, 0, {1});
  const std::vector<std::vector<uint8_t>> packets = {{}, {0, 8}, truncated, reset_all, display_message(0xE0, 32)};
  for (const auto& packet : packets) module.receive(packet, false);
  EXPECT_FALSE(module.addressed());
  EXPECT_FALSE(next_of(module, 0));
}

TEST(SrmSimPeriphTest, AResetOfAllControllersClearsTheAddressAndTheBootWithoutAnIdentify) {
  Comm::SrmSimPeriph module(0, 0x5, Comm::FirmwareVersion{});
  module.receive(srm_sim_set_address(0x5, 40), true);
  module.receive(display_message(0xE5, 40), true);
  // Empties the boot answers. This first poll after the boot also starts the clock of the module's
  // own reports.
  while (next_of(module, 0)) {
  }
  ASSERT_TRUE(next_of(module, 200'000)) << "booted, it reports its own status";
  // Whatever is left here would otherwise look like a report sent after the reset.
  while (next_of(module, 200'000)) {
  }

  module.receive(display_message(0xF207, 0, {1}), true);

  EXPECT_FALSE(module.addressed());
  // A module still booted would have several reports due by one second, so silence shows that the
  // boot state is gone. The addressed reset, key 0xBE, differs in that it does send an identify.
  EXPECT_FALSE(next_of(module, 1'000'000)) << "no identify, no own reports before the next boot";
  module.receive(display_message(kSrmSimTestRequestKey, 0, {1}), true);
  const auto answer = next_of(module, 1'000'000);
  ASSERT_TRUE(answer);
  EXPECT_EQ(srm_sim_key_of(*answer), kSrmSimTestDaisyStatusKey);
}

}  // namespace

TEST(SrmSimPeriphTest, WithoutRecordedDiagnosticsTheStatusReportsAHealthySupplyAndNoBusErrors) {
  Comm::SrmSimPeriph module(0, 0x5, Comm::FirmwareVersion{});
  // No boot message is sent: a recorded status goes out regardless of the boot state. With no
  // supply recorded, byte 1 reads 135, which is 13.5 V in tenths.
  module.queue_srm_status(0, 3, veltrin::protobuf::SrmData_SrmDataDetails());
  const auto status = next_of(module, 0);
  ASSERT_TRUE(status);
  EXPECT_EQ(data_of(*status), (std::vector<uint8_t>{3, 135, 0, 0, 0, 0, 0, 0}));
}

TEST(SrmSimPeriphTest, AStatusRecordWithEventBytesAlsoSendsTheEventStatusMessage) {
  Comm::SrmSimPeriph module(0, 0x5, Comm::FirmwareVersion{});
  veltrin::protobuf::SrmData_SrmDataDetails srm;
  srm.set_ground_speed_x100(220);
  module.queue_srm_status(0, 3, srm);
  ASSERT_TRUE(next_of(module, 0));
  EXPECT_FALSE(next_of(module, 0)) << "a record without event bytes sends its status only";

  const std::vector<uint8_t> events = {0x08, 0, 0, 0, 0, 0, 0, 0x80};
  // Built from a range because the bytes contain zeros; a C string would end at the second byte.
  srm.set_event_status(std::string(events.begin(), events.end()));
  module.queue_srm_status(0, 4, srm);
  // The status comes first and the event bytes follow unchanged as a message of their own.
  const auto status = next_of(module, 0);
  ASSERT_TRUE(status);
  EXPECT_EQ(srm_sim_key_of(*status), 0xF2A4u);
  const auto event_status = next_of(module, 0);
  ASSERT_TRUE(event_status);
  EXPECT_EQ(srm_sim_key_of(*event_status), 0xC2u);
  EXPECT_EQ(data_of(*event_status), events);

  // Bytes of another length are no event status.
  srm.set_event_status(std::string(7, '\x01'));
  // Seven bytes instead of eight: the event message is left out, but the status of the same record
  // still goes out.
  module.queue_srm_status(0, 5, srm);
  ASSERT_TRUE(next_of(module, 0));
  EXPECT_FALSE(next_of(module, 0));
}
