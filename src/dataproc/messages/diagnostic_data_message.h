// The bus diagnostics of the data processing thread: the gateway's two CAN
// bus error rates and one entry per present row module.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::protobuf {
class DiagnosticData;
}

// One row-bus slot as the latest SRM diagnostics give it.
struct SrmSlotDiagnostics {
  bool present = false;
  uint8_t supply_voltage_x10 = 0;
  uint32_t planter_can_error_pct = 0;
  uint32_t row_can_error_pct = 0;
};

struct DiagnosticInput {
  double bus_a_error_x10[2] = {0.0, 0.0};  // the gateway's two rates of bus A, tenths of a percent
  double bus_b_error_x10[2] = {0.0, 0.0};
  std::span<const SrmSlotDiagnostics> slots;  // element i for slot i, at most 55 are taken
};

void build_diagnostic_data(const DiagnosticInput& in, veltrin::protobuf::DiagnosticData& out);
