// The variable-rate control modes: the derivation table, the memory of
// hmode, derivation only after a changed input, the debug line and system
// event 104 for a Fendrix product switched to manual.
#include "dataproc/vr_mode/vr_control_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/prescriptions/field_event_text.h"
#include "options/options.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/running_system_event_log.h"
#include "support/scoped_option.h"

namespace {

// Sets inputs on a VRControlMode one setter at a time and reads back the modes derived from them.
// Setters mostly just record a change; the next derive() or read of a mode works it out, so
// several setters in a row count as one step. Where a test needs a state in between to take
// effect, it reads a mode or calls derive() there. The event tests add a running event log and
// follow one record from raised to ended.
constexpr int32_t kVrModeEvent = 104;

class VrControlModeTest : public BusTest {
 protected:
  void SetUp() override { clean(); }
  void TearDown() override { clean(); }
  static void clean() {
    reset_options_to_defaults();
    // Draining the log drops lines left by an earlier test, which would otherwise be counted in
    // this one.
    take_log_lines();
  }
};

// Every input enabled: automatic from a loaded prescription at a usable location.
void vr_mode_enable_all(VRControlMode& mode) {
  mode.set_ln(1);
  mode.set_vr_conf(1);
  mode.set_safety();
  mode.set_loc_usable(1);
  mode.set_user_mode(2);
  mode.set_rx_loaded(1);
}

TEST_F(VrControlModeTest, ANewObjectHasNoVariableRateAndNoLocation) {
  ScopedOption log(opt::d_planter_control, 1);
  VRControlMode mode("seeding");
  // This first read derives and writes the debug line. The reads after it find no changed input,
  // which is why exactly one line is expected.
  EXPECT_EQ(mode.vmode(), 0);
  EXPECT_EQ(mode.control(), 0);
  EXPECT_EQ(mode.amode(), 2);
  EXPECT_EQ(mode.hmode(), 2);
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"seeding VR control mode set to 0 (vmode=0, amode=2, hmode=2, ln=0, vr_conf=0, "
                                     "vr_detect=0, master_off=0, switch_off=0, safety=0, demo=0, loc_usable=0, "
                                     "user_mode=5, fendrix=0)"});
}

