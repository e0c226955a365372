// Receiver command texts.
#include "comm/gps/receiver_commands.h"

#include "comm/gps/nmea_fields.h"

namespace Comm {

std::string hemisphere_baud_change(int bits_per_second) {
  return "$JBAUD," + std::to_string(bits_per_second) + "\r\n$JSAVE\r\n";
}

int hemisphere_reported_rate(std::string_view reply) {
  // Searches from the end because the reply has an earlier comma before BAUD: "$JSHOW,BAUD,19200"
  // leaves "19200" for read_int.
  const std::size_t comma = reply.rfind(',');
  return comma == std::string_view::npos ? 0 : Nmea::read_int(reply.substr(comma + 1));
}

}  // namespace Comm
