// The scale of a kDose Meridox product's row chart, the alert band that
// widens it, and the placing of a value along a scale in pixels. Shared by
// the chart and status tiles and the product's detail screens.
#pragma once

#include "packets/kdose_status_record.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

// Litres per hectare in one gallon per acre.
inline constexpr double kLitresPerHectarePerGallonPerAcre = 9.353957;

struct KDoseMeridoxChartScale {
  float bottom = 0;
  float top = 0;
  float centre = 0;
  bool operator==(const KDoseMeridoxChartScale&) const = default;
};

// The flow alert in percent that the active crop sets for product (0 or
// 1); 90 when the crop has no entry for it.
float kdose_alert_band(const veltrin::config::PlanterConfig& config, int product);

// In litres per hectare when metric. A kDose HD product centres on the
// mean of the positive rates of its enabled rows 0..53 and reaches the
// farther of its lowest and highest such rate, at least centre / zoom; a
// Meridox product centres on its target and reaches zoom x (100 - alert
// band, clamped to 0..100) % of it, twice. Any other product: all 0.
KDoseMeridoxChartScale kdose_meridox_chart_scale(const KDoseStatusRecord& block, int product, bool metric,
                                                 const veltrin::config::PlanterConfig& config, int zoom_level);

// int((value - low) x length / (high - low)), cut to 0..limit; 0 when the
// scale has no span or a figure is not a number.
int scale_position(double value, double low, double high, int length, int limit);

}  // namespace Gui
