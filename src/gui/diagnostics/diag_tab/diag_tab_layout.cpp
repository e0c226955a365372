/*
 * Computes where the diagram's boxes, connectors, notes and legend go, without drawing anything.
 * diag_tab_scene ties it together: it counts the systems to show, derives the number of grid rows,
 * and passes the same row count to the geometry and the placement so that a slot number means the
 * same place in both. Slots run left to right, then down, and -1 marks a free slot or an unplaced
 * type. Systems are placed in a fixed order and linked only to ones already placed, so reordering
 * the placements can change both positions and connectors.
 */
#include "gui/diagnostics/diag_tab/diag_tab_layout.h"

#include <algorithm>

namespace Gui {

namespace {

// The first free slot among columns from_column..4 of row, -1 none.
int free_in_row(const DiagTabPlacement& p, int row, int from_column) {
  for (int c = from_column; c < kDiagTabColumns; ++c) {
    const int k = row * kDiagTabColumns + c;
    if (k >= 0 && k < p.slot_count && p.slot_types[k] < 0) return k;
  }
  return -1;
}

bool slot_free(const DiagTabPlacement& p, int k) { return k >= 0 && k < p.slot_count && p.slot_types[k] < 0; }

bool first_column_slot(int k) { return k == 0 || k == 5 || k == 10; }

// The first free slot in order, the first column of the top three rows
// last.
int free_anywhere(const DiagTabPlacement& p) {
  for (int k = 0; k < p.slot_count; ++k) {
    if (!first_column_slot(k) && p.slot_types[k] < 0) return k;
  }
  for (int k : {0, 5, 10}) {
    if (slot_free(p, k)) return k;
  }
  return -1;
}

// A search that falls back to free_anywhere.
int or_anywhere(const DiagTabPlacement& p, int k) { return k >= 0 ? k : free_anywhere(p); }

int fixed_slot(const DiagTabPlacement& p, int k) { return slot_free(p, k) ? k : -1; }

// Keeps a reference to the states, so it must not outlive them. slot_types and type_slots mirror
// each other, and place() writes both together.
class Placer {
 public:
  Placer(const DiagTabStates& states, bool omap, int rows) : states_(states), omap_(omap) {
    p_.slot_count = rows * kDiagTabColumns;
    p_.slot_types.fill(-1);
    p_.type_slots.fill(-1);
  }

  bool present(int type) const { return diag_tab_shows_type(states_, type, omap_); }
  const DiagTabPlacement& placement() const { return p_; }
  DiagTabPlacement& placement() { return p_; }

  // Places type (when present and room is left) in the slot that search
  // gives, then links it to link_type when that is placed.
  template <class Search>
  void place(int type, Search search, int link_type, bool early, bool highlighted = false) {
    if (!present(type)) return;
    // One slot stays free at all times: with 15 slots the fourteenth system is still searched for,
    // as 13 + 1 < 15, but the fifteenth is not. The free slot guarantees the notes a place.
    const int k = p_.used + 1 < p_.slot_count ? search() : -1;
    if (k < 0 || !slot_free(p_, k)) {
      if (p_.skipped_count < kDiagTabMaxSkipped) p_.skipped[p_.skipped_count++] = type;
      return;
    }
    p_.slot_types[k] = type;
    p_.type_slots[type] = k;
    ++p_.used;
    if (link_type >= 0 && p_.placed(link_type) && p_.link_count < kDiagTabMaxLinks) {
      p_.links[p_.link_count++] = {type, link_type, early, highlighted};
    }
  }

