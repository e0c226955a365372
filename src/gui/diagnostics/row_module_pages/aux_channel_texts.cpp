/*
 * Turns a channel's raw reading and the gathered figures into display text. The reading is first
 * made a fraction of its full scale; the voltage, fraction and counts modes print that directly,
 * while the two scaled modes choose a formatter by channel type. Some types ignore the raw value
 * and print a figure from the sources instead, and the flow types look for a matching product
 * first. Nothing here keeps state between calls, so the text depends on the arguments and the
 * language in use.
 */
#include "gui/diagnostics/row_module_pages/aux_channel_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "i18n/language.h"

namespace Gui {

namespace {

constexpr float kAuxVoltsFullScale = 5.0f;
constexpr int kAuxCountsMax = 4095;
constexpr float kAuxLitresPerGallon = 3.785412f;
constexpr float kAuxKpaPerPsi = 6.8947625f;
constexpr double kAuxLphPerGpa = 9.353956948972694;
constexpr float kAuxLowFlowPulses = 57787.0f;
constexpr float kAuxHighFlowPulses = 7997.0f;
constexpr int kAuxEightBitToCounts = 16;
constexpr float kAuxLiftedAbove = 0.5f;

__attribute__((format(printf, 1, 2))) std::string aux_printf(const char* format, ...) {
  char buffer[64];
  // Text beyond 63 characters is cut off rather than written past the buffer.
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

std::string aux_volts(float fraction) {
  // The fraction is not clamped here, unlike in format_aux_raw; 2048 of 4096 gives "2.50 Volts".
  return aux_printf("%.2f Volts", static_cast<double>(kAuxVoltsFullScale * fraction));
}

unsigned aux_rounded(float value) {
  // The negated comparison also catches NaN, which would fail a plain test for zero or less and
  // reach the conversion; NaN and negative values give 0.
  if (!(value > 0.0f)) return 0;
  return value >= 4294967295.0f ? 4294967295u : static_cast<unsigned>(std::lround(value));
}

// The first Meridox product whose flow sensor is on the channel.
const AuxLiquidProduct* aux_flow_product(const AuxChannel& channel, const AuxReadingSources& sources) {
  // Clamping keeps a wrong count from running past the product array, and a negative one from
  // counting at all.
  const int count = std::clamp(sources.product_count, 0, kAuxLiquidProducts);
  for (int p = 0; p < count; ++p) {
    const AuxLiquidProduct& product = sources.products[static_cast<std::size_t>(p)];
    if (product.meridox && product.flow_channel == channel.channel) return &product;
  }
  return nullptr;
}

std::string aux_flow_rate(const AuxChannel& channel, const AuxReadingSources& sources) {
  const AuxLiquidProduct* product = aux_flow_product(channel, sources);
  float gpm = 0.0f;
  if (product != nullptr) {
    // Multiplying by 16 brings an 8-bit reading to the 12-bit scale the formula works in: 255
    // becomes 4080.
    const uint32_t scaled = channel.full_scale == kAuxFullScale8 ? channel.raw * kAuxEightBitToCounts : channel.raw;
    const auto count = static_cast<float>(static_cast<uint16_t>(scaled));
    const float pulses = channel.type == kAuxTypeLowFlow ? kAuxLowFlowPulses : kAuxHighFlowPulses;
    // The low byte is read as signed, so 246 means -10 percent and scales the flow by 0.9.
    const auto adjustment = static_cast<float>(static_cast<int8_t>(static_cast<uint8_t>(product->adjustment & 0xFF)));
    // For a low flow channel at count 1000 with adjustment 10, 1000 * 5 * 60 / 57787 is about
    // 5.19, times 1.1 gives "5.71 gpm". Without a matching product the flow stays 0.
    gpm = count * 5.0f * 60.0f / pulses * (1.0f + adjustment / 100.0f);
  }
  if (sources.metric) return aux_printf("%.2f lpm", static_cast<double>(gpm * kAuxLitresPerGallon));
  return aux_printf("%.2f gpm", static_cast<double>(gpm));
}

std::string aux_applied_rate(const AuxChannel& channel, const AuxReadingSources& sources) {
  // The row is tested before the product, so a channel without a row reads "no val" even if its
  // product has no rate either.
  if (channel.row < 0 || channel.row > 53) return translate("no val");
  const AuxLiquidProduct* product = aux_flow_product(channel, sources);
  if (product == nullptr || !product->has_applied_rate) return translate("no set");
  if (sources.metric) return aux_printf("%.2f lph", static_cast<double>(product->applied_rate) * kAuxLphPerGpa);
  return aux_printf("%.2f gpa", static_cast<double>(product->applied_rate));
}

std::string aux_liquid_flow(const AuxChannel& channel, const AuxReadingSources& sources) {
  float flow = sources.liquid_flow_gps;
  // A positive calibration factor makes the channel's own reading replace the reported flow: raw
  // 300 with factor 100 gives 6 gallons per second. The test also avoids dividing by zero.
  if (sources.flow_cal_factor > 0.0f) flow = static_cast<float>(channel.raw) * 2.0f / sources.flow_cal_factor;
  if (sources.metric) return aux_printf("%.3g %s", static_cast<double>(flow * kAuxLitresPerGallon), "L/S");
  return aux_printf("%.3g %s", static_cast<double>(flow), "Gal/S");
}

}  // namespace

AuxValueMode aux_value_mode(int32_t mode) {
  // Stored modes pass through here before they index a table or are cycled; -1 or 7 becomes
  // kAuxBadMode.
  return mode >= kAuxScaled1 && mode <= kAuxCounts ? static_cast<AuxValueMode>(mode) : kAuxBadMode;
}

std::string format_aux_channel_type(int type) {
  static const char* const kNames[] = {"Vac",       "Pres",     "Lift Switch", "Wheel Speed", "CCS Pres",
                                       "Low Flow",  "Turn Rate", "Alt Lamp",   "High Flow",   "Vac 2",
                                       "Pres 2",    "Liq Pres", "Liq Flow",    "Liq Flow 2"};
  constexpr int kNamed = static_cast<int>(sizeof kNames / sizeof kNames[0]);
  if (type == 0) return {};
  // Codes start at 1 and the table at 0, so code 14 picks the last name and 15 reads "unknown".
  return translate(type >= 1 && type <= kNamed ? kNames[type - 1] : "unknown");
}

std::string format_aux_raw(int32_t mode, float fraction) {
  // NaN has to be replaced before the clamp, which would pass it through unchanged.
  const float f = std::clamp(std::isnan(fraction) ? 0.0f : fraction, 0.0f, 1.0f);
  switch (aux_value_mode(mode)) {
    case kAuxVoltage:
      return aux_printf("%.03f V", static_cast<double>(kAuxVoltsFullScale * f));
    case kAuxFraction:
      return aux_printf("%.03f / 1", static_cast<double>(f));
    case kAuxCounts: {
      // Counts are on the 12-bit scale whatever the channel's own scale, so 128 of 256 shows 2048.
      // A full fraction would give 4096, one more than a 12-bit reading can hold, hence the cap at
      // 4095.
      const int counts = std::min(static_cast<int>(f * static_cast<float>(kAuxFullScale12)), kAuxCountsMax);
      return std::to_string(counts);
    }
    default:
      return "?";
  }
}

std::string format_aux_pressure(float psi, bool metric) {
  char buffer[32];
  if (metric) {
    std::snprintf(buffer, sizeof buffer, "%u kPa", aux_rounded(psi * kAuxKpaPerPsi));
  } else {
    // The %u conversion needs the unsigned result of aux_rounded; a negative pressure therefore
    // shows as 0.
    std::snprintf(buffer, sizeof buffer, "%u PSI", aux_rounded(psi));
  }
  return buffer;
}

std::string format_aux_channel_value(int32_t mode, const AuxChannel& channel, const AuxReadingSources& sources) {
  // A scale of zero or less falls back to 4096, which keeps the division below defined.
  const int full_scale = channel.full_scale > 0 ? channel.full_scale : kAuxFullScale12;
  const float fraction = static_cast<float>(channel.raw) / static_cast<float>(full_scale);
  const AuxValueMode shown = aux_value_mode(mode);
  // An invalid mode leaves here too and comes back as "?". Past this line only the two scaled
  // modes remain, and they differ just for the flow types.
  if (shown != kAuxScaled1 && shown != kAuxScaled2) return format_aux_raw(shown, fraction);
  switch (channel.type) {
    case kAuxTypeVacuum:
      return aux_printf("%.1f \" H2O", static_cast<double>(sources.pneumatic));
    case kAuxTypePressure:
    case kAuxTypeVacuum2:
    case kAuxTypePressure2:
      return aux_printf("%.1f inch", static_cast<double>(sources.pneumatic));
    case kAuxTypeLiftSwitch:
      // The comparison is strict: 2048 of 4096 is exactly half and reads "Lowered", 2049 reads
      // "Lifted".
      return translate(fraction > kAuxLiftedAbove ? "Lifted" : "Lowered");
    case kAuxTypeLowFlow:
    case kAuxTypeHighFlow:
      return shown == kAuxScaled1 ? aux_flow_rate(channel, sources) : aux_applied_rate(channel, sources);
    case kAuxTypeLiquidPressure:
      return format_aux_pressure(sources.liquid_pressure_psi, sources.metric);
    case kAuxTypeLiquidFlow:
      return aux_liquid_flow(channel, sources);
    default:
      // Types without a scaling of their own, such as 4 or 14, show the plain voltage.
      return aux_volts(fraction);
  }
}

}  // namespace Gui
