// The Nimbrel diagnostics screen's tables: its setting buttons, the
// diagram's components with their status source, values and log filter,
// the pages' titles and the log columns, and the log page arithmetic.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/rect.h"

namespace Gui {

inline constexpr int kNimbrelDiagButtons = 25;
inline constexpr int kNimbrelDiagPages = 7;  // 0 the diagram, 1..5 the logs, 6 the hour counters
inline constexpr int kNimbrelDiagHourPage = 6;
inline constexpr int kNimbrelDiagFirstArea = 7;
inline constexpr int kNimbrelDiagLastArea = 22;
inline constexpr int kNimbrelDiagStatusBar = 6;
inline constexpr int kNimbrelDiagFilterButton = 23;
inline constexpr int kNimbrelDiagCompressorButton = 24;
inline constexpr int kNimbrelDiagLogRowsPerPage = 8;

extern const std::array<SettingButtonDescriptor, kNimbrelDiagButtons> nimbrel_diag_buttons;

// "Nimbrel Diagnostics" .. "Nimbrel Hour Counters"; page 0 outside 0..6.
const char* nimbrel_diag_page_title(int page);

// Where a component's status code comes from.
enum class NimbrelStatusSource {
  kGroup,       // a group level of the control block
  kLiftSwitch,  // the planter's lift input
};

enum class NimbrelAreaShape { kBox, kValve };

struct NimbrelDiagArea {
  Rect rect;  // content coordinates (origin 1, 51)
  const char* label;
  NimbrelStatusSource source;
  int group;  // the group level read with kGroup
  NimbrelAreaShape shape;
  int log_system;
  int log_component;
};

// Areas 7..22 in button order.
extern const std::array<NimbrelDiagArea, kNimbrelDiagLastArea - kNimbrelDiagFirstArea + 1> nimbrel_diag_areas;

// The control block's group level of each component (1..13 the module's
// components, 14 the supply voltage, 15 the water filter).
inline constexpr int kNimbrelModuleGroup = 1;
inline constexpr int kNimbrelCompressorGroup = 2;
inline constexpr int kNimbrelSupplyVoltageGroup = 14;

struct NimbrelLogColumns {
  std::array<const char*, 5> headers;
  std::array<const char*, 4> formats;  // of columns 1..4
};

// Logs 0..4 (pages 1..5).
extern const std::array<NimbrelLogColumns, 5> nimbrel_log_columns;

// The first row shown for an offset into a log of `rows` rows: an offset
// at or past the end moves to the start of the last page, a negative one
// to 0.
int nimbrel_log_page_start(int offset, int rows);

}  // namespace Gui
