// Writes the simulation file the program ships: the made-up recording of a
// 16-row planter (type 0, seeds sensed by two Tessik Connectors) planting
// for a few minutes. An optional pass length in metres makes a field of
// shorter passes, for tests that follow one pass and its headland turn.
#include <cstdio>
#include <cstdlib>

#include "support/synthetic_field.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT [PASS_LENGTH_M]\n", argv[0]);
    return 2;
  }
  SyntheticFieldPlan plan;
  if (argc == 3) {
    char* end = nullptr;
    plan.pass_length_m = std::strtod(argv[2], &end);
    if (end == argv[2] || *end != '\0' || !(plan.pass_length_m > 0)) {
      std::fprintf(stderr, "%s: the pass length must be a positive number of metres\n", argv[0]);
      return 2;
    }
  }
  if (!write_synthetic_field(argv[1], plan)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
