// The names of the health-check tests' states and stages, as their debug
// lines print them: "?" for a number without a name.
#pragma once

#include <array>
#include <cstdint>

namespace test_names {

// N is deduced from the table passed in, so the bounds check follows a table's size by itself. The
// result points to a string literal and must not be freed.
template <std::size_t N>
const char* name_of(const std::array<const char*, N>& names, uint32_t value) {
  // The range test must come first, since operator[] doesn't check its index. A negative number
  // converts to a huge unsigned one: a flow_set of -1 becomes 0xFFFFFFFF and gives "?". The null
  // test covers holes, such as 4 in kVelloxStates.
  return value < N && names[value] != nullptr ? names[value] : "?";
}

// The kRotor voltage/current test and its insecticide twin.
inline constexpr std::array<const char*, 10> kKRotorStates{
    "IDLE",           "WAITING_FOR_AUTOLOAD",       "ACTIVE",
    "COMPLETE",       "STOPPED_USER",               "STOPPED_MASTER_PLANT_OFF",
    "STOPPED_MIDDLE_SECTION_OFF", "STOPPED_AUTOLOAD_RELEASED", "STOPPED_ERROR",
    "STOPPED_UNKNOWN"};
// Position is the stage number, so an insertion renames every later stage.
inline constexpr std::array<const char*, 7> kKRotorStages{"PRE_SPEED_1", "SETTLE_1", "DATA_1",     "PRE_SPEED_2",
                                                          "SETTLE_2",    "DATA_2",   "PRE_SPEED_3"};
// Not interchangeable with kKRotorStates: 4 and 5 are swapped, so 4 is the master plant stop here
// but the user stop there.
inline constexpr std::array<const char*, 8> kKRotorInsecticideCalibrationStates{
    "IDLE",         "WAITING_FOR_AUTOLOAD", "ACTIVE",        "COMPLETE", "STOPPED_MASTER_PLANT_OFF",
    "STOPPED_USER", "STOPPED_ERROR",        "STOPPED_UNKNOWN"};
// 4 (the master plant switch went off) has no name.
inline constexpr std::array<const char*, 7> kVelloxStates{"IDLE",    "ACTIVE",        "COMPLETE",       "STOPPED_USER",
                                                          nullptr,   "STOPPED_ERROR", "STOPPED_UNKNOWN"};
inline constexpr std::array<const char*, 7> kVelloxStages{"WARMUP", "PRE_DATA_1", "DATA_1",     "POST_DATA_1",
                                                          "PRE_DATA_2", "DATA_2", "POST_DATA_2"};
// The null at 4 keeps STOPPED_ERROR at 5 and STOPPED_UNKNOWN at 6.
inline constexpr std::array<const char*, 7> kKDoseQuickStates{"IDLE",  "ACTIVE",        "COMPLETE",       "STOPPED_USER",
                                                              nullptr, "STOPPED_ERROR", "STOPPED_UNKNOWN"};
// After stage 0, each flow set takes a step stage and a reading stage.
inline constexpr std::array<const char*, 9> kKDoseQuickStages{
    "START_TEST_CLOSED", "STEPPED_TO_DEFAULT", "READING_AT_DEFAULT", "STEPPED_TO_MAX",   "READING_AT_MAX",
    "STEPPED_TO_MIN",    "READING_AT_MIN",     "STEPPED_TO_CLOSED",  "READING_AT_CLOSED"};
// Same order as the stages: for stages 1 to 8 the set is (stage - 1) / 2, so stage 5 gives 2, MIN.
inline constexpr std::array<const char*, 4> kKDoseQuickFlowSets{"DEFAULT", "MAX", "MIN", "CLOSED"};
inline constexpr std::array<const char*, 9> kKDosePumpCalibrationStates{
    "IDLE",          "ACTIVE",      "COMPLETE",      "STOPPED_USER", "STOPPED_SWITCHES", "ABORTED_HIGH_PRESSURE",
    "ABORTED_NO_KDOSE_DATA", "STOPPED_ERROR", "STOPPED_UNKNOWN"};
inline constexpr std::array<const char*, 2> kKDosePumpCalibrationRateStages{"MINIMUM", "MAXIMUM"};
inline constexpr std::array<const char*, 3> kKDosePumpCalibrationDutyCycleStages{"STEPPED_TO_OFF", "AT_RATE_SETTLING",
                                                                                 "AT_RATE_RECORDING"};
// 0 is "OK", so a zeroed status also prints as OK.
inline constexpr std::array<const char*, 7> kKDosePumpCalibrationStatuses{
    "OK", "HIGH_PUMP_PRESSURE", "LOW_KDOSE_HD_PRESSURE", "LOW_TOTAL_RATE", "HIGH_TOTAL_RATE", "HIGH_BALL_POSITION",
    "NO_KDOSE_DATA"};
// Numbers differ from kKRotorStates after 4: the autoload release is 5 here, 7 there.
inline constexpr std::array<const char*, 8> kSystemStates{
    "IDLE",         "WAITING_FOR_AUTOLOAD",      "ACTIVE",        "COMPLETE",
    "STOPPED_USER", "STOPPED_AUTOLOAD_RELEASED", "STOPPED_ERROR", "STOPPED_UNKNOWN"};
inline constexpr std::array<const char*, 4> kSystemStages{"PRE_SPEED", "SETTLE", "DATA", "POST_DATA"};

}  // namespace test_names
