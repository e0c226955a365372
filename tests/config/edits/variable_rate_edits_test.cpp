// The variable-rate settings written without an argument, the kSort hybrid
// mode's guard, and the configuration mode's choice of drive lists.
#include "config/edits/rates/variable_rate_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/edits/rates/drive_edits.h"
#include "config/edits/modules/lintrel_krotor_edits.h"
#include "config/modules/module_expected.h"
#include "edit_outcome.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::ValidationResult;
using Handle = ChangeSet<CTPlanterConfig>;
using KsortMode = veltrin::config::PlanterConfig_VariableRate_KsortHybridMode;

// Modes 0, 1 and 2 reach the commit. The other numbers are dropped silently: the edit reports
// success and changes nothing.
TEST(VariableRateEditsTest, TheKsortHybridModeIsWrittenOnlyForSingleDualOrAdvanced) {
  PlanterConfig current;
  current.mutable_variable_rate()->set_ksort_hybrid_mode(PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED);
  // The list holds the whole accepted range, the first number past its upper end, the first below
  // its lower end and one far outside.
  for (const int mode : {0, 1, 2, 3, -1, 100}) {
    SCOPED_TRACE(mode);
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      return veltrin::config::set_variable_rate_ksort_hybrid_mode(std::move(h), KsortMode(mode));
    });
    EXPECT_TRUE(outcome.result.ok) << outcome.result.message;  // an other number is no failure
    // With nothing written there is no commit at all, so the loop must move on before it reads
    // committed[0].
    if (mode < 0 || mode > 2) {
      EXPECT_TRUE(outcome.committed.empty());
      continue;
    }
    ASSERT_EQ(outcome.committed.size(), 1u);
    EXPECT_EQ(outcome.committed[0].variable_rate().ksort_hybrid_mode(), mode);
  }
}

// Skipping the write must not hide an earlier failure. Mode 3 is not written, yet the caller still
// gets the stored error with its prefix.
TEST(VariableRateEditsTest, AnUnwrittenKsortHybridModeStillReturnsTheChangeSetsVerdict) {
  // Declared before the change set, so it is destroyed after it.
  ScopedConfigManager manager;
  const Handle change_set;
  change_set.fail("Rows must be set first.");
  EXPECT_EQ(veltrin::config::set_variable_rate_ksort_hybrid_mode(change_set, KsortMode(3)).message,
            "A previous error occurred: Rows must be set first.");
}

// These two edits take no value: one writes the calibrated status, the other a scale of 1.
TEST(VariableRateEditsTest, TheLiquidCalibrationAndPrescriptionScaleAreAlwaysWritten) {
  PlanterConfig current;
  current.mutable_variable_rate()->set_liquid_cal_status(PlanterConfig::CAL_STATUS_CUSTOM);
  const struct {
    const char* name;
    // With a stored scale of 1 the edit writes the value that is already there, and the commit
    // must carry it all the same.
    uint32_t stored_scale;
    ValidationResult (*edit)(Handle);
    bool (*committed)(const PlanterConfig::VariableRate&);
  } cases[] = {
      {"calibrated over custom", 1, &veltrin::config::set_variable_rate_liquid_cal_status,
       [](const PlanterConfig::VariableRate& vr) {
         // The has_ test tells a field that was written from one whose getter merely returns its
         // default.
         return vr.has_liquid_cal_status() && vr.liquid_cal_status() == PlanterConfig::CAL_STATUS_CALIBRATED;
       }},
      {"scale 1 over 1", 1, &veltrin::config::set_variable_rate_liquid_prescription_scale,
       [](const PlanterConfig::VariableRate& vr) {
         return vr.has_liquid_prescription_scale() && vr.liquid_prescription_scale() == 1;
       }},
      {"scale 1 over 40", 40, &veltrin::config::set_variable_rate_liquid_prescription_scale,
       [](const PlanterConfig::VariableRate& vr) {
         return vr.has_liquid_prescription_scale() && vr.liquid_prescription_scale() == 1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    current.mutable_variable_rate()->set_liquid_prescription_scale(c.stored_scale);
    const EditOutcome outcome = run_edit(current, c.edit);
    EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    EXPECT_TRUE(c.committed(outcome.committed[0].variable_rate()));
  }
}

// The drive edit chooses its list by the mode pending in the same change set, not by the stored
// configuration, which is empty here. The order of the two calls therefore matters.
TEST(VariableRateEditsTest, TheSidedressModeSendsTheNextDriveEditToTheSidedressList) {
  const EditOutcome outcome = run_edit(PlanterConfig(), [](Handle h) {
    EXPECT_TRUE(veltrin::config::set_variable_rate_config_mode(h, PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS).ok);
    return veltrin::config::set_variable_rate_drive_section_start_delay(h, 1, 0.5f);
  });
  EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const PlanterConfig::VariableRate& vr = outcome.committed[0].variable_rate();
  EXPECT_EQ(vr.planting_drive_section_size(), 0);
  // Index 1 on an empty list grows it to two entries; entry 0 is there to fill the gap.
  ASSERT_EQ(vr.sidedress_drive_section_size(), 2);
  EXPECT_EQ(vr.sidedress_drive_section(1).start_delay(), 0.5f);
}

// The field number is part of the stored format, so changing it would make existing configurations
// unreadable for this setting.
TEST(VariableRateEditsTest, TheStartupPwmHoldIsStoredUnderFieldNumber36) {
  const EditOutcome outcome = run_edit(
      PlanterConfig(), [](Handle h) { return veltrin::config::set_lintrel_startup_pwm_hold_pct(std::move(h), 40.0f); });
  ASSERT_EQ(outcome.committed.size(), 1u);
  const std::string bytes = outcome.committed[0].lintrel().SerializeAsString();
  // Two tag bytes and a four-byte float make six, which also shows that no other Lintrel field was
  // written.
  ASSERT_EQ(bytes.size(), 6u);
  // (36 << 3) | 5 is 293. Its low seven bits are 0x25, which become 0xA5 with the continuation
  // bit, and the remaining bits give 0x02.
  EXPECT_EQ(bytes.substr(0, 2), "\xA5\x02");  // field 36, 32-bit: (36 << 3) | 5 as a varint
}

}  // namespace