TEST_F(VrControlModeTest, DerivationTable) {
  struct Case {
    const char* name;
    void (*change)(VRControlMode&);
    // In this table control differs from vmode just where the master is off: it falls to 1 while
    // vmode keeps its 2 or 3. Where vmode is 0, control is 0 as well.
    int32_t control, vmode, amode, hmode;
  };
  const Case cases[] = {
      {"automatic", [](VRControlMode&) {}, 2, 2, 2, 0},
      {"location lost", [](VRControlMode& m) { m.set_loc_usable(0); }, 4, 4, 2, 2},
      {"master off", [](VRControlMode& m) { m.set_master_off(1); }, 1, 2, 2, 0},
      {"master off, no hardware",
       [](VRControlMode& m) {
         m.set_master_off(1);
         m.set_ln(0);
       },
       0, 0, 2, 0},
      {"not configured", [](VRControlMode& m) { m.set_vr_conf(0); }, 0, 0, 2, 0},
      {"not configured but detected",
       [](VRControlMode& m) {
         // Detected hardware can stand in for a configured product, so the result equals the
         // automatic case.
         m.set_vr_conf(0);
         m.set_vr_detect();
       },
       2, 2, 2, 0},
      {"switch off", [](VRControlMode& m) { m.set_switch_off(1); }, 1, 1, 2, 0},
      {"manual", [](VRControlMode& m) { m.set_user_mode(3); }, 3, 3, 3, 0},
      {"manual, location lost",
       [](VRControlMode& m) {
         // Manual does not need a location, so vmode stays 3, while hmode still reports the loss
         // as 2.
         m.set_user_mode(3);
         m.set_loc_usable(0);
       },
       3, 3, 3, 2},
      {"no prescription", [](VRControlMode& m) { m.set_rx_loaded(0); }, 3, 3, 3, 0},
      {"no prescription, master off",
       [](VRControlMode& m) {
         m.set_rx_loaded(0);
         m.set_master_off(1);
       },
       1, 3, 3, 0},
      {"headland requested", [](VRControlMode& m) { m.set_h_request(1); }, 2, 2, 2, 1},
      {"headland requested, location lost",
       [](VRControlMode& m) {
         // The request outranks the lost location in hmode, which is 1 and not 2, but vmode still
         // drops to 4.
         m.set_h_request(1);
         m.set_loc_usable(0);
       },
       4, 4, 2, 1},
      {"other choices ignored",
       [](VRControlMode& m) {
         // Neither value is accepted, so the earlier choice 2 and the absent request stay in
         // force.
         m.set_user_mode(4);
         m.set_h_request(2);
       },
       2, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VRControlMode mode("liquid");
    vr_mode_enable_all(mode);
    c.change(mode);
    EXPECT_EQ(mode.control(), c.control);
    EXPECT_EQ(mode.vmode(), c.vmode);
    EXPECT_EQ(mode.amode(), c.amode);
    EXPECT_EQ(mode.hmode(), c.hmode);
  }
  // Without safety only demonstration mode lets the rate vary.
  for (const int32_t demo : {0, 1}) {
    // set_safety() is left out on purpose: with demo 0 the mode is held at 1, with demo 1 it
    // reaches 2.
    VRControlMode mode("insecticide");
    mode.set_ln(1);
    mode.set_vr_conf(1);
    mode.set_loc_usable(1);
    mode.set_rx_loaded(1);
    mode.set_demo(demo);
    EXPECT_EQ(mode.vmode(), demo != 0 ? 2 : 1);
  }
}

TEST_F(VrControlModeTest, HModeKeepsARequestAndTheLostLocationUntilTheyEnd) {
  VRControlMode mode("seeding");
  vr_mode_enable_all(mode);
  EXPECT_EQ(mode.vmode(), 2);
  EXPECT_EQ(mode.hmode(), 0);
  mode.set_loc_usable(0);
  EXPECT_EQ(mode.vmode(), 4);
  EXPECT_EQ(mode.hmode(), 2);
  mode.set_loc_usable(1);
  EXPECT_EQ(mode.vmode(), 2);
  EXPECT_EQ(mode.hmode(), 0);

  mode.set_h_request(1);
  EXPECT_EQ(mode.hmode(), 1);
  // The loss and the return are not separated by a read, and the standing request keeps hmode at
  // 1.
  mode.set_loc_usable(0);
  mode.set_loc_usable(1);
  EXPECT_EQ(mode.hmode(), 1);
  mode.set_h_request(0);
  EXPECT_EQ(mode.hmode(), 0);
  mode.set_loc_usable(0);
  EXPECT_EQ(mode.hmode(), 2);
  mode.set_h_request(1);
  mode.set_h_request(0);  // withdrawn before it was derived: 2 stays
  EXPECT_EQ(mode.hmode(), 2);
}

TEST_F(VrControlModeTest, OnlyAChangedInputDerivesAndOnlyAChangedModeIsLogged) {
  ScopedOption log(opt::d_detailed_log, 1);
  VRControlMode mode("kDose 1");
  // Deriving once and draining the log removes the line for the initial mode 0, so the count below
  // starts from nothing.
  mode.derive();
  take_log_lines();
  mode.set_ln(1);
  mode.set_vr_conf(1);
  mode.set_position(41.5, -93.5);
  EXPECT_EQ(mode.vmode(), 1);  // no safety yet
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "kDose 1 VR control mode set to 1 (vmode=1,"), 1);
  mode.set_ln(1);
  mode.set_vr_conf(1);
  // The repeated values are no change, and a new position alone must not produce a line either.
  mode.set_position(41.6, -93.6);
  EXPECT_EQ(mode.vmode(), 1);
  // control is already 1 for lack of safety, so the master switch leads to a derivation with the
  // same result and no line.
  mode.set_master_off(1);  // changes an input but no mode
  EXPECT_EQ(mode.control(), 1);
  EXPECT_TRUE(take_log_lines().empty());
  mode.set_fendrix(1);  // a Fendrix change is logged on its own
  // Setting the flag writes nothing by itself; the line appears with the next derivation, although
  // vmode is still 1.
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "fendrix=1)"), 0);
  EXPECT_EQ(mode.vmode(), 1);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "fendrix=1)"), 1);
}

