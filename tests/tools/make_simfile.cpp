// Writes the simulation file the program ships: the made-up recording of a
// 16-row planter (type 0, seeds sensed by two Tessik Connectors) planting
// for a few minutes. An optional pass length in metres makes a field of
// shorter passes, for tests that follow one pass and its headland turn;
// --load-step=S gives the first row a load sensor whose load steps from
// 300 lb to 1000 lb S seconds into the run.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/synthetic_field.h"

namespace {

bool positive_number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
  SyntheticFieldPlan plan;
  const char* output = nullptr;
  bool pass_length_given = false;
  constexpr std::string_view kLoadStep = "--load-step=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    double value = 0;
    if (arg.starts_with(kLoadStep)) {
      if (!positive_number(argv[i] + kLoadStep.size(), value)) {
        std::fprintf(stderr, "%s: the load step must be a positive number of seconds\n", argv[0]);
        return 2;
      }
      plan.load_sensor_rows = 1;
      plan.load_step_s = static_cast<int>(value);
    } else if (output == nullptr) {
      output = argv[i];
    } else if (!pass_length_given) {
      if (!positive_number(argv[i], plan.pass_length_m)) {
        std::fprintf(stderr, "%s: the pass length must be a positive number of metres\n", argv[0]);
        return 2;
      }
      pass_length_given = true;
    } else {
      output = nullptr;
      break;
    }
  }
  if (output == nullptr) {
    std::fprintf(stderr, "usage: %s OUTPUT [PASS_LENGTH_M] [--load-step=SECONDS]\n", argv[0]);
    return 2;
  }
  if (!write_synthetic_field(output, plan)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], output);
    return 1;
  }
  return 0;
}