 private:
  const DiagTabStates& states_;
  bool omap_;
  DiagTabPlacement p_;
};

}  // namespace

// The range check comes first because it guards the index into states. Five types are never shown,
// and omap decides which of CCM and CCM2 can be, so the two never appear together.
bool diag_tab_shows_type(const DiagTabStates& states, int type, bool omap) {
  if (type < 0 || type >= kDiagSystemTypes || states[type] == DiagState::NONE) return false;
  using enum DiagSystemType;
  switch (static_cast<DiagSystemType>(type)) {
    case SYSTEMS:
    case CPM:
    case PDM:
    case DUG:
    case PCS:
      return false;
    case CCM:
      return !omap;
    case CCM2:
      return omap;
    default:
      return true;
  }
}

int diag_tab_present_count(const DiagTabStates& states, bool omap) {
  int n = 0;
  for (int t = 0; t < kDiagSystemTypes; ++t) n += diag_tab_shows_type(states, t, omap) ? 1 : 0;
  return n;
}

// Two slots are held back, so three rows serve up to 13 systems and 14 ask for a fourth, within
// kDiagTabMaxRows. Past that limit, systems that find no slot are skipped.
int diag_tab_grid_rows(int present_systems) {
  int rows = 3;
  while (present_systems > rows * kDiagTabColumns - 2 && rows < kDiagTabMaxRows) ++rows;
  return rows;
}

Rect DiagTabGeometry::slot(int k) const {
  const int c = k % kDiagTabColumns;
  const int r = k / kDiagTabColumns;
  return {area.x + hgap + c * (box_w + hgap), area.y + vgap + r * (box_h + vgap), box_w, box_h};
}

Rect DiagTabGeometry::location_cell(int i) const {
  const int c = i % kDiagTabLocationColumns;
  const int r = i / kDiagTabLocationColumns;
  return {area.x + hgap + c * (loc_w + loc_gap), area.y + grid_bottom + loc_vgap + r * (loc_h + loc_vgap), loc_w,
          loc_h};
}

// Sizes are whole pixels, rounded down. An area of 600 by 400 with three rows gives grid_h 160,
// hgap 20, vgap 9, box_w 96, box_h 41 and grid_bottom 150; the location cells then get loc_gap 13,
// loc_w 39, loc_vgap 15 and loc_h 33.
DiagTabGeometry diag_tab_geometry(const Rect& area, int rows) {
  DiagTabGeometry g;
  g.area = area;
  g.rows = std::clamp(rows, 3, kDiagTabMaxRows);
  const int grid_h = area.h * 40 / 100;
  g.hgap = (area.w / 6) * 20 / 100;
  g.vgap = (grid_h / (g.rows - 1)) * 12 / 100;
  g.box_w = (area.w - 6 * g.hgap) / 5;
  g.box_h = (grid_h - (g.rows + 1) * g.vgap) / g.rows;
  // slot() reads the gaps and box sizes, so they must be set by now. grid_bottom is relative to
  // the area's top, which location_cell adds back.
  const Rect last = g.slot(g.slot_count() - 1);
  g.grid_bottom = last.y + last.h - area.y;
  const int rest = area.h - g.grid_bottom;
  const int loc_area_w = 5 * g.box_w + 4 * g.hgap;
  g.loc_gap = (loc_area_w / 10) * 24 / 100;
  g.loc_w = (loc_area_w - 10 * g.loc_gap) / 11;
  g.loc_vgap = rest * 70 / 1100;
  g.loc_h = (rest - 5 * g.loc_vgap - g.loc_vgap / 2) / 5;
  return g;
}

Rect diag_tab_location(const DiagTabGeometry& g, int i, int location_count, bool legend_shown) {
  const int lower_block = kDiagTabLocations - kDiagTabLocationColumns;
  // With 44 locations or fewer and the legend hidden, the chain starts one row lower, so location
  // 0 takes cell 11. Showing the legend moves it back to cell 0, because the panel covers the rows
  // from the second down.
  if (location_count <= lower_block && !legend_shown && i < lower_block) {
    return g.location_cell(i + kDiagTabLocationColumns);
  }
  return g.location_cell(i);
}

int diag_tab_cab_link_type(const DiagTabStates& states, bool omap) {
  constexpr int kCab = diag_type_index(DiagSystemType::CCM);
  return !omap && states[kCab] != DiagState::NONE ? kCab : diag_type_index(DiagSystemType::DISPLAY);
}

DiagTabPlacement diag_tab_place(const DiagTabStates& states, bool omap, int rows) {
  using enum DiagSystemType;
  constexpr auto t = diag_type_index;
  Placer placer(states, omap, rows);
  const DiagTabPlacement& p = placer.placement();
  // The searches read the live placement through p, so each one sees the systems placed before it.
  auto at = [&p](int k) { return [&p, k] { return fixed_slot(p, k); }; };
  auto row_from = [&p](int row, int column) { return [&p, row, column] { return free_in_row(p, row, column); }; };
  auto row_or_anywhere = [&p](int row, int column) {
    return [&p, row, column] { return or_anywhere(p, free_in_row(p, row, column)); };
  };
  // Row 2 from column 4, else row 1 from column 4, else anywhere.
  auto right_column = [&p] {
    const int k = free_in_row(p, 2, 4);
    return or_anywhere(p, k >= 0 ? k : free_in_row(p, 1, 4));
  };
  const int cab_link = diag_tab_cab_link_type(states, omap);
  const bool clm = placer.present(t(CLM));

  placer.place(t(IPAD), at(0), -1, true);
  placer.place(t(CLM), at(5), t(IPAD), true);
  // The display takes the slot below the CLM, or the CLM's own slot when that is absent, and links
  // to the box directly above if there is one.
  placer.place(t(DISPLAY), at(clm ? 10 : 5), clm ? t(CLM) : t(IPAD), true);
  const int cab = omap ? t(CCM2) : t(CCM);
  // Only first-column slots can be taken by now, so this lands in slot 6. Its link is highlighted
  // while the system is MISSING.
  placer.place(cab, row_from(1, 1), t(DISPLAY), true, states[cab] == DiagState::MISSING);
  placer.place(t(SRM), row_or_anywhere(1, 2), omap ? t(CCM2) : -1, false);
  placer.place(t(SEED_DATA), row_or_anywhere(0, 1), -1, false);
  placer.place(t(KALVORN), row_or_anywhere(0, 2), -1, false);
  placer.place(t(NIMBREL), row_or_anywhere(0, 2), cab_link, false);
  placer.place(t(LOAD_CELL), row_or_anywhere(0, 3), t(SRM), false);
  // Slot 4 is the first choice. When KALVORN, NIMBREL and LOAD_CELL are all present they take
  // slots 2, 3 and 4, so AUX moves to row 1 and gets slot 8 if SRM holds 7.
  placer.place(
      t(AUX),
      [&p] {
        const int k = free_in_row(p, 0, 4);
        return or_anywhere(p, k >= 0 ? k : free_in_row(p, 1, 2));
      },
      -1, false);
  placer.place(
      t(LINTREL),
      [&p] {
        const int k = free_in_row(p, 0, 4);
        return k < 0 || first_column_slot(k) ? free_anywhere(p) : k;
      },
      -1, false);
  const int product1_column = placer.present(t(PRODUCT_2)) ? 2 : 3;
  placer.place(t(PRODUCT_1), row_or_anywhere(1, product1_column), t(SRM), false);
  placer.place(t(PRODUCT_2), row_or_anywhere(1, 3), t(SRM), false);
  // KROTOR has to come before KROTOR_INSECTICIDE, FLOW_REDUCER and BLOWER_CONTROL, or their links
  // to it would be dropped.
  placer.place(t(KROTOR), row_or_anywhere(2, 3), t(SRM), false);
  placer.place(
      t(KROTOR_INSECTICIDE),
      [&p] {
        const int k = free_in_row(p, 2, 4);
        return or_anywhere(p, k >= 0 ? k : free_in_row(p, 1, 4));
      },
      t(KROTOR), false);
  placer.place(t(TESSIK_CONNECTOR), row_or_anywhere(2, 1), cab_link, false);
  placer.place(t(WPRISM), row_or_anywhere(2, 2), t(SRM), false);
  placer.place(t(TESSIKFIRMER), row_or_anywhere(2, 2), t(SRM), false);
  placer.place(t(RUM), row_or_anywhere(2, 2), -1, false);
  placer.place(t(FLOW_REDUCER), right_column, t(KROTOR), false);
  placer.place(t(BLOWER_CONTROL), right_column, t(KROTOR), false);
  placer.place(t(VELLOX), row_or_anywhere(1, 3), t(SRM), false);
  placer.place(t(SDRM), row_or_anywhere(2, 3), t(SRM), false);
  return placer.placement();
}

// A point past the array's capacity is dropped silently; the longest paths below use six points.
void DiagTabLine::add(int x, int y) {
  if (count < static_cast<int>(points.size())) points[static_cast<std::size_t>(count++)] = {x, y};
}

namespace {

int mid_y(const Rect& r) { return r.y + r.h / 2; }
int mid_x(const Rect& r) { return r.x + r.w / 2; }
int right(const Rect& r) { return r.x + r.w; }
int bottom(const Rect& r) { return r.y + r.h; }

// A dc of 1 means the target is one column to the left, a dr of 1 one row up. The cab box in slot
// 6 and the display in slot 10 give dc 1 and dr -1, which takes the route through the gap. A pair
// that fits no case gives an empty line.
DiagTabLine early_link_line(const DiagTabGeometry& g, const Rect& from, const Rect& to, int dc, int dr) {
  DiagTabLine line;
  if (dr == 0 && (dc == 1 || dc == -1)) {
    // Same row, neighbouring columns.
    line.add(dc > 0 ? from.x : right(from), mid_y(from));
    line.add(dc > 0 ? right(to) : to.x, mid_y(to));
  } else if (dc == 0 && (dr == 1 || dr == -1)) {
    // Same column, neighbouring rows.
    line.add(mid_x(from), dr > 0 ? from.y : bottom(from));
    line.add(mid_x(from), dr > 0 ? bottom(to) : to.y);
  } else if (dc == 1 || dc == -1) {
    // Neighbouring columns, different rows: through the gap between them.
    const int gap_x = dc > 0 ? from.x - g.hgap / 2 : right(from) + g.hgap / 2;
    line.add(dc > 0 ? from.x : right(from), mid_y(from));
    line.add(gap_x, mid_y(from));
    line.add(gap_x, mid_y(to));
    line.add(dc > 0 ? right(to) : to.x, mid_y(to));
  }
  return line;
}

// Unlike an early link, a same-column pair runs round the right-hand side, which also clears boxes
// between the two. LOAD_CELL in slot 3 and SRM in slot 7 give dc 1 and bend in the gap between
// their columns. Targets further away, or one column to the right in another row, leave the line
// empty and so undrawn.
DiagTabLine later_link_line(const DiagTabGeometry& g, const Rect& from, const Rect& to, int dc, int dr) {
  DiagTabLine line;
  if (dc == 0) {
    const int side_x = right(from) + g.hgap / 2;
    line.add(right(from), mid_y(from));
    line.add(side_x, mid_y(from));
    line.add(side_x, mid_y(to));
    line.add(right(to), mid_y(to));
  } else if (dc == 1) {
    const int gap_x = from.x - g.hgap / 2;
    line.add(from.x, mid_y(from));
    line.add(gap_x, mid_y(from));
    line.add(gap_x, mid_y(to));
    line.add(right(to), mid_y(to));
  } else if (dc == -1 && dr == 0) {
    line.add(right(from), mid_y(from));
    line.add(to.x, mid_y(to));
  }
  return line;
}

}  // namespace

DiagTabLine diag_tab_link_line(const DiagTabGeometry& g, int from_slot, int to_slot, bool early) {
  if (from_slot < 0 || to_slot < 0) return {};
  const Rect from = g.slot(from_slot);
  const Rect to = g.slot(to_slot);
  // How far the target lies left of and above the new box.
  const int dc = from_slot % kDiagTabColumns - to_slot % kDiagTabColumns;
  const int dr = from_slot / kDiagTabColumns - to_slot / kDiagTabColumns;
  return early ? early_link_line(g, from, to, dc, dr) : later_link_line(g, from, to, dc, dr);
}

// From the cab control the line leaves on the right, drops through the column gap to halfway
// between the grid and the first location, and runs back left. From the display, in the first
// column, it goes straight down the left margin.
DiagTabLine diag_tab_first_location_line(const DiagTabGeometry& g, const Rect& cab_box, bool cab_is_cab_control,
                                         const Rect& first) {
  DiagTabLine line;
  const int left_x = first.x - g.hgap / 2;
  if (cab_is_cab_control) {
    const int side_x = right(cab_box) + g.hgap / 2;
    const int between_y = (g.area.y + g.grid_bottom + first.y) / 2;
    line.add(right(cab_box), mid_y(cab_box));
    line.add(side_x, mid_y(cab_box));
    line.add(side_x, between_y);
    line.add(left_x, between_y);
  } else {
    line.add(cab_box.x, mid_y(cab_box));
    line.add(left_x, mid_y(cab_box));
  }
  line.add(left_x, mid_y(first));
  line.add(first.x, mid_y(first));
  return line;
}

DiagTabLine diag_tab_location_line(const DiagTabGeometry& g, int i, const Rect& previous, const Rect& current) {
  DiagTabLine line;
  line.add(right(previous), mid_y(previous));
  // The first box of a further row, such as location 11, is reached by passing the right end of
  // the previous row, returning left just above the new one and entering from the left.
  if (i % kDiagTabLocationColumns == 0) {
    const int side_x = right(previous) + g.hgap / 2;
    const int above_y = current.y - g.loc_vgap / 2;
    const int left_x = current.x - g.hgap / 2;
    line.add(side_x, mid_y(previous));
    line.add(side_x, above_y);
    line.add(left_x, above_y);
    line.add(left_x, mid_y(current));
  }
  line.add(current.x, mid_y(current));
  return line;
}

// Takes the longest horizontal run of free slots and extends it upward. From the cab control's row
// down, a run ends after its column, because the connector to the first location drops through
// that gap and the notes would cover it. With the cab control in slot 6, free slots 11 and 12 thus
// count as separate runs. A cab_control_slot of -1 puts the cut row past the grid, so nothing is
// cut.
bool diag_tab_notes_rect(const DiagTabPlacement& placement, const DiagTabGeometry& g, int cab_control_slot, Rect* out) {
  const int rows = placement.slot_count / kDiagTabColumns;
  const int cut_row = cab_control_slot >= 0 ? cab_control_slot / kDiagTabColumns : rows;
  const int cut_column = cab_control_slot >= 0 ? cab_control_slot % kDiagTabColumns : kDiagTabColumns;
  int best_row = -1;
  int best_start = 0;
  int best_len = 0;
  auto offer = [&](int row, int start, int len) {
    if (len <= 0) return;
    // Among equally long runs the one further right wins, and at the same column the lower one,
    // since rows are offered from the top down.
    if (len > best_len || (len == best_len && start >= best_start)) {
      best_row = row;
      best_start = start;
      best_len = len;
    }
  };
  for (int r = 0; r < rows; ++r) {
    int start = 0;
    int len = 0;
    for (int c = 0; c < kDiagTabColumns; ++c) {
      if (slot_free(placement, r * kDiagTabColumns + c)) {
        if (len == 0) start = c;
        ++len;
      } else {
        offer(r, start, len);
        len = 0;
      }
      if (r >= cut_row && c == cut_column) {
        offer(r, start, len);
        len = 0;
      }
    }
    offer(r, start, len);
  }
  if (best_row < 0) return false;
  // If only slots 8, 9, 13 and 14 are free, the run 13 to 14 is chosen and grows up over 8 and 9
  // into a two-by-two block.
  int top_row = best_row;
  auto row_free = [&](int r) {
    for (int c = best_start; c < best_start + best_len; ++c) {
      if (!slot_free(placement, r * kDiagTabColumns + c)) return false;
    }
    return true;
  };
  while (top_row > 0 && row_free(top_row - 1)) --top_row;
  const Rect top_left = g.slot(top_row * kDiagTabColumns + best_start);
  const Rect bottom_right = g.slot(best_row * kDiagTabColumns + best_start + best_len - 1);
  *out = {top_left.x, top_left.y, right(bottom_right) - top_left.x, bottom(bottom_right) - top_left.y};
  return true;
}

// Starts just above the second location row, so the first eleven locations stay visible while the
// legend is open.
Rect diag_tab_legend_panel(const DiagTabGeometry& g) {
  const int top = g.location_cell(kDiagTabLocationColumns).y - 4;
  const Rect last_row = g.location_cell((kDiagTabLocationRows - 1) * kDiagTabLocationColumns);
  return {g.area.x + 5, top, g.area.w - 15, bottom(last_row) + 2 - top};
}

// A panel 200 high gives gap 10 and row_h 23, so the sixth row ends at 10 + 5 * 33 + 23 = 198,
// inside the panel.
Rect diag_tab_legend_row(const DiagTabGeometry& g, int row) {
  const Rect panel = diag_tab_legend_panel(g);
  constexpr int kRows = 6;
  const int gap = panel.h * 30 / 100 / kRows;
  const int row_h = (panel.h - kRows * gap) / kRows;
  return {g.area.x + 9, panel.y + gap + row * (row_h + gap), g.area.w - 23, row_h};
}

Rect DiagTabScene::system_box(int type) const {
  return placement.placed(type) ? geometry.slot(placement.type_slots[type]) : Rect{};
}

Rect DiagTabScene::location_box(int i) const { return diag_tab_location(geometry, i, location_count, legend_shown); }

// A press in a gap between boxes or on an empty slot gives -1; right and bottom edges are
// excluded.
int DiagTabScene::type_at(int x, int y) const {
  for (int k = 0; k < placement.slot_count; ++k) {
    const Rect r = geometry.slot(k);
    if (placement.slot_types[k] >= 0 && x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) {
      return placement.slot_types[k];
    }
  }
  return -1;
}

DiagTabScene diag_tab_scene(const DiagTabStates& states, int location_count, bool omap, bool legend_shown) {
  DiagTabScene scene;
  const int rows = diag_tab_grid_rows(diag_tab_present_count(states, omap));
  scene.geometry = diag_tab_geometry(kDiagTabArea, rows);
  scene.placement = diag_tab_place(states, omap, rows);
  scene.location_count = std::clamp(location_count, 0, kDiagTabLocations);
  scene.legend_shown = legend_shown;
  constexpr int kCab = diag_type_index(DiagSystemType::CCM);
  constexpr int kDisplay = diag_type_index(DiagSystemType::DISPLAY);
  scene.location_link_is_cab_control = !omap && scene.placement.placed(kCab);
  scene.location_link_type = scene.location_link_is_cab_control ? kCab
                             : scene.placement.placed(kDisplay) ? kDisplay
                                                                : -1;
  // Only the cab control's connector passes down through the grid, so the display needs no cut.
  const int cut = scene.location_link_is_cab_control ? scene.placement.type_slots[kCab] : -1;
  scene.has_notes = diag_tab_notes_rect(scene.placement, scene.geometry, cut, &scene.notes);
  return scene;
}

}  // namespace Gui
