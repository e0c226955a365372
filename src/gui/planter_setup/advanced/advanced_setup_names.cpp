/*
 * Maps setting values to display texts and decides which mode switch a button offers. The lookups
 * accept any value and fall back to a fixed entry, so callers need no range check. The switch is
 * decided in two steps: one function picks the action from the system state, another gives the
 * label for that action.
 */
#include "gui/planter_setup/advanced/advanced_setup_names.h"

#include <array>
#include <cstring>

namespace Gui {

namespace {

constexpr const char* kAdvancedUnknown = "Unknown";

// N comes from the array, so the bound follows the table: with two names, -1 and 2 both give
// "Unknown".
template <std::size_t N>
const char* advanced_name(const std::array<const char*, N>& names, int value) {
  return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)] : kAdvancedUnknown;
}

constexpr std::array<const char*, 2> kPassLinesNames{"Enabled", "Disabled"};

// Must stay the position of en_US in the table below, as it is the fallback of both language
// lookups.
constexpr int kEnglishRow = 2;
constexpr std::array<DisplayLanguage, kDisplayLanguageCount> kDisplayLanguages{{
    {"bg_BG", "Bulgarian\n(Bulgaria)"},
    {"fr_FR", "French\n(France)"},
    {"en_US", "English\n(USA)"},
    {"it_IT", "Italian\n(Italy)"},
    {"pt_BR", "Portuguese\n(Brazil)"},
    {"ru_RU", "Russian\n(Russia)"},
    {"es_AR", "Spanish\n(Argentina)"},
    {"hu_HU", "Hungarian\n(Hungary)"},
}};

// The bus scan for modules is running.
constexpr int kBusScanRunning = 0;

}  // namespace

const char* pass_lines_mode_text(int value) { return advanced_name(kPassLinesNames, value); }

const DisplayLanguage& display_language(int row) {
  return kDisplayLanguages[static_cast<std::size_t>(row >= 0 && row < kDisplayLanguageCount ? row : kEnglishRow)];
}

int display_language_row(const char* code) {
  if (code == nullptr) return kEnglishRow;
  for (int row = 0; row < kDisplayLanguageCount; ++row) {
    // The whole code has to match, including case: "fr" is not found and gives the English row.
    if (std::strcmp(kDisplayLanguages[static_cast<std::size_t>(row)].code, code) == 0) return row;
  }
  return kEnglishRow;
}

CalvexSwitch calvex_switch_action(int system_mode, int bus_scan_state, bool demo_mode) {
  // Demo mode only helps to enter: with the scan not running, mode 0 can still switch in demo
  // mode, but ultra mode cannot be left.
  if (system_mode == kCalvexUltraSystemMode) {
    return bus_scan_state == kBusScanRunning ? CalvexSwitch::kLeave : CalvexSwitch::kNone;
  }
  if (system_mode == 0 && (bus_scan_state == kBusScanRunning || demo_mode)) return CalvexSwitch::kEnter;
  return CalvexSwitch::kNone;
}

const char* calvex_switch_label(CalvexSwitch action) {
  switch (action) {
    case CalvexSwitch::kEnter:
      return "Switch to\nCalvex\nUltra Mode";
    case CalvexSwitch::kLeave:
      return "Leave\nCalvex\nUltra Mode";
    case CalvexSwitch::kNone:
      break;
  }
  // An empty string rather than null, so the result can be used as text directly.
  return "";
}

}  // namespace Gui
