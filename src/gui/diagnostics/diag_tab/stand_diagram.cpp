/*
 * Draws the test stand as a fixed diagram of boxes and connectors with live figures in them.
 * stand_diagram_view first reduces the live data to formatted strings, presence flags and states;
 * draw_stand_diagram then works from that view alone. Box tables, number formats and the view's
 * strings share the same figure index. The SRM and the two boxes that depend on it appear only
 * when an SRM is found.
 */
#include "gui/diagnostics/diag_tab/stand_diagram.h"

#include <cstdio>
#include <cstring>

#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostics/diag_tab/diag_tab_drawing.h"
#include "gui/gui_data/gui_display_data.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_drawing.h"
#include "i18n/text_spec.h"

namespace Gui {

namespace {

constexpr int kStandNoFigure = -1;
// The raw supply reading is in tenths of a volt: 124 becomes 12.4 and is shown as "12.4 volts".
constexpr float kSrmSupplyTenths = 10.0f;
constexpr RgbColor kStandLine{0.0, 0.0, 0.0};
constexpr RgbColor kFigureGrey{224.0 / 255.0, 224.0 / 255.0, 224.0 / 255.0};
constexpr RgbColor kFigureText{0.0, 0.0, 0.0};

// The fixed boxes: outline, the label's area and label, and the figure
// shown below the label.
struct StandBox {
  Rect outline;
  Rect label_rect;
  const char* label;
  int figure;  // kStandNoFigure: none
  Rect figure_rect;
};

// Where a box has a figure, its label area is cut to 42 high to leave room below. The Vac/Pressure
// label spans y 100 to 142 and its figure 144 to 163, inside an outline that ends at 168.
constexpr StandBox kStandBoxes[] = {
    {{185, 15, 160, 170}, {190, 15, 150, 170}, "Calvex\nUltra\nModule", kStandNoFigure, {}},
    {{10, 2, 120, 68}, {20, 2, 100, 68}, "Display\nUnit", kStandNoFigure, {}},
    {{10, 100, 150, 68}, {15, 100, 140, 42}, "Vac/Pressure\nSensor", kStandVacuum, {25, 144, 120, 19}},
    {{370, 15, 150, 68}, {375, 15, 140, 42}, "Finger Position\nSensor", kStandFingerRevolutions, {385, 59, 120, 19}},
    {{370, 100, 150, 68}, {375, 100, 140, 42}, "Motor\nEncoder", kStandMotorSpeed, {385, 144, 120, 19}},
    {{370, 175, 150, 68}, {375, 175, 140, 42}, "Middle\nSeed Sensor", kStandMiddleSeeds, {385, 219, 120, 19}},
    {{370, 250, 150, 68}, {375, 250, 140, 42}, "Bottom\nSeed Sensor", kStandBottomSeeds, {385, 294, 120, 19}},
};
constexpr StandBox kSrmBox{{10, 205, 120, 53}, {20, 205, 100, 27}, "SRM", kStandSrmVolts, {25, 234, 90, 19}};
constexpr Rect kDriveBox{150, 205, 90, 53};
constexpr Rect kVelloxBox{150, 268, 90, 53};

// Each figure's decimals and unit.
struct StandFormat {
  int decimals;
  const char* unit;
};
// Indexed by StandFigure, so the rows must stay in the order of those constants. Units carry their
// own leading space because they are appended straight to the number.
constexpr std::array<StandFormat, kStandFigures> kStandFormats = {{
    {1, " in"},
    {0, " revs"},
    {0, " RPM"},
    {0, " seeds"},
    {0, " seeds"},
    {1, " volts"},
}};

// The number is rounded to the figure's decimals, not cut: a motor speed of 1234.6 gives "1235
// RPM".
std::string stand_figure(StandFigure figure, double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", kStandFormats[figure].decimals, value);
  return std::string(text) + TextSpec{0, kStandFormats[figure].unit, nullptr}.translated();
}

// Needs at least one point, as the first is read unchecked. Saving and restoring the context keeps
// the colour and line width from reaching later drawing.
void line(cairo_t* cr, std::initializer_list<Point> points) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, kStandLine.red, kStandLine.green, kStandLine.blue);
  cairo_set_line_width(cr, 2);
  const Point* first = points.begin();
  cairo_move_to(cr, first->x, first->y);
  for (const Point* p = first + 1; p != points.end(); ++p) cairo_line_to(cr, p->x, p->y);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The system box gets an empty title because the label is drawn separately into its own, smaller
// area. The figure keeps its grey background whatever the state.
void draw_box(cairo_t* cr, const StandBox& box, DiagState state, const StandDiagramView& view) {
  draw_system_box(cr, "", state, box.outline);
  const DiagStateColors colours = get_diag_state_colors(state);
  const TextArg label(TextSpec{0, box.label, nullptr}.translated());
  draw_label_plain(cr, &box.label_rect, 1, &label, 16, 8, colours.fill, colours.text);
  // Must come before the lookup below, where -1 cast to size_t would index far outside the array.
  if (box.figure == kStandNoFigure) return;
  const TextArg figure(view.figures[static_cast<std::size_t>(box.figure)].c_str());
  draw_label_plain(cr, &box.figure_rect, 1, &figure, 14, 8, kFigureGrey, kFigureText);
}

}  // namespace

