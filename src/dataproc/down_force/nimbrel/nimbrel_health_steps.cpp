/*
 * Holds the fixed plan of the checks and answers lookups into it. A type spans a range of steps, a
 * step spans a range of counters, and a counter together with the type selects the text and number
 * shown to the operator. The health check walks through the spans, while the names, texts and
 * totals serve its messages. Each lookup tests its argument and answers with zeros, null or an
 * empty string when it is out of range.
 */
#include "dataproc/down_force/nimbrel/nimbrel_health_steps.h"

#include <array>

namespace {

// Step 1 comes first. The spans must join without gaps or overlap, since the counter runs on from
// one step into the next.
constexpr std::array<NimbrelCheckSpan, kNimbrelCheckSteps> kStepCounters = {{
    {1, 5},
    {6, 8},
    {9, 11},
    {12, 14},
    {15, 18},
    {19, 22},
    {23, 24},
    {25, 29},
}};

// First and last step by type: type 2 takes steps 4 to 7, which are counters 12 to 24.
constexpr std::array<NimbrelCheckSpan, kNimbrelCheckTypes> kCheckSteps = {{
    {1, 1},
    {2, 3},
    {4, 7},
    {1, 7},
    {1, 8},
}};

// One text for a range of counters. The number shown depends on the type, and 0 stands where the
// type does not pass through that range.
struct StepTextRow {
  int32_t first_counter;
  int32_t last_counter;
  const char* text;
  std::array<int32_t, kNimbrelCheckTypes> numbers;  // compressor, wiring, leak, health, drain
};

// Finer than the steps: counters 12 and 13 belong to one step but have their own texts under the
// same number. The last column has 0 for counters 15 to 22, which that check skips, and goes on
// with 6 at 23.
constexpr std::array<StepTextRow, 16> kStepTexts = {{
    {1, 3, "Setting up Compressor Test", {1, 0, 0, 1, 1}},
    {4, 5, "Building Tank Pressure to 130 psi", {2, 0, 0, 2, 2}},
    {6, 8, "Checking Down Circuit ", {0, 1, 0, 3, 3}},
    {9, 11, "Checking Lift Circuit", {0, 2, 0, 4, 4}},
    {12, 12, "Building Tank Pressure to 120 psi", {0, 0, 1, 5, 5}},
    {13, 14, "Holding Tank Pressure", {0, 0, 1, 5, 5}},
    {15, 16, "Building Down Circuit Pressure to 100 psi", {0, 0, 2, 6, 0}},
    {17, 18, "Holding Down Pressure", {0, 0, 2, 6, 0}},
    {19, 20, "Building Lift Pressure to 100 psi", {0, 0, 3, 7, 0}},
    {21, 22, "Holding Lift Pressure", {0, 0, 3, 7, 0}},
    {23, 24, "Checking Pressure Gauges", {0, 0, 4, 8, 6}},
    {25, 25, "Setting up Manifold Check", {0, 0, 0, 0, 7}},
    {26, 26, "Please Vent the Tank to < 10 psi", {0, 0, 0, 0, 7}},
    {27, 27, "Holding Pressure", {0, 0, 0, 0, 7}},
    {28, 28, "Draining Down and Lift Pressure to 10 psi", {0, 0, 0, 0, 8}},
    {29, 29, "Check Complete - Disconnect System", {0, 0, 0, 0, 9}},
}};

// Each total equals the highest number in its type's column above, so the two must be changed
// together.
constexpr std::array<int32_t, kNimbrelCheckTypes> kTotals = {2, 2, 4, 8, 9};
constexpr std::array<const char*, kNimbrelCheckTypes> kCheckNames = {"Compressor Check", "Wiring and Plumbing Check",
                                                                     "Leak Check", "Health Check", ""};
constexpr std::array<const char*, 5> kStateNames = {"Inactive", "Active", "Complete", "Failed", "Cancelled"};

bool valid_type(int32_t type) { return type >= 0 && type < kNimbrelCheckTypes; }

}  // namespace

// Steps count from 1 and the table from 0: step 4 reads entry 3 and gives 12 to 14. Step 0, set
// when no check runs, gives 0 to 0.
NimbrelCheckSpan nimbrel_step_counters(int32_t step) {
  return step >= 1 && step <= kNimbrelCheckSteps ? kStepCounters[static_cast<std::size_t>(step - 1)]
                                                 : NimbrelCheckSpan{0, 0};
}

NimbrelCheckSpan nimbrel_check_steps(int32_t type) {
  return valid_type(type) ? kCheckSteps[static_cast<std::size_t>(type)] : NimbrelCheckSpan{0, 0};
}

// The ranges do not overlap, so the first match is the only one: type 3 at counter 17 gives
// "Holding Down Pressure" and 6.
NimbrelStepText nimbrel_step_text(int32_t type, int32_t counter) {
  if (!valid_type(type)) return {nullptr, 0};
  for (const StepTextRow& row : kStepTexts) {
    if (counter >= row.first_counter && counter <= row.last_counter) {
      return {row.text, row.numbers[static_cast<std::size_t>(type)]};
    }
  }
  return {nullptr, 0};
}

int32_t nimbrel_check_total(int32_t type) { return valid_type(type) ? kTotals[static_cast<std::size_t>(type)] : 0; }

const char* nimbrel_check_name(int32_t type) {
  return valid_type(type) ? kCheckNames[static_cast<std::size_t>(type)] : "";
}

// The state is the index, so the order of the names must follow the state numbers.
const char* nimbrel_check_state_name(int32_t state) {
  return state >= 0 && state < static_cast<int32_t>(kStateNames.size()) ? kStateNames[static_cast<std::size_t>(state)]
                                                                        : "";
}
