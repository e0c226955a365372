// The modes the data communication thread runs in, read by its buses and
// drivers: the link variant chosen by the options and the simulation state
// that the thread's commands set.
#pragma once

namespace Comm {

struct CommModes {
  bool omap = false;
  bool connect = false;
  bool x86 = false;
  // The value of the last simulation-mode command; non-zero means demo.
  int simulation_mode = 0;
  // A simulation data file exists for the current field.
  bool simulation_file = false;
  // The display runs the meter test stand (option cxultra).
  bool test_stand = false;

  bool demo() const { return simulation_mode != 0; }
  // Demo on simulated modules, without a simulation data file.
  bool legacy_demo() const { return demo() && !simulation_file; }
  // Demo replaying a simulation data file.
  bool file_demo() const { return demo() && simulation_file; }
  // The row bus's periphs exchange their frames with their simulation
  // hooks: in the legacy demo, and for the test stand's controller while a
  // file replays.
  bool row_bus_simulated() const { return legacy_demo() || (file_demo() && test_stand); }
};

}  // namespace Comm
