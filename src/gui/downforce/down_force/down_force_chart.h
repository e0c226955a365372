// The target chart and the air gauges of the downforce control center:
// where the Kalvorn target marker, the Nimbrel target zone and the current
// value marks fall on their scales, and their drawing. Screen coordinates.
// GTK thread only (drawing); the geometry is plain arithmetic.
#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"
#include "util/rgb_color.h"

namespace veltrin::config {
struct DownForceControlProfile;
}  // namespace veltrin::config

namespace Gui {

// The regions the screen redraws.
inline constexpr Rect kDownForceChartRegion{166, 56, 368, 134};
inline constexpr Rect kDownForceChartAndModeRegion{6, 56, 528, 134};
inline constexpr Rect kDownForceModeRowRegion{24, 201, 492, 72};
inline constexpr Rect kDownForceGaugeRegion{6, 380, 396, 94};

// The Kalvorn scale in pounds: -60 .. 210 lbs, or -30 .. 105 kg.
struct KalvornScale {
  double min_lbs;
  double max_lbs;
  double min_shown;
  double max_shown;
};
KalvornScale kalvorn_scale(bool metric);
// The left edge of the 3-pixel marker of a target force (lbs); none when
// the force lies outside the scale.
std::optional<int> kalvorn_marker_x(float target_lbs, bool metric);
// The scale label k of 0..9 ("%.0f" in the display unit).
std::string kalvorn_scale_label(int k, bool metric);

// The margin scale's full value in pounds: 160 lbs, or 80 kg.
double margin_full_scale_lbs(bool metric);
// The current value marks: ground contact (%) and margin (lbs).
int ground_contact_mark_x(float ground_contact);
int margin_mark_x(float margin_lbs, bool metric);

// A filled span of the chart: its left edge and width.
struct ChartSpan {
  double x;
  double w;
};
// The Nimbrel target zone of a control profile; none for no profile or a
// width of 0 or less.
std::optional<ChartSpan> nimbrel_target_zone(const veltrin::config::DownForceControlProfile* zone, bool metric);

// Where the marker's or zone's label goes and what it reads.
struct ChartLabel {
  Rect rect;
  const char* text;  // untranslated
  bool beside;       // white text beside the span, else black on it
};
ChartLabel chart_label(const ChartSpan& span, bool control_enabled);

// The texts the chart and gauges draw, kept laid out from one expose to
// the next: the n-th text of an expose reuses the n-th box, laid out again
// only when its place, size or text changed.
class ChartTexts {
 public:
  // Before each expose.
  void restart() { next_ = 0; }
  // Centred in rect, no background.
  void draw(cairo_t* cr, const Rect& rect, const char* text, int font, RgbColor fg);

 private:
  struct Slot {
    TextBox box;
    Rect rect{};
    int font = 0;
    bool placed = false;
  };
  std::array<Slot, 48> slots_;
  std::size_t next_ = 0;
};

struct DownForceChartState {
  bool kalvorn = false;
  bool metric = false;
  bool control_enabled = false;
  bool custom_mode = false;
  float kalvorn_target_lbs = 0.0f;
  const veltrin::config::DownForceControlProfile* zone = nullptr;
  float ground_contact = 100.0f;
  float margin_lbs = 0.0f;
};
// The chart (not in Manual mode) with its marker or zone and current value
// marks, then the Custom mode marks.
void draw_down_force_chart(cairo_t* cr, const DownForceChartState& state, ChartTexts& texts);
// The custom-mode arrow marks with their labels.
void draw_custom_marks(cairo_t* cr, bool kalvorn, ChartTexts& texts);
// The white separator lines of the system.
void draw_down_force_separators(cairo_t* cr, bool kalvorn);

// One air gauge: its measured pressure and target (psi); greyed when its
// circuit is absent.
struct AirGauge {
  const char* title;  // untranslated
  float pressure = 0.0f;
  float target = 0.0f;
  bool greyed = false;
  bool target_band = false;  // the tank: the pointer covers the band 25 psi below the target
};
// The bar height of a pressure: 0..60 pixels over 0..180 psi.
int gauge_bar_height(float psi);
void draw_air_gauge(cairo_t* cr, int x0, const AirGauge& gauge, bool metric, ChartTexts& texts);

}  // namespace Gui