StandDiagramView stand_diagram_view(const GuiDisplayData& live, bool ksort) {
  StandDiagramView view;
  const CalvexUltraTestRecord& record = live.cx_test_data;
  int32_t totals[3];
  // Copying avoids reading 32-bit integers through a possibly misaligned address.
  std::memcpy(totals, record.pulse_totals, sizeof totals);  // the record is packed
  view.figures[kStandVacuum] = stand_figure(kStandVacuum, record.vacuum_level);
  view.figures[kStandFingerRevolutions] =
      stand_figure(kStandFingerRevolutions, totals[kCxFingerRevolutionsTotal]);
  view.figures[kStandMotorSpeed] = stand_figure(kStandMotorSpeed, record.rotational_speed);
  view.figures[kStandMiddleSeeds] = stand_figure(kStandMiddleSeeds, totals[kCxMiddleSeedTotal]);
  view.figures[kStandBottomSeeds] = stand_figure(kStandBottomSeeds, totals[kCxBottomSeedTotal]);
  const system_info_data& info = live.system_info;
  for (std::size_t slot = 0; slot < info.srm.size(); ++slot) {
    // Only the first SRM with a non-zero state is shown; the break at the end of the loop body
    // skips any later ones.
    if (info.srm[slot].periph_state == 0) continue;
    view.srm_present = true;
    view.srm_state = periph_state_to_diag_state(info.srm[slot].periph_state);
    view.figures[kStandSrmVolts] =
        stand_figure(kStandSrmVolts, live.srm_status.rows[slot][0] / kSrmSupplyTenths);
    // The drive entry is at twice the SRM's slot, so slot 3 reads krotor[6], while the Vellox
    // entry shares the slot number.
    const uint8_t drive = info.krotor[2 * slot].periph_state;
    view.drive_present = drive != 0;
    view.drive_state = periph_state_to_diag_state(drive);
    const uint8_t vellox = info.vellox[slot].periph_state;
    view.vellox_present = vellox != 0;
    view.vellox_state = periph_state_to_diag_state(vellox);
    break;
  }
  view.ksort = ksort;
  return view;
}

// Connectors are drawn before the boxes because the one to the Vellox box passes through the drive
// box's area, along y 231 from x 150 to 195 and then down to 258.
void draw_stand_diagram(cairo_t* cr, const StandDiagramView& view) {
  line(cr, {{130, 36}, {185, 36}});
  line(cr, {{160, 134}, {185, 134}});
  line(cr, {{345, 49}, {370, 49}});
  line(cr, {{345, 134}, {370, 134}});
  // A trunk from the middle of the module's bottom edge (185 + 160 / 2 = 265) to the Bottom Seed
  // Sensor's mid-height (250 + 34 = 284). The next line branches off it at 209 to the Middle Seed
  // Sensor.
  line(cr, {{265, 185}, {265, 284}, {370, 284}});
  line(cr, {{265, 209}, {370, 209}});
  if (view.srm_present) line(cr, {{265, 185}, {265, 195}, {70, 195}, {70, 205}});
  if (view.srm_present && view.drive_present) line(cr, {{130, 231}, {150, 231}});
  if (view.srm_present && view.vellox_present) line(cr, {{130, 231}, {195, 231}, {195, 268}});
  // The fixed boxes are drawn as READY whatever the live data says; only the SRM, drive and Vellox
  // boxes show a state of their own.
  for (const StandBox& box : kStandBoxes) draw_box(cr, box, DiagState::READY, view);
  if (view.srm_present) {
    draw_box(cr, kSrmBox, view.srm_state, view);
    if (view.drive_present) {
      draw_system_box(cr, TextSpec{0, view.ksort ? "kPrism Select" : "kRotor", nullptr}.translated(),
                      view.drive_state, kDriveBox);
    }
    if (view.vellox_present) {
      draw_system_box(cr, TextSpec{0, "Vellox", nullptr}.translated(), view.vellox_state, kVelloxBox);
    }
  }
}

}  // namespace Gui
