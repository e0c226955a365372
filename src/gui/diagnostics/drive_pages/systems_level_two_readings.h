// The supply voltage and current draw of one component of a planter system
// as the systems overview page reads them from the module diagnostics
// block, the SRM status block and the AUX sensor block, and the electrical
// summary over all present systems. Pure functions over GUI data; any
// thread.
#pragma once

#include <cstdint>

namespace Gui {

struct GuiDisplayData;

// One component's reading: found, its value and the decimals it is shown
// with.
struct SystemsReading {
  bool found = false;
  float value = 0.0f;
  int decimals = 0;
};

// Where a component sits: its planter row (-1 none), its module slot (-1
// none), the sub-line (the motor of a kRotor drive) and the PDM's slot.
struct SystemsComponent {
  int type = -1;
  int row = -1;
  int module = -1;
  int sub_line = 0;
  int pdm_module = -1;
  int connector = -1;  // the row's Tessik Connector port (-1 none)
};

inline constexpr float kSystemsSrmCurrent = 0.15f;
inline constexpr float kSystemsRumCurrent = 0.01f;
inline constexpr int32_t kSystemsReadingMaxAge = 9;

SystemsReading systems_component_voltage(const GuiDisplayData& live, const SystemsComponent& component);
SystemsReading systems_component_current(const GuiDisplayData& live, const SystemsComponent& component);

// The recorded extreme voltage and the component it came from.
struct SystemsVoltageMark {
  float volts = 0.0f;
  int type = -1;
  int index = -1;
  int sub_index = -1;
};

struct ElectricalSummary {
  bool valid = false;
  float total_current = 0.0f;
  int voltage_count = 0;
  double voltage_sum = 0.0;
  SystemsVoltageMark lowest;
  SystemsVoltageMark highest;
  float average = 0.0f;

  // A voltage above 0 joins the count and the sum and may become the lowest
  // or the highest.
  void record_voltage(float volts, int type, int index, int sub_index);
};

// What the summary reads besides the GUI data: which systems are present
// (by type 0..16), the motors per kRotor module, the PDM's slot and the
// time now in seconds of the program clock.
struct ElectricalSummaryInputs {
  const bool* present = nullptr;  // 17 flags
  int motors = 1;
  int pdm_module = -1;
  int32_t now_s = 0;
};

// Only readings that are valid and at most 9 s old count.
ElectricalSummary electrical_summary(const GuiDisplayData& live, const ElectricalSummaryInputs& inputs);

}  // namespace Gui
