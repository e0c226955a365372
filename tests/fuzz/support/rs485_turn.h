// For the row-bus driver fuzz targets: one turn of the bus on any slot of
// any channel. The periph registered there fills its request as the bus
// would (command slots and reply buckets cleared first), then gets a
// give-up with any reason, a 25-byte status request, or any response bytes.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "comm/periph/periph_stats.h"
#include "comm/periph/rs485_periph.h"
#include "comm/periph/rs485_registry.h"

namespace fuzz {

// False when the slot chosen holds no periph.
inline bool rs485_turn(FuzzedDataProvider& provider, Comm::Rs485Registry& registry) {
  const int channel = provider.ConsumeIntegralInRange<int>(0, Comm::kRs485ChannelCount - 1);
  const int slot = provider.ConsumeIntegralInRange<int>(0, Comm::kRs485SlotCount - 1);
  Comm::rs485_periph* periph = registry.periph_in_slot(channel, slot);
  if (periph == nullptr) return false;
  periph->slot = slot;
  std::fill_n(periph->request.begin() + Comm::kRs485CommandOffset, Comm::kRs485CommandSlots * Comm::kRs485CommandSize,
              uint8_t{0});
  periph->reply_buckets.fill(0);
  periph->request_data_len = 0;
  periph->hooks->get_request(*periph);
  switch (provider.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: periph->hooks->on_error(*periph, provider.ConsumeIntegralInRange<int>(0, 2)); break;
    case 1: {
      std::vector<uint8_t> record(Comm::kRs485PeriphRecordSize);
      periph->hooks->fill_status(*periph, record);
      break;
    }
    default: {
      const std::vector<uint8_t> bytes = provider.ConsumeBytes<uint8_t>(periph->response.size());
      periph->response.fill(0);
      std::copy(bytes.begin(), bytes.end(), periph->response.begin());
      periph->hooks->on_response(*periph);
      break;
    }
  }
  return true;
}

}  // namespace fuzz
