// The texts of the advanced configuration screen beside its tables: the
// pass lines choice, the offered display languages and the label of the
// Calvex Ultra mode switch.
#pragma once

#include <cstdint>

namespace Gui {

// Message ids: "Enabled" (0), "Disabled" (1), else "Unknown".
const char* pass_lines_mode_text(int value);

struct DisplayLanguage {
  const char* code;
  const char* name;  // message id
};
inline constexpr int kDisplayLanguageCount = 8;
const DisplayLanguage& display_language(int row);
// The row of the code; a code naming no offered language (or none) reads
// as "en_US", as a missing language file does.
int display_language_row(const char* code);

// The system mode of the Calvex Ultra test stand.
inline constexpr int kCalvexUltraSystemMode = 4;

// What the mode switch does in a system mode, bus scan state and demo mode.
enum class CalvexSwitch { kNone, kEnter, kLeave };
CalvexSwitch calvex_switch_action(int system_mode, int bus_scan_state, bool demo_mode);
// The switch's label for that action (message id; empty for none).
const char* calvex_switch_label(CalvexSwitch action);

}  // namespace Gui
