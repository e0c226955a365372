/*
 * Works out the bottom, top and centre of a product's row chart and maps values onto a length in
 * pixels. The chart scale checks the product, picks the unit factor and then branches on the
 * control style, using either the measured row rates or the target with its alert band. The pixel
 * mapping knows nothing of products and takes any two ends. No state is kept between calls.
 */
#include "gui/dashboard_base/tiles/kdose_meridox_scale.h"

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "gui/shared/setup_data/kdose_status_figures.h"

namespace Gui {

namespace {

using Product = veltrin::config::PlanterConfig_Fertility_Product;

constexpr float kKDoseDefaultAlertBand = 90.0f;
constexpr int kKDoseScaledRows = 54;

// Both the record's array and the configured list bound the index; the accesses in
// kdose_meridox_chart_scale rely on this check.
bool kdose_has_product(const veltrin::config::PlanterConfig& config, int product) {
  return product >= 0 && product < kKDoseStatusProducts && product < config.fertility().product_size();
}

bool kdose_row_enabled(const Product& product, int row) {
  return row < product.row_enabled_size() && product.row_enabled(row);
}

// Centre on the mean of the enabled rows' positive rates, reaching the
// farther extreme but at least centre / zoom.
KDoseMeridoxChartScale kdose_row_mean_scale(const KDoseProductStatus& data, const Product& product, double factor,
                                            int zoom_level) {
  double sum = 0;
  int count = 0;
  double lowest = 0;
  double highest = 0;
  for (int row = 0; row < kKDoseScaledRows; ++row) {
    const double rate = kdose_row_rate(data, row, false) * factor;
    // The negated comparison drops NaN as well as zero and negative rates, so one bad row cannot
    // spoil the mean.
    if (!kdose_row_enabled(product, row) || !(rate > 0)) continue;
    lowest = count == 0 ? rate : std::min(lowest, rate);
    highest = count == 0 ? rate : std::max(highest, rate);
    sum += rate;
    ++count;
  }
  const double centre = count == 0 ? 0.0 : sum / count;
  const double reach = count == 0 ? 0.0 : std::max(highest - centre, centre - lowest);
  // Rates of 18, 20 and 25 have the centre 21 and the reach 4; at zoom 10 the minimum is 2.1, so
  // the scale runs from 17 to 25.
  const double range = std::max(reach, centre / zoom_level);
  return {static_cast<float>(centre - range), static_cast<float>(centre + range), static_cast<float>(centre)};
}

}  // namespace

float kdose_alert_band(const veltrin::config::PlanterConfig& config, int product) {
  const auto& crop = veltrin::config::active_crop(config);
  if (product < 0 || product >= crop.product_size()) return kKDoseDefaultAlertBand;
  return static_cast<float>(crop.product(product).flow_alert());
}

KDoseMeridoxChartScale kdose_meridox_chart_scale(const KDoseStatusRecord& block, int product, bool metric,
                                                 const veltrin::config::PlanterConfig& config, int zoom_level) {
  if (!kdose_has_product(config, product)) return {};
  const KDoseProductStatus& data = block.products[static_cast<std::size_t>(product)];
  const Product& settings = config.fertility().product(product);
  const double factor = metric ? kLitresPerHectarePerGallonPerAcre : 1.0;
  switch (settings.control_style()) {
    case Product::CONTROL_STYLE_KDOSE_HD:
      return kdose_row_mean_scale(data, settings, factor, zoom_level);
    case Product::CONTROL_STYLE_MERIDOX: {
      const double centre = data.target * factor;
      const double band = std::clamp(static_cast<double>(kdose_alert_band(config, product)), 0.0, 100.0);
      // A target of 20 with a band of 90 at zoom 1 gives 1 x 10 x 20 / 100 x 2 = 4, so 16 to 24. A
      // higher zoom level widens this scale, while it lowers the minimum range of the row mean
      // scale.
      const double range = zoom_level * (100.0 - band) * centre / 100.0 * 2.0;
      return {static_cast<float>(centre - range), static_cast<float>(centre + range), static_cast<float>(centre)};
    }
    default:
      return {};
  }
}

int scale_position(double value, double low, double high, int length, int limit) {
  const double span = high - low;
  if (span == 0 || !std::isfinite(span)) return 0;
  const double position = (value - low) * length / span;
  if (!(position > 0)) return 0;
  // Compared before the cast, because a double beyond the range of int must not be converted.
  if (position >= limit) return limit;
  return static_cast<int>(position);
}

}  // namespace Gui
