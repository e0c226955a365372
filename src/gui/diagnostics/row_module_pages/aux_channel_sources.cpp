/*
 * Gathers from the GUI data what the auxiliary channel formatters need, copying figures without
 * formatting them. One function resolves a location to its planter row and module and reads the
 * channel's type and raw value; the other collects the row, liquid and product figures that a
 * scaled reading draws on. A caller runs the first, then passes the row it found to the second.
 * Missing inputs leave the defaults in place.
 */
#include "gui/diagnostics/row_module_pages/aux_channel_sources.h"

#include <algorithm>
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_display_data.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_row_quality_blocks.h"

namespace Gui {

namespace {

constexpr int kAuxSourceLastModule = 54;
constexpr int kAuxRows = 54;
static_assert(kAuxChannels == kDiagAuxChannels);
// Rows are checked against kAuxRows alone before they index the diagnostics, vacuum and system
// info arrays, so none of those may be shorter.
static_assert(kAuxRows <= kDiagRows && kAuxRows <= kQualityRows && kAuxRows <= kSystemInfoRows);

}  // namespace

bool aux_channel(const AuxChannelData& data, int location, int channel, AuxChannel* out) {
  *out = AuxChannel{};
  out->channel = channel;
  if (data.diag == nullptr || data.live == nullptr || location < 0 || location >= kDiagLocations ||
      location >= data.diag->loc_fill || channel < 0 || channel >= kAuxChannels) {
    return false;
  }
  const auto at = static_cast<std::size_t>(location);
  const int row = data.diag->location_rows[at];
  const int module = data.diag->location_modules[at];
  // This check must precede the cast to size_t, where a negative row would become a huge index.
  if (row < 0 || row >= kAuxRows) return false;
  out->row = row;
  const auto r = static_cast<std::size_t>(row);
  const auto k = static_cast<std::size_t>(channel);
  if (module < 0 || module > kAuxSourceLastModule) {
    // A row without a seed row module: its row unit module's first and
    // current sensor codes and its 8-bit value.
    const RowInfo& record = data.live->system_info.rows[r];
    // With first code 1 and current code 13, channel 0 gets type 1 and channels 1 and 2 get 13;
    // with current code 0 all three get 1.
    out->type = channel == 0 || record.current_code == 0 ? record.first_code : record.current_code;
    out->raw = record.current_value;
    // The scale travels with the raw value because the formatters divide by it: 128 of 256 and
    // 2048 of 4096 both give 0.5.
    out->full_scale = kAuxFullScale8;
    return out->type != 0;
  }
  out->type = data.live->diagnostics.aux_types[r][k];
  out->raw = data.live->diagnostics.aux_raw[r][k];
  out->full_scale = kAuxFullScale12;
  return out->type != 0;
}

AuxReadingSources aux_reading_sources(const AuxChannelData& data, int row) {
  AuxReadingSources sources;
  sources.metric = data.metric;
  if (data.live != nullptr) {
    // Row -1, or one past the last, leaves the pneumatic figure at 0 while the figures that belong
    // to no row are still filled in.
    if (row >= 0 && row < kAuxRows) sources.pneumatic = data.live->vacuum.rows[static_cast<std::size_t>(row)].vacuum;
    sources.liquid_pressure_psi = data.live->liquid_status.pressure;
    sources.liquid_flow_gps = data.live->liquid_status.flow;
  }
  if (data.config != nullptr) {
    sources.flow_cal_factor = data.config->sensors().liquid().flow_cal_factor();
    const auto& products = data.config->fertility().product();
    // The configuration may list more products than the fixed array holds, so the count is capped
    // at its size.
    sources.product_count = std::min(products.size(), kAuxLiquidProducts);
    for (int p = 0; p < sources.product_count; ++p) {
      const auto& product = products.Get(p);
      AuxLiquidProduct& shown = sources.products[static_cast<std::size_t>(p)];
      shown.meridox =
          product.control_style() == veltrin::config::PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX;
      shown.adjustment = product.flow_rate_adjustment_pct();
      // The GUI data carries neither the product's flow-sensor channel nor
      // its per-row applied rate: no channel matches.
      shown.flow_channel = -1;
    }
  }
  return sources;
}

}  // namespace Gui
