// The Lintrel block's data: the scaled value positions and the raw copy of
// a module's data packet, the CPM patches of the raw copy, packets of
// other modules, the legacy record's copy and rates, and when the block is
// sent.
#include "dataproc/module_blocks/lintrel_block.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "dataproc/module_blocks/lintrel_fixture.h"
#include "packets/dc_cpm_packets.h"

namespace {

using lintrel_fixture::lnm_data_packet;
using lintrel_fixture::lnm_put_word;
using Section = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Marks both halves of a packet, control and hz50, as new. A half without its flag is not stored.
// The always-set bit is kept apart because the presence of module 0 hangs on it.
constexpr uint8_t kLnmBothParts = ThreadComm::kSvDataControlFresh | ThreadComm::kSvData50HzFresh;

// A packet whose every field holds a value of its own.
ThreadComm::DcSvDataPacket lnm_full_packet(int module) {
  using namespace Comm;
  auto packet = lnm_data_packet(module, kLnmBothParts | ThreadComm::kSvDataAlways);
  uint8_t* c = packet.control;
  c[lnm_control::kController12v] = 120;
  c[lnm_control::kAuxHarnessGnd] = 3;
  c[lnm_control::kBatteryAVolts] = 125;
  c[lnm_control::kBatteryBVolts] = 118;
  // Battery currents are hundredths with an offset of 2000, so that they can be negative: 2550
  // means 5.5 and 1500 means -5.0.
  lnm_put_word(c, lnm_control::kBatteryAAmps, 2550);
  lnm_put_word(c, lnm_control::kBatteryBAmps, 1500);
  lnm_put_word(c, lnm_control::kGyroX, 10100);
  lnm_put_word(c, lnm_control::kGyroZ, 9900);
  // The three 16-byte drive records get different fill bytes, so a record copied to the wrong
  // place or with the wrong length shows at its first or last byte.
  std::fill_n(c + lnm_control::kDrive1, 16, 0x11);
  std::fill_n(c + lnm_control::kDrive2, 16, 0x22);
  lnm_put_word(c, lnm_control::kHeight, 4250);
  c[lnm_control::kProtected12v] = 130;
  uint8_t* h = packet.hz50;
  lnm_put_word(h, lnm_hz50::kLnmVelocity, 550);
  lnm_put_word(h, lnm_hz50::kGpsVelocity, 560);
  lnm_put_word(h, lnm_hz50::kRadarVelocity, 570);
  // The radar-stable bit is left out on purpose, so that one of the flag positions is expected as
  // 0.
  h[lnm_hz50::kFlags] = lnm_hz50::kLifted | lnm_hz50::kGpsStable | lnm_hz50::kAllowEarlyStart;
  lnm_put_word(h, lnm_hz50::kDistToVrEvent, 1234);
  lnm_put_word(h, lnm_hz50::kDistToSwathEvent, 2345);
  // Accelerations are hundredths with an offset of 3500: 3600 gives 1.0, 4500 gives 10.0 and 3400
  // gives -1.0.
  lnm_put_word(h, lnm_hz50::kXAccel, 3600);
  lnm_put_word(h, lnm_hz50::kYAccel, 4500);
  lnm_put_word(h, lnm_hz50::kZAccel, 5500);
  // Bit 15 is the accelerating flag and the lower 15 bits are the value: 3700 gives 2.0.
  lnm_put_word(h, lnm_hz50::kForwardAccel, 0x8000 | 3700);
  lnm_put_word(h, lnm_hz50::kBaselineAccel, 3400);
  lnm_put_word(h, lnm_hz50::kStopVrdAccelSpeed, 777);
  for (int i = 0; i < 6; ++i) h[lnm_hz50::kClutchDesired + i] = static_cast<uint8_t>(i + 1);
  h[lnm_hz50::kOilTemp] = 88;
  std::fill_n(h + lnm_hz50::kDrive, 16, 0x33);
  h[lnm_hz50::kHarnessId] = 7;
  h[lnm_hz50::kHardwareId] = 9;
  return packet;
}

// Words in the legacy record have the low byte first.
uint16_t lnm_legacy_word(const std::array<uint8_t, LintrelBlock::kLegacyBlockBytes>& bytes, std::size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

class LintrelDataTest : public lintrel_fixture::LintrelBlockTest {
 protected:
  LintrelDataTest() {
    // This calibration, lowered at 20 and lifted at 70, is what the expected height percentages
    // are worked out from.
    config().mutable_sensors()->mutable_lift()->set_lowered_percentage(20.0f);
    config().mutable_sensors()->mutable_lift()->set_lifted_percentage(70.0f);
  }

  const GuiLintrelModule& module(int index) const { return block_.block().modules[static_cast<std::size_t>(index)]; }
  uint16_t raw_word(int index, std::size_t offset) const { return lintrel_raw_word(block_.raw_copy(index), offset); }

  std::array<uint8_t, LintrelBlock::kLegacyBlockBytes> legacy(int index) const {
    std::array<uint8_t, LintrelBlock::kLegacyBlockBytes> bytes;
    // A filler other than zero shows which bytes copy_lintrel_legacy really wrote, since a copied
    // zero could not be told from an untouched one.
    bytes.fill(0xEE);
    block_.copy_lintrel_legacy(index, bytes);
    return bytes;
  }
};

// The height percentage is the one value worked out from the configuration: 4250 is a height of
// 42.5, and (42.5 - 20) / (70 - 20) gives 45 percent. The ID word packs the harness ID into the
// low byte and the hardware ID into the next.
TEST_F(LintrelDataTest, EachPartFillsItsPositionsScaled) {
  // Module 1 goes first so that its packet can be seen to leave module_present at 0 before module
  // 0 sets it.
  block_.update_lintrel_block(lnm_full_packet(1));
  const GuiLintrelModule& m = module(1);
  const std::pair<LintrelPosition, float> floats[] = {
      {kLnmController12v, 12.0f}, {kLnmProtected12v, 13.0f},
      {kLnmBatteryAVolts, 12.5f}, {kLnmBatteryAVoltsCopy, 12.5f},
      {kLnmBatteryAAmps, 5.5f},   {kLnmBatteryBVolts, 11.8f},
      {kLnmBatteryBAmps, -5.0f},  {kLnmAuxHarnessGnd, 0.3f},
      {kLnmHeightPercent, 45.0f}, {kLnmHeight, 42.5f},
      {kLnmOilTemp, 88.0f},       {kLnmLnmVelocity, 5.5f},
      {kLnmGpsVelocity, 5.6f},    {kLnmRadarVelocity, 5.7f},
      {kLnmGyroZ, 99.0f},         {kLnmGyroX, 101.0f},
      {kLnmXAccel, 1.0f},         {kLnmYAccel, 10.0f},
      {kLnmZAccel, 20.0f},        {kLnmForwardAccel, 2.0f},
      {kLnmBaselineAccel, -1.0f},
  };
  for (const auto& [position, value] : floats) {
    SCOPED_TRACE(position);
    EXPECT_NEAR(lintrel_float(m, position), value, 1e-4f);
  }
  const std::pair<LintrelPosition, int32_t> ints[] = {
      {kLnmLifted, 1}, {kLnmGpsStable, 1}, {kLnmRadarStable, 0}, {kLnmAllowEarlyStart, 1}, {kLnmAccelerating, 1}};
  for (const auto& [position, value] : ints) {
    SCOPED_TRACE(position);
    EXPECT_EQ(lintrel_int(m, position), value);
  }
  EXPECT_EQ(m.values[kLnmHardwareIds], 7u | 9u << 8);
  // Module 1's flags leave the presence alone; module 0's set it.
  EXPECT_EQ(block_.block().module_present, 0);
  block_.update_lintrel_block(lnm_full_packet(0));
  EXPECT_EQ(block_.block().module_present, 1);
  // The same packet contents must give the same values in either module's place.
  EXPECT_EQ(module(0).values, m.values);
}

// Words go into the raw copy as received, without offset or scale. The exception is the height at
// offset 92, where bit 15 carries the lift flag taken from the other half of the packet, so 4250
// is expected as 0x8000 | 4250.
TEST_F(LintrelDataTest, TheRawCopyKeepsTheUnscaledValuesAtTheRecordOffsets) {
  block_.update_lintrel_block(lnm_full_packet(0));
  const std::pair<std::size_t, uint16_t> words[] = {
      {0, 550},
      {2, 560},
      {4, 570},
      {6, 1234},
      {8, 2345},
      {10, 3600},
      {12, 4500},
      {14, 5500},
      {16, 0x8000 | 3700},
      {18, 3400},
      {20, 777},
      {34, 2550},
      {36, 1500},
      {40, 10100},
      {42, 9900},
      {92, 0x8000 | 4250},
  };
  for (const auto& [offset, value] : words) {
    SCOPED_TRACE(offset);
    EXPECT_EQ(raw_word(0, offset), value);
  }
  const LintrelRawCopy& raw = block_.raw_copy(0);
  // Mostly first and last bytes of longer fields: the clutch values at 22 to 27 and the drive
  // records at 44 to 59, 60 to 75 and 76 to 91.
  const std::pair<std::size_t, uint8_t> bytes[] = {
      {22, 1},   {27, 6}, {28, 0xA1}, {29, 88},   {30, 120},  {31, 3},    {32, 125},  {33, 118},
      {38, 130}, {39, 0}, {44, 0x33}, {59, 0x33}, {60, 0x11}, {75, 0x11}, {76, 0x22}, {91, 0x22}};
  for (const auto& [offset, value] : bytes) {
    SCOPED_TRACE(offset);
    EXPECT_EQ(raw[offset], value);
  }
}

TEST_F(LintrelDataTest, TheHeightPercentFollowsTheLiftSwitchCalibration) {
  struct Case {
    float lowered;
    float lifted;
    uint16_t height_word;
    float percent;
  };
  // Equal percentages keep the previous value (the 45 of the first row).
  const Case cases[] = {{20, 70, 4250, 45.0f},
                        {70, 20, 4250, 55.0f},
                        {50, 50, 4250, 55.0f},
                        {20, 70, 1000, 0.0f},
                        {20, 70, 12000, 100.0f}};
  // The order counts, as the third row keeps what the second left. For a height of 42.5, 20 to 70
  // gives 45, and the reversed 70 to 20 gives (42.5 - 70) / (20 - 70), or 55. Equal limits would
  // divide by zero, so the 55 stays. A height of 10 lies below the lowered limit and is held at 0
  // percent, and 120 is held at 100.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height_word);
    config().mutable_sensors()->mutable_lift()->set_lowered_percentage(c.lowered);
    config().mutable_sensors()->mutable_lift()->set_lifted_percentage(c.lifted);
    auto packet = lnm_data_packet(0, ThreadComm::kSvDataControlFresh);
    lnm_put_word(packet.control, Comm::lnm_control::kHeight, c.height_word);
    block_.update_lintrel_block(packet);
    EXPECT_FLOAT_EQ(lintrel_float(module(0), kLnmHeightPercent), c.percent);
    // The height itself is limited too: the word 12000 would otherwise be stored as 120.
    EXPECT_LE(lintrel_float(module(0), kLnmHeight), 100.0f);
  }
}

// The sender sets bit 2 in every packet of a module it hears and never bit 0.
TEST_F(LintrelDataTest, ModuleZeroIsPresentWhileItsPacketsCarryTheAlwaysSetBit) {
  struct Case {
    uint8_t flags;
    int32_t present;
  };
  // Presence follows the always-set bit in both directions: a packet without it takes the presence
  // away again, even when both halves are marked new or bit 0 is set.
  const Case cases[] = {{ThreadComm::kSvDataAlways, 1},
                        {0, 0},
                        {ThreadComm::kSvDataAlways | kLnmBothParts, 1},
                        {0x01 | kLnmBothParts, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    block_.update_lintrel_block(lnm_data_packet(0, c.flags));
    EXPECT_EQ(block_.block().module_present, c.present);
  }
}

TEST_F(LintrelDataTest, OnlyTheMarkedPartsAreStoredAndTheLiftFlagFollowsIntoTheHeightWord) {
  block_.update_lintrel_block(lnm_full_packet(0));
  auto control_only = lnm_full_packet(0);
  control_only.flags = ThreadComm::kSvDataControlFresh;
  control_only.hz50[Comm::lnm_hz50::kFlags] = 0;  // not marked: the lift flag stays
  lnm_put_word(control_only.control, Comm::lnm_control::kHeight, 1000);
  block_.update_lintrel_block(control_only);
  EXPECT_EQ(lintrel_int(module(0), kLnmLifted), 1);
  // The new height is joined with the lift flag stored earlier, not with the 0 in the unmarked
  // half of this packet.
  EXPECT_EQ(raw_word(0, 92), 0x8000 | 1000);
  auto hz50_only = lnm_full_packet(0);
  hz50_only.flags = ThreadComm::kSvData50HzFresh;
  hz50_only.hz50[Comm::lnm_hz50::kFlags] = 0;
  block_.update_lintrel_block(hz50_only);
  EXPECT_EQ(lintrel_int(module(0), kLnmLifted), 0);
  // The hz50 half alone has to rewrite bit 15 of the height word. The height stays at 1000
  // although this packet's unmarked control half says 4250.
  EXPECT_EQ(raw_word(0, 92), 1000);
  EXPECT_FLOAT_EQ(lintrel_float(module(0), kLnmHeight), 10.0f);
}

// The packet's module index must be checked before it is used on the two-module arrays. The values
// try one past the end, one below the start, and one so large that multiplying it by an element
// size could wrap around.
TEST_F(LintrelDataTest, APacketOfAnotherModuleOnlyMarksTheBlockChanged) {
  block_.update_lintrel_block(lnm_full_packet(0));
  block_.send_lintrel_block();
  const GuiLintrelBlock before = block_.block();
  const LintrelRawCopy raw_before = block_.raw_copy(0);
  for (const int index : {2, -1, 1 << 30}) {
    SCOPED_TRACE(index);
    block_.send_lintrel_block();
    // Makes sure the change seen below comes from the packet of the other module.
    ASSERT_FALSE(block_.changed());
    block_.update_lintrel_block(lnm_full_packet(index));
    EXPECT_TRUE(block_.changed());
    EXPECT_EQ(std::memcmp(&before, &block_.block(), sizeof before), 0);
    EXPECT_EQ(block_.raw_copy(0), raw_before);
    EXPECT_EQ(block_.raw_copy(1), LintrelRawCopy{});
  }
}

// The CPM speed replaces offset 0 of the raw copy and zeroes the words at 2 and 4; the 999 in
// words[1] goes to none of these. Status 0x08 adds bit 1 to the module's byte, 0xA1 to 0xA3, and
// 0x03 adds bits 2 and 3, giving 0xAD. Bit 15 at offset 16 is set when exactly one of 0x10 and
// 0x20 is set, and cleared otherwise.
TEST_F(LintrelDataTest, TheCpmSpeedPatchesOnlyTheRawCopy) {
  struct Case {
    uint8_t cpm_status;
    uint8_t status_byte;     // from the module's 0xA1
    uint16_t forward_bit15;  // bit 15 of offset 16
  };
  const Case cases[] = {{0x00, 0xA1, 0},      {0x08, 0xA3, 0},      {0x03, 0xAD, 0},
                        {0x10, 0xA1, 0x8000}, {0x20, 0xA1, 0x8000}, {0x30, 0xA1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.cpm_status));
    // Every case starts from the module's own data again, because the patch of the case before has
    // altered the raw copy.
    block_.update_lintrel_block(lnm_full_packet(0));
    // Clears the changed mark, so the check at the end shows that a patch does not cause the block
    // to be sent.
    block_.send_lintrel_block();
    const GuiLintrelBlock before = block_.block();
    ThreadComm::DcCpmTrueSpeedPacket speed{};
    speed.words[0] = 4321;
    speed.words[1] = 999;
    speed.status = c.cpm_status;
    block_.copy_cpm_true_speed(speed);
    EXPECT_EQ(raw_word(0, 0), 4321);
    EXPECT_EQ(raw_word(0, 2), 0);
    EXPECT_EQ(raw_word(0, 4), 0);
    EXPECT_EQ(block_.raw_copy(0)[28], c.status_byte);
    EXPECT_EQ(raw_word(0, 16), c.forward_bit15 | 3700);
    EXPECT_EQ(std::memcmp(&before, &block_.block(), sizeof before), 0);
    EXPECT_FALSE(block_.changed());
  }
}

// The five words go to offsets 10 to 18 and the word at 20, 777 before, becomes 0. At offset 16
// just the lower 15 bits are replaced.
TEST_F(LintrelDataTest, TheCpmAccelerationsPatchTheAxesAndKeepTheAcceleratingBit) {
  block_.update_lintrel_block(lnm_full_packet(0));  // offset 16 has bit 15 set
  ThreadComm::DcCpmAccelsPacket accels{};
  accels.words[0] = 11;
  accels.words[1] = 22;
  accels.words[2] = 33;
  accels.words[3] = 44;
  accels.words[4] = 55;
  block_.copy_cpm_accels(accels);
  const std::pair<std::size_t, uint16_t> words[] = {{10, 11}, {12, 22}, {14, 33}, {16, 0x8000 | 44}, {18, 55}, {20, 0}};
  for (const auto& [offset, value] : words) {
    SCOPED_TRACE(offset);
    EXPECT_EQ(raw_word(0, offset), value);
  }
  auto steady = lnm_full_packet(0);
  lnm_put_word(steady.hz50, Comm::lnm_hz50::kForwardAccel, 3700);
  block_.update_lintrel_block(steady);
  // All 16 bits are set in the word while the module's accelerating bit is clear, so the result
  // must be 0x7FFF: the CPM value cannot set the flag.
  accels.words[3] = 0xFFFF;
  block_.copy_cpm_accels(accels);
  EXPECT_EQ(raw_word(0, 16), 0x7FFF);
  EXPECT_EQ(raw_word(1, 10), 0);
  // The patches reach the legacy record only while the module's own data is fresh.
  EXPECT_EQ(lnm_legacy_word(legacy(0), 10), 11);
  clock_.advance_us(5'000'000);
  // The patch arrives when the module's packet is exactly 5 s old, and it does not make the
  // module's data fresh again.
  block_.copy_cpm_accels(accels);
  EXPECT_EQ(legacy(0)[10], 0xEE);
}

// The data counts as fresh for less than 5 s: at 4,999,999 us it is copied, at 5,000,000 us the
// raw part of the record is left as it was.
TEST_F(LintrelDataTest, TheLegacyRecordTakesTheRawCopyOnlyWhileFresh) {
  block_.update_lintrel_block(lnm_full_packet(1));
  const struct {
    int64_t after_us;
    bool copied;
  } cases[] = {{0, true}, {4'999'999, true}, {5'000'000, false}};
  const int64_t arrival = clock_.monotonic_us();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after_us);
    // Set from the arrival time rather than advanced, so the ages of the cases do not add up.
    clock_.set_monotonic_us(arrival + c.after_us);
    const auto bytes = legacy(1);
    const bool copied = std::equal(block_.raw_copy(1).begin(), block_.raw_copy(1).end(), bytes.begin());
    EXPECT_EQ(copied, c.copied);
    if (!c.copied) {
      EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + kLintrelRawBytes, [](uint8_t b) { return b == 0xEE; }));
    }
  }
  // A module whose data never arrived copies nothing.
  const auto never = legacy(0);
  EXPECT_EQ(never[0], 0xEE);
  EXPECT_EQ(never[93], 0xEE);
}

