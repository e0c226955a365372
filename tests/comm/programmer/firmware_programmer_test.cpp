// The firmware programmer: whole runs in both dialects, the step timer's
// resends, erasing, the process-wide lock, which modules are taken into a
// run, and what it does with answers it must not trust.
#include "comm/programmer/firmware_programmer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comm/buses/bus_rs422.h"
#include "comm/link/comm_modes.h"
#include "comm/programmer/fake_firmware.h"
#include "comm/programmer/programmer_harness.h"
#include "comm/programmer/programming_lock.h"
#include "comm/scripted_source.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

constexpr Comm::FirmwareVersion kProgImageVersion{.crc = 0x1234, .major = 2, .minor = 5, .build = 7};
constexpr Comm::FirmwareVersion kProgOldVersion{.crc = 0x1111, .major = 1, .minor = 0, .build = 0};
constexpr int kProgSrmType = 0x25;
constexpr int kProgEdmType = 0x40;
constexpr uint32_t kProgImageStart = 0x1000;

std::shared_ptr<FakeFirmware> prog_image(std::size_t count) {
  return std::make_shared<FakeFirmware>(kProgImageVersion, fake_image_bytes(count), kProgImageStart);
}

// An image with bytes to count but none to read: programming goes from
// erasing straight to stopping.
std::shared_ptr<FakeFirmware> prog_image_without_blocks() {
  auto image = prog_image(0);
  image->set_size(100);
  return image;
}

// A program message: address (little-endian), the type in the local-bus
// dialect, then count image bytes from first.
SentMessage prog_block(uint32_t address, std::optional<int> type, int first, int count) {
  std::vector<uint8_t> data = {static_cast<uint8_t>(address), static_cast<uint8_t>(address >> 8),
                               static_cast<uint8_t>(address >> 16), static_cast<uint8_t>(address >> 24)};
  if (type) data.push_back(static_cast<uint8_t>(*type));
  for (int i = 0; i < count; ++i) data.push_back(static_cast<uint8_t>(first + i));
  return {type ? 0xB8 : 0xE2, 0xFF, data};
}

const SentMessage kProgKeepAlive{0xE1, 0xFF, std::vector<uint8_t>(8, 0xFF)};

class FirmwareProgrammerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(Comm::firmware_programming_active()); }

  // Lists the modules and lets them identify with an old version, then
  // runs the 3 s before the run starts.
  void start_bootloader_run(std::initializer_list<int> addresses) {
    for (const int address : addresses) {
      owner.add_device(address, 0);
      h.identify(address, kProgSrmType, kProgOldVersion);
    }
    EXPECT_EQ(h.run_for(3000), std::vector<TimedMessage>{});
  }

  Comm::FirmwareProgrammer owner;
  ProgrammerHarness h{owner};
};

