// The Lintrel modules' and the Nimbrel system's single states: power
// inputs, motors and their rows, the Nimbrel components and compressor.
#include <gtest/gtest.h>

#include <array>

#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostic_model/diagnostic_model_fixture.h"
#include "packets/gui_lintrel_block.h"

namespace Gui::test {
namespace {

using S = DiagState;
using T = DiagSystemType;
using NimbrelConfig = veltrin::config::PlanterConfig_Nimbrel;

// The tests bring the Lintrel modules or the Nimbrel system into a known condition, disturb one
// input at a time and check the single state the model gives the whole system. For the Lintrel,
// add_lintrel() sets up a healthy module, and set_volts() and set_lintrel_event() then change its
// supplies or raise an event. It writes the records and voltages itself, so a test's own values
// must come after it. The fixture's data lives through a whole test, so events raised in one round
// stay until the block is cleared.
class DiagnosticLintrelNimbrelTest : public ::testing::Test, public DiagnosticModelFixture {
 protected:
  // Lintrel module k active with healthy supplies, speed sources and counters.
  void add_lintrel(int k) {
    info->lnm_any = 1;
    info->lnm[static_cast<std::size_t>(k)].periph_state = kPeriphStateActive;
    info->lnm[static_cast<std::size_t>(k)].expected = 1;
    // Without this switch the records below do not count, and an active module would leave the
    // Lintrel at DETECTING.
    use_lintrel_records = true;
    lintrel_records.speed_source_status = 2;
    // The counter must not be 0, because a module without GPS counts is a PROBLEM.
    lintrel_records.gps_counter[static_cast<std::size_t>(k)] = 5;
    set_volts(k, 12.0f, 12.0f, 12.0f);
  }
  void set_volts(int k, float bav, float bbv, float p12v) {
    GuiLintrelModule& module = lintrel->modules[static_cast<std::size_t>(k)];
    set_lintrel_float(module, kLnmBatteryAVolts, bav);
    set_lintrel_float(module, kLnmBatteryBVolts, bbv);
    set_lintrel_float(module, kLnmController12v, p12v);
  }
  void set_lintrel_event(int k, int code) {
    // Event codes start at 700, so code 760 is entry 60. A code below 700 would turn into a huge
    // index.
    lintrel->modules[static_cast<std::size_t>(k)].event_states[static_cast<std::size_t>(code - 700)] = 1;
  }
};

TEST_F(DiagnosticLintrelNimbrelTest, PowerInputLimits) {
  struct Case {
    float bav, bbv, p12v;
    DiagState lintrel;
  };
  // The two kinds of supply have different limits. The controller's 12 V input is still READY at
  // 8.0 and MISSING at 7.9. A battery input is a PROBLEM at 10.5, READY at 10.6, and MISSING at 0.
  const Case cases[] = {{12.0f, 12.0f, 12.0f, S::READY},   {12.0f, 12.0f, 7.9f, S::MISSING},
                        {12.0f, 12.0f, 8.0f, S::READY},    {10.4f, 12.0f, 12.0f, S::PROBLEM},
                        {12.0f, 10.5f, 12.0f, S::PROBLEM}, {12.0f, 10.6f, 12.0f, S::READY},
                        {0.0f, 12.0f, 12.0f, S::MISSING}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bav << " " << c.bbv << " " << c.p12v);
    add_lintrel(0);
    // This has to follow add_lintrel(), which sets all three supplies back to 12 V.
    set_volts(0, c.bav, c.bbv, c.p12v);
    EXPECT_EQ(update().system_state(T::LINTREL), c.lintrel);
  }
}

TEST_F(DiagnosticLintrelNimbrelTest, AnUnexpectedRotationOfMotorTwoReachesTheRowsOfThatMotor) {
  add_lintrel(1);
  // Seed data reported on every row, so the rows' locations start READY.
  info->tk_slots[0].periph_state = kPeriphStateActive;
  for (RowInfo& row : info->rows) row.row_presence = 1;
  // Drive 5 is motor 2 of module 1. It is set up and has a fresh tank status, so it starts READY
  // and the later change can come only from the events.
  drives->drive[5].section_state = 1;
  drives->drive[5].tank[0].status = kVrTankFresh;
  // -1 stands for a row without a motor. Row 3 is then put on drive 5 and row 4 on drive 2, so
  // that row 4 can show that rows of other motors keep their state.
  lintrel_records.row_motor.fill(-1);
  lintrel_records.row_motor[3] = 5;
  lintrel_records.row_motor[4] = 2;
  EXPECT_EQ(update().system_state(T::LINTREL), S::READY);
  set_lintrel_event(1, 760);
  const ConfigDiagnosticInfo& result = update();
  EXPECT_EQ(result.system_state(T::LINTREL), S::UNEXPECTED);
  EXPECT_EQ(result.location_states[static_cast<std::size_t>(result.row_locations[3])], S::UNEXPECTED);
  EXPECT_EQ(result.location_states[static_cast<std::size_t>(result.row_locations[4])], S::READY);
  // Event 760 is still raised, so both now apply to motor 2, and MISSING takes precedence over
  // UNEXPECTED.
  set_lintrel_event(1, 757);  // not present wins
  EXPECT_EQ(update().system_state(T::LINTREL), S::MISSING);
}

TEST_F(DiagnosticLintrelNimbrelTest, SpeedSourcesSerialOutputsAndControlEvents) {
  struct Case {
    const char* name;
    uint8_t source_status;
    uint32_t gps_counter;
    uint8_t radar_in_use;
    std::array<uint8_t, 2> configured, present;
    int event;
    DiagState lintrel;
  };
  // Each case departs from the first, healthy one. A serial output configured without its device
  // is MISSING, while a device present without being configured is a PROBLEM. The radar is checked
  // only when in use: its counts stay at zero in the good case too.
  const Case cases[] = {
      {"all good", 2, 5, 0, {0, 0}, {0, 0}, 0, S::READY},
      {"no GPS counts", 2, 0, 0, {0, 0}, {0, 0}, 0, S::PROBLEM},
      {"speed source status 7", 7, 5, 0, {0, 0}, {0, 0}, 0, S::PROBLEM},
      {"radar in use without counts", 2, 5, 1, {0, 0}, {0, 0}, 0, S::PROBLEM},
      {"serial output without its device", 2, 5, 0, {1, 0}, {0, 0}, 0, S::MISSING},
      {"serial output with its device", 2, 5, 0, {1, 0}, {1, 0}, 0, S::READY},
      {"two devices, one configured", 2, 5, 0, {1, 0}, {1, 1}, 0, S::PROBLEM},
      {"module conflict", 2, 5, 0, {0, 0}, {0, 0}, 780, S::UNEXPECTED},
      {"unexpected restart", 2, 5, 0, {0, 0}, {0, 0}, 702, S::PROBLEM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *lintrel = GuiLintrelBlock{};
    // The records and the event block are both emptied every round, or the conflict event 780
    // would still be raised in the restart case. add_lintrel() must come afterwards to put the
    // healthy values back.
    lintrel_records = DiagLintrelRecords{};
    add_lintrel(0);
    lintrel_records.speed_source_status = c.source_status;
    lintrel_records.gps_counter[0] = c.gps_counter;
    lintrel_records.radar_in_use = c.radar_in_use;
    lintrel_records.serial_configured[0] = c.configured;
    lintrel_records.serial_present[0] = c.present;
    // Event 0 means none, and it has to be skipped because 0 - 700 is no valid entry.
    if (c.event != 0) set_lintrel_event(0, c.event);
    EXPECT_EQ(update().system_state(T::LINTREL), c.lintrel);
  }
}

TEST_F(DiagnosticLintrelNimbrelTest, MotorStatesFollowTheDriveSlotsAsTheLintrelPageDoes) {
  struct Case {
    uint8_t section_state, tank_status;
    int event;
    DiagState lintrel;
  };
  // A drive counts as reporting only while its tank status is fresh: merely detected still gives
  // MISSING. Events 756 and 759 belong to motor 1 of module 0, which is drive 1, and override its
  // otherwise READY state.
  const Case cases[] = {
      {0, 0, 0, S::READY},                         // no drive, none reporting
      {0, kVrTankFresh, 0, S::UNEXPECTED},         // a drive reporting where none is set up
      {1, kVrTankDetected, 0, S::MISSING},         // set up, not reporting
      {1, kVrTankFresh, 0, S::READY},
      {1, kVrTankFresh, 756, S::MISSING},          // the drive not present
      {1, kVrTankFresh, 759, S::UNEXPECTED},       // an unexpected rotation
  };
  for (const Case& c : cases) {
    // The casts to int make the message show numbers, since a stream prints uint8_t as a
    // character.
    SCOPED_TRACE(testing::Message() << int{c.section_state} << " " << int{c.tank_status} << " " << c.event);
    *lintrel = {};
    add_lintrel(0);
    drives->drive[1].section_state = c.section_state;
    drives->drive[1].tank[0].status = c.tank_status;
    if (c.event != 0) set_lintrel_event(0, c.event);
    EXPECT_EQ(update().system_state(T::LINTREL), c.lintrel);
  }
}

TEST_F(DiagnosticLintrelNimbrelTest, WithoutAnActiveModuleLintrelFollowsTheModuleRecords) {
  // The entry is written directly because add_lintrel() would make the module active, and this
  // test needs one that is still updating.
  info->lnm[0].periph_state = kPeriphStateUpdating;
  info->lnm[0].expected = 1;
  use_lintrel_records = true;
  EXPECT_EQ(update().system_state(T::LINTREL), S::UPDATING);
  use_lintrel_records = false;  // without the module records nothing is known yet
  info->lnm[0].periph_state = kPeriphStateActive;
  info->lnm_any = 1;
  EXPECT_EQ(update().system_state(T::LINTREL), S::DETECTING);
}

TEST_F(DiagnosticLintrelNimbrelTest, NimbrelExpectedButInactiveIsMissingWhateverItsComponents) {
  config.mutable_nimbrel()->set_expected(true);
  use_down_force = true;
  // All components are good, so the first MISSING can come only from the module being expected and
  // not active. Once it is active, the components decide, and a single one at 3 turns the system
  // to PROBLEM.
  down_force.nimbrel_components.fill(1);
  EXPECT_EQ(update().system_state(T::NIMBREL), S::MISSING);
  info->nbm.entry.periph_state = kPeriphStateActive;
  EXPECT_EQ(update().system_state(T::NIMBREL), S::READY);
  down_force.nimbrel_components[15] = 3;
  EXPECT_EQ(update().system_state(T::NIMBREL), S::PROBLEM);
}

TEST_F(DiagnosticLintrelNimbrelTest, TheCompressorComponentCountsOnlyWhenElectric) {
  info->nbm.entry.periph_state = kPeriphStateActive;
  use_down_force = true;
  // Component 14 is the compressor's, and 6 is a failed level. With a hydraulic compressor it is
  // left out and the system stays READY; with an electric one the same value makes it MISSING.
  down_force.nimbrel_components[14] = 6;
  config.mutable_nimbrel()->set_compressor_type(NimbrelConfig::COMPRESSOR_TYPE_HYDRAULIC);
  EXPECT_EQ(update().system_state(T::NIMBREL), S::READY);
  config.mutable_nimbrel()->set_compressor_type(NimbrelConfig::COMPRESSOR_TYPE_ELECTRIC);
  EXPECT_EQ(update().system_state(T::NIMBREL), S::MISSING);
  info->nbm.entry.periph_state = kPeriphStateLost;
  EXPECT_EQ(update().system_state(T::NIMBREL), S::MISSING);
}

}  // namespace
}  // namespace Gui::test
