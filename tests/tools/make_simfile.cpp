// Writes the simulation file the program ships: the made-up recording of a
// 16-row planter (type 0, seeds sensed by two Tessik Connectors) planting
// for a few minutes.
#include <cstdio>

#include "support/synthetic_field.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  if (!write_synthetic_field(argv[1], SyntheticFieldPlan())) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
