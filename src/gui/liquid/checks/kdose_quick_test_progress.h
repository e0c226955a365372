// The kDose quick test's progress while it runs: the status box text, the
// chart of the stages' rates against time and the sentence under it, from
// the test record and the product's live status. A test without length or
// full scale shows 0 % and no rate profile. GTK thread only (drawing).
#pragma once

#include <cairo.h>

#include <string>

struct KDoseQuickTestRecord;
struct KDoseProductStatus;

namespace Gui {

// The chart's points: x = 50 + 480 t / duration, y = 100 + 85 (1 - rate /
// full scale); the left edge or the zero line while duration or full
// scale is not above 0.
double kdose_chart_x(double seconds, double duration);
double kdose_chart_y(double rate, double full_scale);

// The expected duration in seconds: the record's when it lies in 0 ..
// planned, else the planned one.
double kdose_chart_duration(const KDoseQuickTestRecord& record);

// "%d kDose HD sections reporting\ntime left: ..." of the status box.
std::string kdose_quick_status_text(const KDoseQuickTestRecord& record, const KDoseProductStatus& product,
                                    double elapsed_s, bool metric);

// What the stage does now, then the sections' valves and flows.
std::string kdose_quick_sentence(const KDoseQuickTestRecord& record, const KDoseProductStatus& product, bool metric);

// Ticks, axes and scale labels; while active, the rate profile up to the
// elapsed time and the sentence.
void draw_kdose_quick_chart(cairo_t* cr, const KDoseQuickTestRecord& record, const KDoseProductStatus& product,
                            double elapsed_s, bool active, bool metric);

}  // namespace Gui
