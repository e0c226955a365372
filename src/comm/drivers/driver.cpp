// The module driver base: periph records and the packet-size contract.
#include "comm/drivers/driver.h"

#include <algorithm>

#include "comm/periph/periph.h"

namespace Comm {

void Driver::set_periph(Periph* periph) { periphs_.push_back(periph); }

void Driver::remove_periph(Periph* periph) {
  const auto found = std::find(periphs_.begin(), periphs_.end(), periph);
  if (found != periphs_.end()) periphs_.erase(found);
}

void Driver::collect_periph_status(PeriphStats& stats) {
  for (Periph* periph : periphs_) periph->append_status_entries(stats);
}

int Driver::put_packet(std::span<uint8_t> out, std::span<const uint8_t> packet) {
  if (packet.size() > out.size()) return 0;
  std::copy(packet.begin(), packet.end(), out.begin());
  return static_cast<int>(packet.size());
}

}  // namespace Comm
