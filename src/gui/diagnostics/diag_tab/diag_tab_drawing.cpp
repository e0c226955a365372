/*
 * Paints the system diagram with cairo from two inputs: the view, which holds labels and states,
 * and the scene, which holds the computed places. draw_diag_tab works from back to front, so the
 * links between systems lie under their boxes, the legend covers the location rows beneath it and
 * the notes come last. No state is kept between calls: the caller passes the blink phase, and a
 * highlighted connector alternates between wide red and thin white as it changes.
 */
#include "gui/diagnostics/diag_tab/diag_tab_drawing.h"

#include <algorithm>

#include "gui/widgets/rounded_button.h"
#include "gui/widgets/text_drawing.h"
#include "i18n/language.h"
#include "i18n/text_arg.h"

namespace Gui {

namespace {

constexpr double kBoxLine = 2;
constexpr int kBoxFontSize = 16;
constexpr int kBoxMinFontSize = 8;
constexpr int kNotesFontSize = 14;
constexpr int kLegendFontSize = 13;
constexpr int kLegendMinFontSize = 12;
constexpr double kDiagTabConnectorWidth = 2;
constexpr double kHighlightWidth = 6;
constexpr RgbColor kConnectorWhite{1, 1, 1};
constexpr RgbColor kConnectorRed{1, 0, 0};
constexpr RgbColor kNotesText{1, 1, 1};
const char* const kForcedLocationLabel = "D";

struct LegendEntry {
  DiagState state;
  const char* text;
};

// An entry's position is the number shown beside it, and diag_tab_legend_row divides the panel
// into exactly six rows, so an added entry also needs a change there.
const LegendEntry kLegend[] = {
    {DiagState::READY, "Green:  Device working Correctly, communications are good."},
    {DiagState::PROBLEM, "Yellow:  Device or a sub-component is not 100% functional."},
    {DiagState::MISSING, "Red:  Device has failed, or is expected but not detected."},
    {DiagState::UNEXPECTED, "White:  Unexpected.  Device is detected, but is not expected."},
    {DiagState::DISABLED, "Black:  Disabled.  Row has been disabled in planter config."},
    {DiagState::DETECTING, "Gray:   Not ready.  Device is being detected, updating firmware or unreachable."},
};

void set_source(cairo_t* cr, const RgbColor& c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

// The fill of the NONE state doubles as the plain backdrop of the legend and the notes.
RgbColor background() { return get_diag_state_colors(DiagState::NONE).fill; }

void draw_locations(cairo_t* cr, const DiagTabView& view, const DiagTabScene& scene, bool blink_on) {
  const DiagTabGeometry& g = scene.geometry;
  const int count = scene.location_count;
  // The forced mode adds boxes past the known count but no connectors, and those boxes do not read
  // the view's labels or states.
  const int drawn = view.forced_systems ? kDiagTabLocations : count;
  for (int i = 0; i < drawn; ++i) {
    const Rect box = scene.location_box(i);
    if (i < count) {
      draw_system_box(cr, view.location_labels[i].c_str(), view.location_states[i], box);
    } else {
      draw_system_box(cr, kForcedLocationLabel, DiagState::UNEXPECTED, box);
    }
  }
  auto line_into = [&](int i) {
    const Rect box = scene.location_box(i);
    if (i > 0) return diag_tab_location_line(g, i, scene.location_box(i - 1), box);
    // With neither the cab control nor the display placed there is no box to start from; the empty
    // line has fewer than two points and draws nothing.
    if (scene.location_link_type < 0) return DiagTabLine{};
    return diag_tab_first_location_line(g, scene.system_box(scene.location_link_type),
                                        scene.location_link_is_cab_control, box);
  };
  for (int i = 0; i < count; ++i) draw_diag_connector(cr, line_into(i), view.chain_fault, blink_on);
  // The faulty connector is painted a second time, after the others, so that no neighbouring white
  // line covers the wide red one. Under a chain fault the loop above has already highlighted them
  // all.
  if (!view.chain_fault && view.fault_location >= 0 && view.fault_location < count) {
    draw_diag_connector(cr, line_into(view.fault_location), true, blink_on);
  }
}

void draw_legend(cairo_t* cr, const DiagTabScene& scene) {
  const DiagTabGeometry& g = scene.geometry;
  const Rect panel = diag_tab_legend_panel(g);
  set_source(cr, background());
  cairo_rectangle(cr, panel.x, panel.y, panel.w, panel.h);
  cairo_fill(cr);
  for (int i = 0; i < static_cast<int>(std::size(kLegend)); ++i) {
    const Rect row = diag_tab_legend_row(g, i);
    const DiagStateColors colours = get_diag_state_colors(kLegend[i].state);
    set_source(cr, colours.fill);
    cairo_rectangle(cr, row.x, row.y, row.w, row.h);
    cairo_fill(cr);
    // The number field is a third wider than the row is high: a row of 24 gives 32.
    const int inset = row.h * 4 / 3;
    const Rect number{row.x, row.y, inset, row.h};
    const std::string digit = std::to_string(i + 1);
    const TextArg number_text(digit.c_str());
    draw_label_plain(cr, &number, 1, &number_text, kLegendFontSize, kLegendMinFontSize, colours.fill, colours.text);
    // Leaving 2 pixels uncovered at the top, bottom and right lets the state colour show as a
    // frame around the text.
    const Rect field{row.x + inset, row.y + 2, row.w - inset - 2, row.h - 4};
    set_source(cr, background());
    cairo_rectangle(cr, field.x, field.y, field.w, field.h);
    cairo_fill(cr);
    const TextArg text(translate(kLegend[i].text));
    draw_label_plain(cr, &field, 1, &text, kLegendFontSize, kLegendMinFontSize, background(), kNotesText);
  }
}

}  // namespace

DiagTabView::DiagTabView() {
  // The layout takes NONE as absent, so an unfilled view gives no system boxes; value
  // initialisation alone would give whichever state is numbered zero.
  states.fill(DiagState::NONE);
  location_states.fill(DiagState::NONE);
}

void draw_system_box(cairo_t* cr, const char* label, DiagState state, const Rect& rect) {
  if (rect.empty()) return;
  const DiagStateColors colours = get_diag_state_colors(state);
  cairo_save(cr);
  set_source(cr, colours.fill);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
  rounded_button_outline(cr, rect);
  set_source(cr, colours.border);
  cairo_set_line_width(cr, kBoxLine);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The label's inset grows slowly with the box: at 96 by 41 both dx and dy are 1 + 2 = 3, which
  // leaves 90 by 35 for the text.
  const int dx = std::max(1, (2 * rect.w - 8) / 100) + 2;
  const int dy = std::max(1, (3 * rect.h - 12) / 100) + 2;
  const Rect inner{rect.x + dx, rect.y + dy, rect.w - 2 * dx, rect.h - 2 * dy};
  const TextArg text(label != nullptr ? label : "");
  draw_label_plain(cr, &inner, 1, &text, kBoxFontSize, kBoxMinFontSize, colours.fill, colours.text);
}

void draw_diag_connector(cairo_t* cr, const DiagTabLine& line, bool highlighted, bool blink_on) {
  if (line.count < 2) return;
  const bool red = highlighted && blink_on;
  cairo_save(cr);
  set_source(cr, red ? kConnectorRed : kConnectorWhite);
  cairo_set_line_width(cr, red ? kHighlightWidth : kDiagTabConnectorWidth);
  cairo_move_to(cr, line.points[0].x, line.points[0].y);
  for (int i = 1; i < line.count; ++i) cairo_line_to(cr, line.points[i].x, line.points[i].y);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void draw_diag_tab(cairo_t* cr, const DiagTabView& view, const DiagTabScene& scene, bool blink_on) {
  const DiagTabPlacement& p = scene.placement;
  // Links are recorded only between placed types, so both slot lookups are valid.
  for (int i = 0; i < p.link_count; ++i) {
    const DiagTabLink& link = p.links[i];
    const DiagTabLine line =
        diag_tab_link_line(scene.geometry, p.type_slots[link.from_type], p.type_slots[link.to_type], link.early);
    draw_diag_connector(cr, line, link.highlighted, blink_on);
  }
  for (int k = 0; k < p.slot_count; ++k) {
    const int type = p.slot_types[k];
    if (type < 0) continue;
    draw_system_box(cr, view.labels[type].c_str(), view.states[type], scene.geometry.slot(k));
  }
  draw_locations(cr, view, scene, blink_on);
  if (scene.legend_shown) draw_legend(cr, scene);
  if (scene.has_notes && !view.notes_text.empty()) {
    set_source(cr, background());
    cairo_rectangle(cr, scene.notes.x, scene.notes.y, scene.notes.w, scene.notes.h);
    cairo_fill(cr);
    const TextArg text(view.notes_text.c_str());
    // Equal largest and smallest sizes keep the notes at 14, with no shrinking to fit.
    draw_label_plain(cr, &scene.notes, 1, &text, kNotesFontSize, kNotesFontSize, background(), kNotesText);
  }
}

}  // namespace Gui