class VrControlModeEventTest : public VrControlModeTest {
 protected:
  static veltrin::protobuf::FieldConfig vr_mode_field(const char* uuid) {
    veltrin::protobuf::FieldConfig field;
    field.set_uuid(uuid);
    field.set_fendrix_rx_id("RX-77");
    field.set_prescription_name("S/North seeding");
    return field;
  }

  RunningSystemEventLog log_;
};

TEST_F(VrControlModeEventTest, ManualWithFendrixRaisesTheEventOnceAndAutomaticEndsIt) {
  VRControlMode mode("seeding");
  vr_mode_enable_all(mode);
  const veltrin::protobuf::FieldConfig field = vr_mode_field("11111111-2222-3333-4444-555555555555");
  mode.set_field(field);
  // This has to follow set_field(), because a field with a new uuid clears the Fendrix state.
  mode.set_fendrix(1);
  mode.set_position(41.52, -93.61);
  mode.derive();
  EXPECT_TRUE(RunningSystemEventLog::events().empty());

  mode.set_user_mode(3);
  EXPECT_EQ(mode.vmode(), 3);
  // Choosing manual again and deriving again must not raise a second event.
  mode.set_user_mode(3);
  mode.derive();
  std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].event_code, kVrModeEvent);
  EXPECT_EQ(events[0].component_index, 1);
  EXPECT_TRUE(events[0].active);
  EXPECT_EQ(events[0].details, field_event_text(field, 41.52, -93.61));

  mode.set_user_mode(2);
  EXPECT_EQ(mode.vmode(), 2);
  events = RunningSystemEventLog::events();
  // Ending the event switches the existing record to inactive and adds none. The next change to
  // manual adds a second record.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].active);

  mode.set_user_mode(3);
  mode.derive();
  events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[1].active);
}

TEST_F(VrControlModeEventTest, ANewFieldEndsTheEventOfThePreviousOne) {
  VRControlMode mode("seeding");
  vr_mode_enable_all(mode);
  const veltrin::protobuf::FieldConfig old_field = vr_mode_field("aaaaaaaa-2222-3333-4444-555555555555");
  mode.set_field(old_field);
  mode.set_fendrix(1);
  mode.set_user_mode(3);
  mode.derive();
  mode.set_field(old_field);  // the same uuid keeps the Fendrix state
  ASSERT_EQ(RunningSystemEventLog::events().size(), 1u);
  EXPECT_TRUE(RunningSystemEventLog::events()[0].active);

  // The event ends inside set_field() itself, with no derive() or read before the check.
  mode.set_field(vr_mode_field("bbbbbbbb-2222-3333-4444-555555555555"));
  std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].active);
  // The ended event keeps the old field's details, with 0.0 for both coordinates because this test
  // sets no position.
  EXPECT_EQ(events[0].details, field_event_text(old_field, 0.0, 0.0));

  mode.set_user_mode(2);
  // Deriving here makes the mode really leave manual, so the next choice is a fresh switch that
  // would raise an event if Fendrix were still set.
  mode.derive();
  mode.set_user_mode(3);
  mode.derive();
  EXPECT_EQ(RunningSystemEventLog::events().size(), 1u);  // no Fendrix on the new field
}

}  // namespace
