// The auxiliary input channels of the diagnostic pages: a channel's type
// name and its reading in one of the value modes, from the figures the
// caller gathers (aux_channel_sources.h reads them from the GUI data).
// Pure functions, any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Gui {

// The value modes of a reading column; any other value reads as
// kAuxBadMode, which no column reaches by cycling.
enum AuxValueMode : int32_t {
  kAuxScaled1 = 0,
  kAuxScaled2 = 1,
  kAuxVoltage = 2,
  kAuxFraction = 3,
  kAuxCounts = 4,
  kAuxBadMode = 5,
};
inline constexpr int kAuxValueModes = 5;
inline constexpr int kAuxChannels = 3;
inline constexpr int kAuxFullScale12 = 4096;
inline constexpr int kAuxFullScale8 = 256;
inline constexpr int kAuxLiquidProducts = 2;

// Channel type codes the readings treat apart.
inline constexpr int kAuxTypeVacuum = 1;
inline constexpr int kAuxTypePressure = 2;
inline constexpr int kAuxTypeLiftSwitch = 3;
inline constexpr int kAuxTypeLowFlow = 6;
inline constexpr int kAuxTypeHighFlow = 9;
inline constexpr int kAuxTypeVacuum2 = 10;
inline constexpr int kAuxTypePressure2 = 11;
inline constexpr int kAuxTypeLiquidPressure = 12;
inline constexpr int kAuxTypeLiquidFlow = 13;

// One channel: type code (0 unused), raw reading and its full scale, the
// planter row (-1 none) and the channel number 0..2.
struct AuxChannel {
  int type = 0;
  uint32_t raw = 0;
  int full_scale = kAuxFullScale12;
  int row = -1;
  int channel = 0;
};

// A liquid product as the flow readings use it.
struct AuxLiquidProduct {
  bool meridox = false;
  int flow_channel = -1;     // the auxiliary channel of its flow sensor
  int32_t adjustment = 0;    // flow adjustment, its low 8 bits a signed percentage
  float applied_rate = 0.0f;  // gallons per acre on the reading's row
  bool has_applied_rate = false;
};

// What the scaled readings need besides the channel.
struct AuxReadingSources {
  bool metric = false;
  float pneumatic = 0.0f;           // the row's vacuum or pressure value
  float liquid_pressure_psi = 0.0f;
  float liquid_flow_gps = 0.0f;     // gallons per second
  float flow_cal_factor = 0.0f;
  int product_count = 0;
  std::array<AuxLiquidProduct, kAuxLiquidProducts> products{};
};

// The mode a stored mode value stands for.
AuxValueMode aux_value_mode(int32_t mode);
// The translated name of a type code; empty for 0 (channel not used).
std::string format_aux_channel_type(int type);
// The raw formatter: the fraction, clamped to 0..1, in the Voltage,
// Fraction or Counts mode; "?" for any other.
std::string format_aux_raw(int32_t mode, float fraction);
// The channel's reading in the mode.
std::string format_aux_channel_value(int32_t mode, const AuxChannel& channel, const AuxReadingSources& sources);
// "%u PSI", or "%u kPa" when metric, of a pressure in PSI rounded to a unit.
std::string format_aux_pressure(float psi, bool metric);

}  // namespace Gui