// Module 0 takes drives 0 to 2 and serials 0 and 1, module 1 the next ones. Fluid and granular
// rates are stored times 10, the others divided by 100, all cut toward zero: 5.55 gives 55, 3199
// gives 31 and -150 gives -1. Rates too large for 16 bits stop at 32767 or -32768, and NaN becomes
// 0. No data packet has arrived, so the rates do not depend on the module's data being fresh.
TEST_F(LintrelDataTest, TheLegacyRecordCarriesTheModulesDriveAndSerialRates) {
  const struct {
    uint8_t state;
    double rate;
  } drives[] = {{Section::VR_DRIVE_STATE_FLUID, 5.55},     {Section::VR_DRIVE_STATE_SEEDING, 34000.0},
                {Section::VR_DRIVE_STATE_GRANULAR, 12.39}, {Section::VR_DRIVE_STATE_DISABLED, 3199.0},
                {Section::VR_DRIVE_STATE_FLUID, 1e9},      {Section::VR_DRIVE_STATE_SEEDING, std::nan("")}};
  for (std::size_t i = 0; i < std::size(drives); ++i) {
    drives_.drive[i].section_state = drives[i].state;
    drives_.drive[i].tank[0].rate = drives[i].rate;
  }
  const double serials[] = {30000.0, 32999.0, -150.0, -1e12};
  for (std::size_t i = 0; i < std::size(serials); ++i) drives_.serial[i].rate = serials[i];
  const struct {
    int module;
    std::array<int16_t, 5> values;  // offsets 94, 96, 98, 100, 102
  } cases[] = {{0, {55, 340, 123, 300, 329}}, {1, {31, 32767, 0, -1, -32768}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const auto bytes = legacy(c.module);
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      const auto word = static_cast<int16_t>(bytes[94 + 2 * i] | (bytes[95 + 2 * i] << 8));
      EXPECT_EQ(word, c.values[i]) << "offset " << 94 + 2 * i;
    }
    // The five words end at byte 103, and the byte after them must stay untouched.
    EXPECT_EQ(bytes[104], 0xEE);
  }
}

