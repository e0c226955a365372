/*
 * Builds the texts and the chart shown while a quick test runs. The record supplies the planned
 * stages and timing, the live product status supplies pressure and module readings, and the caller
 * passes in the elapsed time. kdose_chart_duration gives the time scale shared by the status text
 * and the chart, and the two coordinate helpers turn seconds and rates into pixels. Drawing lays
 * down axes and scale labels first, and adds the rate profile and the sentence only when the test
 * is active. No state is held here between calls.
 */
#include "gui/liquid/checks/kdose_quick_test_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/shared/voltage_tests/krotor_vc_progress.h"
#include "gui/shared/voltage_tests/vc_live_readings.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "packets/gui_test_records.h"
#include "packets/kdose_status_record.h"

namespace Gui {

namespace {

constexpr double kQuickChartLeft = 50;
constexpr double kQuickChartTop = 100;
constexpr double kQuickChartWidth = 480;
constexpr double kQuickChartHeight = 85;
constexpr double kQuickTickTop = 176;
constexpr double kQuickLongTickTop = 168;
constexpr double kQuickProfileWidth = 3;
constexpr double kQuickKphPerMph = 1.609344;
constexpr double kQuickMphPerFootSecond = 0.6818182;
constexpr int kQuickLabelFont = 16;
constexpr int kQuickLabelMinFont = 6;
constexpr Rect kQuickFullScaleLabel{5, 90, 40, 20};
constexpr Rect kQuickZeroLabel{5, 165, 40, 20};
constexpr Rect kQuickSentenceRect{5, 180, 530, 90};
constexpr RgbColor kQuickBlack{0, 0, 0};
constexpr RgbColor kQuickWhite{1, 1, 1};

// Converting to double before any sum matters: a uint32_t of microseconds wraps after about 4295
// seconds, so offset and duration are converted separately and then added.
double quick_seconds(uint32_t us) { return static_cast<double>(us) / 1e6; }

// Declared apart from its definition because GCC does not accept the attribute on a definition. It
// lets the compiler check the arguments against the format.
std::string quick_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Text beyond 255 characters is cut, so long sentences are put together from several calls.
std::string quick_printf(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// A stage number past the end is read as the last stage, which keeps lookups in stage_table within
// bounds.
int quick_stage(const KDoseQuickTestRecord& record) {
  return static_cast<int>(std::min<uint32_t>(record.stage, kKDoseQuickStageCount - 1));
}

}  // namespace

// Second 30 of 120 lands at 50 + 480 * 30 / 120 = 170. A duration that is zero, negative or NaN
// gives the left edge instead of a division by it. Seconds are not clamped here; the caller does
// that.
double kdose_chart_x(double seconds, double duration) {
  if (!(duration > 0)) return kQuickChartLeft;
  return kQuickChartLeft + kQuickChartWidth * seconds / duration;
}

// Pixels grow downwards, so the rate is inverted: full scale is at 100, zero at 185, and 5 out of
// 20 at 100 + 85 * 0.75 = 163.75. Without a usable scale the result is the zero line.
double kdose_chart_y(double rate, double full_scale) {
  if (!(full_scale > 0)) return kQuickChartTop + kQuickChartHeight;
  return kQuickChartTop + kQuickChartHeight * (1 - rate / full_scale);
}

// Takes the smaller of the two durations.
double kdose_chart_duration(const KDoseQuickTestRecord& record) {
  return record.duration <= record.total_duration ? quick_seconds(record.duration) : quick_seconds(record.total_duration);
}

std::string kdose_quick_status_text(const KDoseQuickTestRecord& record, const KDoseProductStatus& product,
                                    double elapsed_s, bool metric) {
  int responding = 0;
  for (const KDoseQuickTestRecord::Row& row : record.row) responding += row.responses != 0 ? 1 : 0;
  const double expected = kdose_chart_duration(record);
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  const auto in_test = [expected](double s) { return std::clamp(s, 0.0, std::max(expected, 0.0)); };
  const KDoseQuickTestRecord::Stage& stage = record.stage_table[quick_stage(record)];
  // Elapsed time is derived here from the record's remaining time; elapsed_s is used only for the
  // percentage.
  const double record_elapsed = in_test(expected - quick_seconds(record.remaining));
  const double stage_length = in_test(quick_seconds(stage.duration));
  // Stage length minus the time already spent in it, held between 0 and the full length. With 120
  // s expected and 75 s remaining, 45 s have passed; a 20 s stage that began at 40 s has 15 s
  // left. Since it cannot go negative, the cast to unsigned below holds.
  const double stage_left =
      stage_length - std::min(std::max(record_elapsed - in_test(quick_seconds(stage.start_offset)), 0.0), stage_length);
  const double pressure = metric ? product.pump_pressure * kKDoseKilopascalsPerPsi : product.pump_pressure;
  // One entry for each value passed to vc_format, in the order of the format's conversions. A
  // change to the format must be made here too.
  static const PrintfArgConversions kQuickStatusValues = {{"d", "i"}, {"u"}, {"u"}, {"u"}, {"f"}, {"s"}, {"f"}};
  return vc_format("%d kDose HD sections reporting\ntime left: %u S total, %u S stage\n%u%% of test complete\n%.0f %s "
                   "@ %.0f%% pwm",
                   kQuickStatusValues, responding, vc_seconds_remaining(record.remaining),
                   static_cast<unsigned>(std::lround(stage_left)),
                   vc_percent_complete(static_cast<float>(elapsed_s), static_cast<float>(expected)), pressure,
                   metric ? "kPa" : "psi", static_cast<double>(product.pump_pwm_duty_cycle));
}

std::string kdose_quick_sentence(const KDoseQuickTestRecord& record, const KDoseProductStatus& product, bool metric) {
  const double mph = record.commanded_speed;
  const double speed = metric ? mph * kQuickKphPerMph : mph;
  // The same speed per second: 5 mph is 8.0 kph and 2.2 m/s, or 7.3 ft/s.
  const double second_speed = metric ? speed * 1000 / 3600 : mph / kQuickMphPerFootSecond;
  const char* speed_unit = metric ? "kph" : "mph";
  const char* second_unit = metric ? "m/s" : "ft/s";
  const double factor = metric ? kKDoseLitresHectarePerGallonAcre : 1.0;
  const char* rate_unit = metric ? "l/ha" : "gpa";
  const int index = quick_stage(record);
  const KDoseQuickTestRecord::Stage& stage = record.stage_table[index];
  const double commanded = record.commanded_rate * factor;
  std::string text;
  // Three cases, tested in this order: the rate changes within the stage, it jumped from the
  // previous stage's end, or it is unchanged. A stage going from 15 to 15 after one that ended at
  // 10 reads as stepped up. The index > 0 test guards the look at the previous stage.
  if (stage.rate_begin != stage.rate_end) {
    text = quick_printf("At %.1f %s (%.1f %s), ramping %s to %.1f %s now at %.1f %s", speed, speed_unit, second_speed,
                        second_unit, stage.rate_end > stage.rate_begin ? "up" : "down", stage.rate_end * factor,
                        rate_unit, commanded, rate_unit);
  } else if (index > 0 && record.stage_table[index - 1].rate_end != stage.rate_begin) {
    text = quick_printf("At %.1f %s (%.1f %s), rate stepped %s to %.1f %s", speed, speed_unit, second_speed,
                        second_unit, stage.rate_begin > record.stage_table[index - 1].rate_end ? "up" : "down",
                        commanded, rate_unit);
  } else {
    text = quick_printf("At %.1f %s (%.1f %s), holding rate at %.1f %s", speed, speed_unit, second_speed, second_unit,
                        commanded, rate_unit);
  }
  const int targeted = static_cast<int>(std::min<uint32_t>(record.rows_targeted, kKDoseTestRows));
  const int reached = static_cast<int>(stage.rows_reached);
  const double tolerance = stage.tolerance * factor;
  // Indexed by stage: two stages in a row share each flow name. Stage 0 is handled before the
  // lookup, and the other null entries select the zero flow wording.
  const char* flow_names[] = {nullptr, "default", "default", "max", "max", "min", "min", nullptr, nullptr};
  if (index == 0) {
    text += "\nLetting flow settle at closed";
  } else if (flow_names[index] != nullptr) {
    text += quick_printf("\n%d of %d sections have reached %s flow of %.1f +- %.2f %s", reached, targeted,
                         flow_names[index], commanded, tolerance, rate_unit);
  } else {
    text += quick_printf("\n%d of %d sections have reached zero flow +- %.2f %s", reached, targeted, tolerance, rate_unit);
  }
  // The count comes from live status, so it is held to the size of the sections table before the
  // loop uses it.
  const int sections = std::clamp(product.section_count, 0, kKDoseStatusSections);
  std::string valves = "\ndeg:";
  std::string flows = quick_printf("\n%s:", rate_unit);
  for (int s = 0; s < sections; ++s) {
    const int module = product.sections[static_cast<std::size_t>(s)].module;
    // The module number is checked before it indexes modules. A section without a present module
    // puts dashes in both lists, so the entries of the two lines still match by position.
    const bool reporting = module >= 0 && module < kKDoseStatusModules &&
                           product.modules[static_cast<std::size_t>(module)].present != 0;
    if (!reporting) {
      valves += " ---";
      flows += " ---";
      continue;
    }
    const KDoseModuleStatus& m = product.modules[static_cast<std::size_t>(module)];
    valves += quick_printf(" %4.1f", m.ball_position_actual + 0.5);
    flows += quick_printf(metric ? " %4.0f" : " %4.1f", m.flow * factor + 0.05);
  }
  return text + valves + flows;
}

void draw_kdose_quick_chart(cairo_t* cr, const KDoseQuickTestRecord& record, const KDoseProductStatus& product,
                            double elapsed_s, bool active, bool metric) {
  const double duration = kdose_chart_duration(record);
  const double full_scale = record.rate_max;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1);
  // One tick per whole second, longer at each tenth; 45.5 s gives 45. A zero duration gives no
  // ticks, so the division in the loop is not reached.
  const int ticks = duration > 0 ? static_cast<int>(duration) : 0;
  for (int i = 1; i <= ticks; ++i) {
    const double x = kQuickChartLeft + std::floor(kQuickChartWidth * i / duration);
    cairo_move_to(cr, x, i % 10 == 0 ? kQuickLongTickTop : kQuickTickTop);
    cairo_line_to(cr, x, kQuickChartTop + kQuickChartHeight);
  }
  cairo_move_to(cr, kQuickChartLeft, kQuickChartTop);
  cairo_line_to(cr, kQuickChartLeft, kQuickChartTop + kQuickChartHeight);
  cairo_line_to(cr, kQuickChartLeft + kQuickChartWidth, kQuickChartTop + kQuickChartHeight);
  cairo_stroke(cr);
  const std::string scale = quick_printf("%.1f", metric ? full_scale * kKDoseLitresHectarePerGallonAcre : full_scale);
  const TextArg scale_text(scale.c_str());
  const TextArg zero_text("0");
  draw_label(cr, &kQuickFullScaleLabel, 0, &scale_text, kAlignCentre, kQuickLabelFont, kQuickLabelMinFont, kQuickBlack,
             kQuickWhite);
  draw_label(cr, &kQuickZeroLabel, 0, &zero_text, kAlignCentre, kQuickLabelFont, kQuickLabelMinFont, kQuickBlack,
             kQuickWhite);
  // The profile divides by both duration and scale, so it needs both above zero; axes and labels
  // are drawn regardless.
  if (active && duration > 0 && full_scale > 0) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, kQuickProfileWidth);
    const auto clamp_t = [duration](double t) { return std::clamp(t, 0.0, duration); };
    // Compared only from the second stage on, after the first has set them.
    double last_x = -1;
    double last_y = -1;
    for (int i = 0; i < kKDoseQuickStageCount; ++i) {
      const KDoseQuickTestRecord::Stage& stage = record.stage_table[i];
      const double start = clamp_t(quick_seconds(stage.start_offset));
      const double end = clamp_t(quick_seconds(stage.start_offset) + quick_seconds(stage.duration));
      // Stages that have not begun are left out, so the line ends at the present moment. This
      // relies on stages being stored in time order.
      if (elapsed_s < start) break;
      const double x0 = kdose_chart_x(start, duration);
      const double y0 = kdose_chart_y(stage.rate_begin, full_scale);
      if (i == 0) {
        cairo_move_to(cr, x0, y0);
      } else if (x0 != last_x || y0 != last_y) {
        cairo_line_to(cr, x0, y0);
      }
      double t_end = end;
      double rate_end = stage.rate_end;
      // Cuts the running stage at the present by interpolation: from 40 to 60 s, ramping 10 to 20,
      // second 45 gives f = 0.25 and a rate of 12.5.
      if (elapsed_s < end && end > start) {
        const double f = (elapsed_s - start) / (end - start);
        t_end = elapsed_s;
        rate_end = stage.rate_begin + (stage.rate_end - stage.rate_begin) * f;
      }
      last_x = kdose_chart_x(t_end, duration);
      last_y = kdose_chart_y(rate_end, full_scale);
      cairo_line_to(cr, last_x, last_y);
      // t_end falls short of end just for the stage still running, the last one to draw.
      if (t_end < end) break;
    }
    cairo_stroke(cr);
  }
  // Restores the caller's colour and line width before the early return, so both paths leave the
  // cairo state balanced.
  cairo_restore(cr);
  if (!active) return;
  const std::string sentence = kdose_quick_sentence(record, product, metric);
  const TextArg sentence_text(sentence.c_str());
  draw_label(cr, &kQuickSentenceRect, 0, &sentence_text, kAlignLeft, kQuickLabelFont, kQuickLabelMinFont, kQuickBlack,
             kQuickWhite);
}

}  // namespace Gui
