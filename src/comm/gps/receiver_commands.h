// The commands that set up GPS receivers: Hemisphere receivers take ASCII
// lines (sentence rates, save, baud query and change), Trimble receivers
// two binary packets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Comm {

enum GpsReceiverType : int {
  GPS_RECEIVER_HEMISPHERE = 1,
  GPS_RECEIVER_TRIMBLE = 2,
};

// Hemisphere receivers slower than this are switched to it.
inline constexpr int kHemisphereLineRate = 19200;

// GGA, RMC and VTG at 5 Hz, then save.
inline constexpr std::string_view kHemisphereConfiguration =
    "$JASC,GPGGA,5\r\n$JASC,GPRMC,5\r\n$JASC,GPVTG,5\r\n$JSAVE\r\n";
inline constexpr std::string_view kHemisphereBaudQuery = "$JSHOW,BAUD\r\n";
inline constexpr std::array<uint8_t, 11> kTrimbleCommand1 = {0x03, 0x10, 0x7A, 0x00, 0x01, 0x00,
                                                             0x00, 0x00, 0x85, 0x10, 0x03};
inline constexpr std::array<uint8_t, 7> kTrimbleCommand2 = {0x03, 0x10, 0x7C, 0x00, 0x05, 0x10, 0x03};

// "$JBAUD,<rate>\r\n$JSAVE\r\n".
std::string hemisphere_baud_change(int bits_per_second);

// The rate a "$JSHOW,BAUD," reply reports: the number after its last comma;
// 0 when there is none.
int hemisphere_reported_rate(std::string_view reply);

}  // namespace Comm