TEST_F(FirmwareProgrammerTest, ABootloaderRunErasesProgramsStopsAndResets) {
  owner.add_programmer(false, kProgSrmType, prog_image(40));
  owner.add_device(0x80, 0xAABB'1122'3344'5566);
  h.identify(0x80, kProgSrmType, kProgOldVersion);
  EXPECT_TRUE(owner.is_device_in_programming(0x80));
  EXPECT_FALSE(owner.is_device_current(0x80));

  EXPECT_EQ(h.run_for(3000), std::vector<TimedMessage>{}) << "the run starts 3 s after the module is taken";
  EXPECT_TRUE(Comm::firmware_programming_active());
  std::vector<SentMessage> sent = h.frame();
  EXPECT_TRUE(owner.is_busy());
  h.respond(0x80, 0xE1, 0);
  for (const int number : {0xE2, 0xE2, 0xE3}) {
    for (SentMessage& message : h.frame()) sent.push_back(message);
    if (number == 0xE3) {
      EXPECT_EQ(owner.get_progress(0x80), 100) << "every byte sent";
    }
    h.respond(0x80, number, 0);
  }
  for (SentMessage& message : h.frame()) sent.push_back(message);
  EXPECT_EQ(sent, (std::vector<SentMessage>{
                      {0xE1, 0x80, {0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0, 0}},
                      prog_block(kProgImageStart, std::nullopt, 0, 32),
                      prog_block(kProgImageStart + 32, std::nullopt, 32, 8),
                      {0xE3, 0x80, {0x34, 0x12}},
                      {0xBE, 0x80, {1}},
                  }));

  h.identify(0x80, kProgSrmType, kProgImageVersion);
  EXPECT_FALSE(Comm::firmware_programming_active()) << "the module came back: the run is over";
  EXPECT_FALSE(owner.is_busy());
  EXPECT_TRUE(owner.is_device_current(0x80));
  EXPECT_EQ(h.run_for(5000), std::vector<TimedMessage>{});
}

TEST_F(FirmwareProgrammerTest, ALocalBusRunNamesTheTypeAndCompletesAsItQueuesTheResets) {
  owner.add_programmer(true, kProgEdmType, prog_image(60));
  owner.add_device(5, 0);
  owner.add_device(6, 0);
  h.request_firmware(5, kProgEdmType);
  h.request_firmware(6, kProgEdmType);
  EXPECT_EQ(h.run_for(3000), std::vector<TimedMessage>{});
  std::vector<SentMessage> sent = h.frame();
  h.respond_local(5, 0xB6, kProgEdmType + 1, 0);
  h.respond_local(6, 0xB6, kProgEdmType + 1, 0);
  EXPECT_EQ(h.frame(), std::vector<SentMessage>{}) << "answers for another type change nothing";
  for (const int number : {0xB6, 0xB8, 0xB8}) {
    h.respond_local(5, number, kProgEdmType, 0);
    h.respond_local(6, number, kProgEdmType, 0);
    for (SentMessage& message : h.frame()) sent.push_back(message);
  }
  h.respond_local(5, 0xB9, kProgEdmType, 0);
  h.respond_local(6, 0xB9, kProgEdmType, 0);
  EXPECT_EQ(sent, (std::vector<SentMessage>{
                      {0xB6, 5, {kProgEdmType}},
                      {0xB6, 6, {kProgEdmType}},
                      prog_block(kProgImageStart, kProgEdmType, 0, 48),
                      prog_block(kProgImageStart + 48, kProgEdmType, 48, 12),
                      {0xB9, 5, {0x34, 0x12, kProgEdmType}},
                      {0xB9, 6, {0x34, 0x12, kProgEdmType}},
                  }));

  // The stop answers lead to the resets, queued at once while the
  // programmer is already done; it stays busy until they are out.
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  ASSERT_GT(owner.run(packet, h.now_us()), 0);
  EXPECT_EQ(Comm::pdu_format(Comm::incab_id(packet)), 0xB3);
  EXPECT_FALSE(Comm::firmware_programming_active());
  EXPECT_TRUE(owner.is_busy());
  EXPECT_FALSE(owner.is_device_in_programming(5));
  ASSERT_GT(owner.run(packet, h.now_us()), 0);
  EXPECT_EQ(Comm::incab_data(packet)[0], kProgEdmType);
  EXPECT_EQ(Comm::pdu_specific(Comm::incab_id(packet)), 6);
  EXPECT_FALSE(owner.is_busy());
  EXPECT_EQ(owner.run(packet, h.now_us()), 0);
}

TEST_F(FirmwareProgrammerTest, ABlockIsResentTwiceAndTheSilentModuleIsLeftAtTheFourthFiring) {
  owner.add_programmer(false, kProgSrmType, prog_image(64));
  start_bootloader_run({0x80, 0x81});
  EXPECT_EQ(h.frame().size(), 2u);
  h.respond(0x80, 0xE1, 0);
  h.respond(0x81, 0xE1, 0);

  std::vector<TimedMessage> sent = h.run_for(1);
  h.respond(0x80, 0xE2, 0);
  for (TimedMessage& message : h.run_for(310)) sent.push_back(message);
  EXPECT_EQ(sent, (std::vector<TimedMessage>{
                      {3000, prog_block(kProgImageStart, std::nullopt, 0, 32)},
                      {3100, prog_block(kProgImageStart, std::nullopt, 0, 32)},
                      {3200, prog_block(kProgImageStart, std::nullopt, 0, 32)},
                      {3310, prog_block(kProgImageStart + 32, std::nullopt, 32, 32)},
                  }));
  h.respond(0x80, 0xE2, 0);
  EXPECT_EQ(h.frame(), (std::vector<SentMessage>{{0xE3, 0x80, {0x34, 0x12}}, {0xE3, 0x81, {0x34, 0x12}}}))
      << "the answering module alone ends a block; both are told to stop";
}

TEST_F(FirmwareProgrammerTest, UnansweredStepsAreSentThreeTimesAndEndAtTheFourthFiring) {
  owner.add_programmer(false, kProgSrmType, prog_image_without_blocks());
  start_bootloader_run({0x80});
  h.frame();
  h.respond(0x80, 0xE1, 0);
  const SentMessage stop{0xE3, 0x80, {0x34, 0x12}};
  const SentMessage reset{0xBE, 0x80, {1}};
  EXPECT_EQ(h.run_for(9100), (std::vector<TimedMessage>{
                                 {3000, stop}, {4000, stop}, {5000, stop}, {6000, reset}, {8000, reset},
                                 {10000, reset}}));
  EXPECT_FALSE(Comm::firmware_programming_active());
  EXPECT_FALSE(owner.is_busy());
}

TEST_F(FirmwareProgrammerTest, ErasingKeepsAliveEverySecondAndAnInProgressAnswerKeepsItsTimer) {
  struct Case {
    const char* name;
    bool local_bus;
    SentMessage erase;
    SentMessage reset;
  };
  const Case cases[] = {
      {"bootloader", false, {0xE1, 0x80, {0x07, 0, 0, 0, 0, 0, 0, 0}}, {0xBE, 0x80, {1}}},
      {"local bus", true, {0xB6, 0x80, {kProgEdmType}}, {0xB3, 0x80, {kProgEdmType}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::FirmwareProgrammer case_owner;
    ProgrammerHarness run(case_owner);
    case_owner.add_programmer(c.local_bus, kProgEdmType, prog_image(400));
    case_owner.add_device(0x80, 7);
    run.request_firmware(0x80, kProgEdmType);
    std::vector<TimedMessage> sent = run.run_for(8000);
    if (c.local_bus) {
      run.respond_local(0x80, 0xB6, kProgEdmType, 2);
    } else {
      run.respond(0x80, 0xE1, 2);
    }
    for (TimedMessage& message : run.run_for(6010)) sent.push_back(message);
    EXPECT_EQ(case_owner.get_progress(0x80), 48) << "4800 of 10000 bytes after 6 s of erasing";
    for (TimedMessage& message : run.run_for(6000)) sent.push_back(message);
    EXPECT_EQ(case_owner.get_progress(0x80), 96);
    for (TimedMessage& message : run.run_for(42000)) sent.push_back(message);
    EXPECT_EQ(case_owner.get_busy_progress(), 96) << "erasing never counts past 9600 bytes";
    for (TimedMessage& message : run.run_for(2000)) sent.push_back(message);

    std::vector<TimedMessage> expected;
    for (int64_t ms = 3000; ms <= 63000; ms += 1000) {
      if (ms > 3000) expected.push_back({ms, kProgKeepAlive});
      if (ms == 3000 || ms == 23000 || ms == 43000) expected.push_back({ms, c.erase});
    }
    expected.push_back({63000, c.reset});
    EXPECT_EQ(sent, expected) << "resent 20 s and 40 s after the start although erasing began at 8 s";
  }
}

TEST_F(FirmwareProgrammerTest, OneProgrammerAtATimeHoldsTheLockAndTheGatewayBusRunsShortFrames) {
  ManualClock clock;
  ScriptedSource wire;
  Comm::CommModes modes;
  Comm::BusRs422 bus(wire, modes, clock);
  Comm::FirmwareProgrammer second_owner;
  ProgrammerHarness second(second_owner);
  owner.add_programmer(false, kProgSrmType, prog_image_without_blocks());
  second_owner.add_programmer(false, 0x26, prog_image(32));
  owner.add_device(0x80, 0);
  second_owner.add_device(0x90, 0);
  h.identify(0x80, kProgSrmType, kProgOldVersion);
  second.identify(0x90, 0x26, kProgOldVersion);
  EXPECT_EQ(bus.frame_length_ms(), 40);

  std::vector<TimedMessage> first_sent;
  std::vector<TimedMessage> second_sent;
  auto run_both = [&](int64_t ms) {
    for (int64_t frame = 0; frame < ms / 10; ++frame) {
      for (TimedMessage& message : h.run_for(10)) first_sent.push_back(message);
      for (TimedMessage& message : second.run_for(10)) second_sent.push_back(message);
    }
  };
  run_both(3010);
  EXPECT_EQ(bus.frame_length_ms(), 10);
  h.respond(0x80, 0xE1, 0);
  run_both(10);
  h.respond(0x80, 0xE3, 0);
  run_both(10);
  h.identify(0x80, kProgSrmType, kProgImageVersion);
  EXPECT_EQ(bus.frame_length_ms(), 40) << "the first run is over";
  EXPECT_EQ(first_sent.size(), 3u);
  EXPECT_EQ(second_sent, std::vector<TimedMessage>{}) << "the second waits for the lock";

  run_both(3010);
  EXPECT_EQ(bus.frame_length_ms(), 10);
  EXPECT_EQ(second_sent, (std::vector<TimedMessage>{{6030, {0xE1, 0x90, std::vector<uint8_t>(8, 0)}}}))
      << "the second takes the lock in its next tick and starts 3 s later";
}

TEST_F(FirmwareProgrammerTest, WhatAnIdentifyOrARequestDecides) {
  struct Case {
    const char* name;
    bool force;
    int message;  // 0xE0 identify or 0xB5 request firmware
    int type;
    Comm::FirmwareVersion reported;
    bool programmed;
    bool current;
  };
  const Case cases[] = {
      {"same version and check value", false, 0xE0, kProgSrmType, kProgImageVersion, false, true},
      {"another check value", false, 0xE0, kProgSrmType, {.crc = 0x1235, .major = 2, .minor = 5, .build = 7}, true, false},
      {"another build", false, 0xE0, kProgSrmType, {.crc = 0x1234, .major = 2, .minor = 5, .build = 8}, true, false},
      {"same version, forced", true, 0xE0, kProgSrmType, kProgImageVersion, true, false},
      {"a request for firmware", false, 0xB5, kProgSrmType, kProgImageVersion, true, false},
      {"a type without a programmer", false, 0xE0, 0x26, kProgOldVersion, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption force(opt::force_srm_fw_update, c.force ? 1 : 0);
    Comm::FirmwareProgrammer case_owner;
    ProgrammerHarness run(case_owner);
    case_owner.add_programmer(false, kProgSrmType, prog_image(32));
    case_owner.add_device(0x80, 0);
    if (c.message == 0xE0) {
      run.identify(0x80, c.type, c.reported);
    } else {
      run.request_firmware(0x80, c.type);
    }
    EXPECT_EQ(case_owner.is_device_in_programming(0x80), c.programmed);
    EXPECT_EQ(case_owner.is_device_current(0x80), c.current);
  }
}

TEST_F(FirmwareProgrammerTest, AForcedUpdateProgramsAModuleOncePerRunOfTheSystem) {
  ScopedOption force(opt::force_srm_fw_update, 1);
  owner.add_programmer(false, kProgSrmType, prog_image(32));
  owner.add_device(0x80, 0);
  h.identify(0x80, kProgSrmType, kProgImageVersion);
  EXPECT_TRUE(owner.is_device_in_programming(0x80));
  owner.reset(h.now_us());
  owner.add_device(0x80, 0);
  h.identify(0x80, kProgSrmType, kProgImageVersion);
  EXPECT_FALSE(owner.is_device_in_programming(0x80));
  EXPECT_TRUE(owner.is_device_current(0x80));
}

TEST_F(FirmwareProgrammerTest, AnUnlistedAddressIsNotCurrentAndIsListed) {
  owner.add_programmer(false, kProgSrmType, prog_image(32));
  EXPECT_FALSE(owner.is_device_current(0x70));
  h.identify(0x70, kProgSrmType, kProgImageVersion);
  EXPECT_TRUE(owner.is_device_current(0x70)) << "listed by the first question, so its identify counts";
  h.identify(0x71, kProgSrmType, kProgImageVersion);
  EXPECT_FALSE(owner.is_device_current(0x71)) << "an identify of an unlisted module is not kept";
}

TEST_F(FirmwareProgrammerTest, VersionsAreThoseOfTheProgrammersImages) {
  owner.add_programmer(false, kProgSrmType, prog_image(32));
  EXPECT_EQ(owner.get_version(kProgSrmType), kProgImageVersion);
  EXPECT_EQ(owner.get_version(0x26), Comm::FirmwareVersion{});
  EXPECT_TRUE(owner.get_version(0x26).is_zero());
}

TEST_F(FirmwareProgrammerTest, ModulesThatIdentifyBeforeTheStartShareTheRunLaterOnesWait) {
  owner.add_programmer(false, kProgSrmType, prog_image(32));
  for (const int address : {0x80, 0x81, 0x82}) owner.add_device(address, 0);
  take_log_lines();
  h.identify(0x80, kProgSrmType, kProgOldVersion);
  h.run_for(2000);
  h.identify(0x81, kProgSrmType, kProgOldVersion);
  h.run_for(1010);
  h.identify(0x82, kProgSrmType, kProgOldVersion);
  EXPECT_TRUE(owner.is_device_in_programming(0x81));
  EXPECT_FALSE(owner.is_device_in_programming(0x82));
  const auto lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "FirmwareProgrammer: Starting programming for 2 devices of type 25\n"),
            lines.end());
}

TEST_F(FirmwareProgrammerTest, AnswersFromOutsideTheRunAreIgnored) {
  owner.add_programmer(false, kProgSrmType, prog_image_without_blocks());
  owner.add_device(0x81, 0);
  start_bootloader_run({0x80});
  h.frame();
  h.respond(0x81, 0xE1, 0);
  EXPECT_EQ(h.frame(), std::vector<SentMessage>{}) << "not taken as the erase's answer";
  h.respond(0x80, 0xE1, 0);
  h.frame();
  h.respond(0x80, 0xE3, 0);
  EXPECT_EQ(h.frame(), (std::vector<SentMessage>{{0xBE, 0x80, {1}}})) << "0x81 never joined the run";
  h.identify(0x81, kProgSrmType, kProgOldVersion);
  EXPECT_TRUE(Comm::firmware_programming_active()) << "a stranger's identify does not end the reset";
  h.identify(0x80, kProgSrmType, kProgOldVersion);
  EXPECT_FALSE(Comm::firmware_programming_active());
}

TEST_F(FirmwareProgrammerTest, DamagedOrForeignAnswersChangeNothing) {
  owner.add_programmer(false, kProgSrmType, prog_image(32));
  start_bootloader_run({0x80});
  h.frame();
  struct Case {
    const char* name;
    int number;
    std::vector<uint8_t> data;
  };
  const Case cases[] = {
      {"response without status", 0xE4, {0x00, 0xE1, 0x00}},
      {"response to another message", 0xE4, {0x00, 0xE2, 0x00, 0}},
      {"response with a failed status", 0xE4, {0x00, 0xE1, 0x00, 1}},
      {"local-bus response without status", 0xB7, {0x00, 0xE1, 0x00, kProgSrmType}},
      {"identify without a full version", 0xE0, {kProgSrmType, 1, 2, 3, 4}},
      {"request without a type", 0xB5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.receive(c.number, 0x80, c.data);
    EXPECT_EQ(h.frame(), std::vector<SentMessage>{});
  }
  std::array<uint8_t, 11> cut{};  // announces 20 data bytes, holds 1
  cut[1] = 20;
  Comm::set_incab_id(cut, 0xF080E428);
  owner.process_packet(cut, h.now_us());
  owner.process_packet(std::span(cut).first(5), h.now_us());
  EXPECT_EQ(h.frame(), std::vector<SentMessage>{});
  h.respond(0x80, 0xE1, 0);
  EXPECT_EQ(h.frame(), std::vector<SentMessage>{prog_block(kProgImageStart, std::nullopt, 0, 32)})
      << "a proper answer still ends the erase";
}

TEST_F(FirmwareProgrammerTest, AnImageWithNothingToProgramTakesNoModule) {
  struct Case {
    const char* name;
    std::shared_ptr<Comm::Firmware> image;
  };
  auto empty = prog_image(32);
  empty->set_size(0);
  const Case cases[] = {
      {"version all zero", std::make_shared<FakeFirmware>(Comm::FirmwareVersion{}, fake_image_bytes(32))},
      {"no bytes", empty},
      {"no image family", Comm::Firmware::create({.path = "./firmware/srm.hex", .kind = Comm::kFirmwareKindC2000})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::FirmwareProgrammer case_owner;
    ProgrammerHarness run(case_owner);
    case_owner.add_programmer(false, kProgSrmType, c.image);
    case_owner.add_device(0x80, 0);
    case_owner.add_device(0x81, 0);
    run.identify(0x80, kProgSrmType, kProgOldVersion);
    run.request_firmware(0x81, kProgSrmType);
    EXPECT_FALSE(case_owner.is_device_in_programming(0x80));
    EXPECT_FALSE(case_owner.is_device_in_programming(0x81));
    EXPECT_TRUE(case_owner.is_device_current(0x80)) << "identified, and nothing to bring it to";
    EXPECT_TRUE(case_owner.is_device_current(0x81));
    EXPECT_EQ(run.run_for(4000), std::vector<TimedMessage>{});
    EXPECT_FALSE(Comm::firmware_programming_active());
  }
}

TEST_F(FirmwareProgrammerTest, AnImageThatCannotBeReadEndsTheRunBeforeErasing) {
  auto image = prog_image(32);
  image->set_reader_opens(false);
  owner.add_programmer(false, kProgSrmType, image);
  start_bootloader_run({0x80});
  EXPECT_EQ(h.run_for(3000), std::vector<TimedMessage>{});
  EXPECT_FALSE(Comm::firmware_programming_active());
  EXPECT_FALSE(owner.is_busy());
  EXPECT_FALSE(owner.is_device_in_programming(0x80));
}

TEST_F(FirmwareProgrammerTest, AResetAbandonsTheRunAndFreesTheLock) {
  owner.add_programmer(false, kProgSrmType, prog_image(32));
  start_bootloader_run({0x80});
  h.frame();
  owner.reset(h.now_us());
  EXPECT_FALSE(Comm::firmware_programming_active());
  EXPECT_FALSE(owner.is_busy());
  EXPECT_FALSE(owner.is_device_in_programming(0x80));
  EXPECT_EQ(h.run_for(30000), std::vector<TimedMessage>{});
  h.identify(0x80, kProgSrmType, kProgOldVersion);
  EXPECT_FALSE(owner.is_device_in_programming(0x80)) << "no longer listed";
}

TEST_F(FirmwareProgrammerTest, AProgrammerDestroyedMidRunFreesTheLock) {
  {
    Comm::FirmwareProgrammer case_owner;
    ProgrammerHarness run(case_owner);
    case_owner.add_programmer(false, kProgSrmType, prog_image(32));
    case_owner.add_device(0x80, 0);
    run.identify(0x80, kProgSrmType, kProgOldVersion);
    run.run_for(3010);
    ASSERT_TRUE(Comm::firmware_programming_active());
  }
  EXPECT_FALSE(Comm::firmware_programming_active());
}

TEST_F(FirmwareProgrammerTest, APacketThatDoesNotFitStaysQueued) {
  owner.add_programmer(false, kProgSrmType, prog_image(32));
  start_bootloader_run({0x80});
  std::array<uint8_t, 17> small{};
  EXPECT_EQ(owner.run(small, h.now_us()), 0);
  EXPECT_EQ(h.frame(), (std::vector<SentMessage>{{0xE1, 0x80, std::vector<uint8_t>(8, 0)}}));
}

}  // namespace
