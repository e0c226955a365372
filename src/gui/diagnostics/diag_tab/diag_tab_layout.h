// Where the Diagnose tab puts its system boxes, its location boxes, the
// connectors between them, its notes area and its legend, in diagram
// coordinates: whole-pixel geometry and the placement rules, rebuilt for
// every drawing from the systems' states. Nothing here draws.
#pragma once

#include <array>
#include <cstdint>

#include "gui/diagnostic_model/diagnostic_inputs.h"
#include "gui/shared/diagnostic_state/diag_state.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/widgets/rect.h"

namespace Gui {

inline constexpr int kDiagTabColumns = 5;
inline constexpr int kDiagTabMaxRows = 5;
inline constexpr int kDiagTabMaxSlots = kDiagTabColumns * kDiagTabMaxRows;
inline constexpr int kDiagTabLocations = kDiagLocations;
inline constexpr int kDiagTabLocationColumns = 11;
inline constexpr int kDiagTabLocationRows = 5;
// The layout area of the diagram.
inline constexpr Rect kDiagTabArea{0, 0, 535, 330};

using DiagTabStates = std::array<DiagState, kDiagSystemTypes>;

// Present (state not NONE) and shown in the diagram: never the systems list,
// CPM, PDM, DUG or PCS; Cab Control only without omap, Cab Control 2 only
// with it.
bool diag_tab_shows_type(const DiagTabStates& states, int type, bool omap);
int diag_tab_present_count(const DiagTabStates& states, bool omap);
// 3 rows up to 13 systems, 4 up to 18, else 5.
int diag_tab_grid_rows(int present_systems);

struct DiagTabGeometry {
  Rect area = kDiagTabArea;
  int rows = 3;
  int hgap = 0;
  int vgap = 0;
  int box_w = 0;
  int box_h = 0;
  int grid_bottom = 0;  // relative to the area's top
  int loc_gap = 0;
  int loc_w = 0;
  int loc_vgap = 0;
  int loc_h = 0;

  int slot_count() const { return rows * kDiagTabColumns; }
  Rect slot(int k) const;
  // The position of location i (0..54) in the grid of 5 rows of 11.
  Rect location_cell(int i) const;
};

DiagTabGeometry diag_tab_geometry(const Rect& area, int rows);

// Where location i is drawn: with at most 44 locations and the legend
// hidden the block sits one row lower.
Rect diag_tab_location(const DiagTabGeometry& g, int i, int location_count, bool legend_shown);

// A connector from the box of from_type (the one placed later) to that of
// to_type; early links are those of the first four placements.
struct DiagTabLink {
  int from_type = -1;
  int to_type = -1;
  bool early = false;
  bool highlighted = false;
};

inline constexpr int kDiagTabMaxLinks = 24;
inline constexpr int kDiagTabMaxSkipped = kDiagSystemTypes;

struct DiagTabPlacement {
  int slot_count = 0;
  int used = 0;
  std::array<int, kDiagTabMaxSlots> slot_types{};  // -1 free
  std::array<int, kDiagSystemTypes> type_slots{};  // -1 not placed
  std::array<DiagTabLink, kDiagTabMaxLinks> links{};
  int link_count = 0;
  // Present systems that found no slot.
  std::array<int, kDiagTabMaxSkipped> skipped{};
  int skipped_count = 0;

  bool placed(int type) const { return type >= 0 && type < kDiagSystemTypes && type_slots[type] >= 0; }
};

// The Cab Control box when it is present without omap, else the display.
int diag_tab_cab_link_type(const DiagTabStates& states, bool omap);

// Places every present system in the order and with the slot searches of
// the diagram, on a grid of rows rows.
DiagTabPlacement diag_tab_place(const DiagTabStates& states, bool omap, int rows);

// A polyline of at most 6 points; count 0 draws nothing.
struct DiagTabLine {
  std::array<Point, 6> points{};
  int count = 0;

  void add(int x, int y);
};

// The connector of a link between two placed boxes.
DiagTabLine diag_tab_link_line(const DiagTabGeometry& g, int from_slot, int to_slot, bool early);
// Into location 0 from the cab link box: from the display's left edge, or
// around the Cab Control box's right side.
DiagTabLine diag_tab_first_location_line(const DiagTabGeometry& g, const Rect& cab_box, bool cab_is_cab_control,
                                         const Rect& first);
// Into location i from location i - 1 (i above 0); a new row of 11 starts
// with a line round from the previous row's end.
DiagTabLine diag_tab_location_line(const DiagTabGeometry& g, int i, const Rect& previous, const Rect& current);

// The notes area: the longest horizontal run of free slots (rows top to
// bottom; equal runs: the later one when it starts at the same or a later
// column), in the cab control's row and below cut after its column when
// cab_control_slot is 0 or more, then grown upwards over free rows. False
// without a free slot.
bool diag_tab_notes_rect(const DiagTabPlacement& placement, const DiagTabGeometry& g, int cab_control_slot, Rect* out);

// The legend panel over the location area, and its six rows.
Rect diag_tab_legend_panel(const DiagTabGeometry& g);
Rect diag_tab_legend_row(const DiagTabGeometry& g, int row);

// Everything one drawing of the diagram places, and what a press hits.
struct DiagTabScene {
  DiagTabGeometry geometry;
  DiagTabPlacement placement;
  // The box the locations chain from (-1: not placed) and whether it is
  // the Cab Control box.
  int location_link_type = -1;
  bool location_link_is_cab_control = false;
  bool has_notes = false;
  Rect notes;
  int location_count = 0;
  bool legend_shown = false;

  Rect system_box(int type) const;
  Rect location_box(int i) const;
  // The placed system whose box holds the point, -1 none.
  int type_at(int x, int y) const;
};

// location_count is cut to 0..55.
DiagTabScene diag_tab_scene(const DiagTabStates& states, int location_count, bool omap, bool legend_shown);

}  // namespace Gui