TEST_F(LintrelDataTest, TheStepSendsAChangedBlockAtMostEveryTenthOfASecond) {
  block_.lintrel_event_step(0, 0);
  EXPECT_TRUE(sent_blocks().empty());
  block_.update_lintrel_block(lnm_full_packet(0));
  step_after(0);
  ASSERT_EQ(sent_blocks().size(), 1u);
  block_.update_lintrel_block(lnm_full_packet(0));
  // Exactly 100 ms after the last send is still too early; one microsecond more lets the waiting
  // change out.
  step_after(100'000);
  EXPECT_TRUE(sent_blocks().empty());
  step_after(1);
  const std::vector<GuiLintrelBlock> sent = sent_blocks();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FLOAT_EQ(lintrel_float(sent[0].modules[0], kLnmController12v), 12.0f);
  EXPECT_FALSE(block_.changed());
}

TEST_F(LintrelDataTest, ClearingZeroesTheBlockAndTheRawCopiesAndSends) {
  block_.update_lintrel_block(lnm_full_packet(0));
  block_.update_lintrel_block(lnm_full_packet(1));
  // Brings up an event state in module 1, so that clearing has more than packet data to wipe.
  info_.lnm[1].periph_state = PERIPH_LOST;
  block_.lintrel_event_step(0, 0);
  ASSERT_EQ(state(1, 701), 1);
  // Empties the list of sent blocks, so that the one found below is the one clearing sends.
  sent_blocks();
  block_.clear_lintrel_block();
  const std::vector<GuiLintrelBlock> sent = sent_blocks();
  ASSERT_EQ(sent.size(), 1u);
  const GuiLintrelBlock zero{};
  EXPECT_EQ(std::memcmp(&sent[0], &zero, sizeof zero), 0);
  EXPECT_EQ(block_.raw_copy(0), LintrelRawCopy{});
  EXPECT_EQ(block_.raw_copy(1), LintrelRawCopy{});
}

}  // namespace
