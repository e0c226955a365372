// The 29 systems of the Diagnose tab (types 0..16 have a cell at every
// location, 17..28 are whole-system states only), their long and short
// names, the liquid products' labels and the label of a system box with
// its update percentage. Texts are translated; GTK thread.
#pragma once

#include <cstdint>

#include "gui/shared/diagnostic_state/diag_state.h"

typedef struct _GString GString;
struct system_info_data;

namespace veltrin::config {
class PlanterConfig;
}

namespace Gui {

enum class DiagSystemType : int32_t {
  KROTOR_INSECTICIDE = 0,
  VELLOX = 1,
  SEED_DATA = 2,
  LOAD_CELL = 3,
  RUM = 4,
  TESSIK_CONNECTOR = 5,
  WPRISM = 6,
  TESSIKFIRMER = 7,
  AUX = 8,
  KROTOR = 9,
  KALVORN = 10,
  SRM = 11,
  PRODUCT_1 = 12,
  PRODUCT_2 = 13,
  FLOW_REDUCER = 14,
  BLOWER_CONTROL = 15,
  SYSTEMS = 16,
  NIMBREL = 17,
  CPM = 18,
  PDM = 19,
  DISPLAY = 20,
  DUG = 21,
  CLM = 22,
  IPAD = 23,
  CCM = 24,
  CCM2 = 25,
  SDRM = 26,
  PCS = 27,
  LINTREL = 28,
};

inline constexpr int kDiagSystemTypes = 29;
inline constexpr int kDiagLocationSystemTypes = 17;
inline constexpr int kNoDiagSystemType = -1;

constexpr int diag_type_index(DiagSystemType type) { return static_cast<int>(type); }

// How a name is asked for.
struct SystemNameForm {
  bool short_name = false;
  bool append = false;      // append to the text instead of replacing it
  bool line_break = false;  // the two-line form
  bool compact = false;     // "kRotor Insecticide" on one line; "Pr %d"
};

// What the names read: the planter configuration and, when known, the
// system information.
struct SystemNameInputs {
  const veltrin::config::PlanterConfig& config;
  const system_info_data* info = nullptr;
};

// The untranslated names of the table; "none" for -1, "unknown" otherwise.
// Products (12, 13) give "Product" here; get_system_type_name gives their
// configured text.
const char* diag_system_type_long_name(int type);
const char* diag_system_type_short_name(int type);

// The system information reports a second seed tank: mode 4 with the
// second-tank byte of module 0 expected or detected.
bool system_info_second_seed_tank(const system_info_data& info);

void get_system_type_name(GString* text, int type, const SystemNameForm& form, const SystemNameInputs& inputs);

// Product index 0 or 1: its name, or "Pr %d" (short or compact) or
// "Product %d" with index + 1; then, unless compact in the line-break form,
// a blank (a line break in that form) and "(" its control kind ")".
void get_product_label(int index, GString* text, const SystemNameForm& form,
                       const veltrin::config::PlanterConfig& config);

// The long name of the type and its update percentage (-1: none). DISPLAY
// shows the percentage as "\n internal %d%%", or on Gen2 "\ninternal error"
// while the DUG is neither READY nor DETECTING.
struct SystemLabelStatus {
  int update_percent = -1;
  DiagState dug_state = DiagState::NONE;
  bool gen2 = false;
};
void get_system_label(GString* text, int type, const SystemLabelStatus& status, bool line_break,
                      const SystemNameInputs& inputs);

}  // namespace Gui
