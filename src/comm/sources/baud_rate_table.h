// The baud-rate index that GPS units, their statistics and their fix
// records use to name a line rate, and the rates baud detection tries.
#pragma once

#include <array>

namespace Comm {

struct BaudRateEntry {
  int bits_per_second;  // 0: no line rate
  const char* name;
};

enum BaudRateIndex : int {
  BAUD_RATE_UNKNOWN = 0,
  BAUD_RATE_DEMO = 1,  // simulated data
};

inline constexpr std::array<BaudRateEntry, 8> kBaudRateTable{{
    {0, ""},
    {0, "Demo"},
    {2400, "2400"},
    {4800, "4800"},
    {9600, "9600"},
    {19200, "19200"},
    {38400, "38400"},
    {115200, "115200"},
}};

}  // namespace Comm
