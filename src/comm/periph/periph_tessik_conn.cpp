// The gateway-side periph record of a Tessik Connector.
#include "comm/periph/periph_tessik_conn.h"

#include <algorithm>

#include "comm/periph/periph_stats.h"
#include "i18n/language.h"

namespace Comm {
namespace {

constexpr std::array<const char*, PeriphTessikConn::kConnectorCount> kNames = {
    "Tessik Connector #1A", "Tessik Connector #1B", "Tessik Connector #2A", "Tessik Connector #2B"};

int clamp_connector(int connector) { return std::clamp(connector, 0, PeriphTessikConn::kConnectorCount - 1); }

// Counters of the connector's own report that count as errors: wrong,
// crc1, crc2, crc3, over, then timeout, retry, delay.
constexpr std::array<std::size_t, 8> kErrorCounters = {2, 3, 4, 5, 6, 8, 9, 10};
constexpr std::size_t kNoResponseCounter = 7;

}  // namespace

PeriphTessikConn::PeriphTessikConn(int connector)
    : Periph(PERIPH_TYPE_TK, clamp_connector(connector), clamp_connector(connector) / 2,
             translate(kNames[static_cast<std::size_t>(clamp_connector(connector))])),
      side(clamp_connector(connector) % 2) {}

void PeriphTessikConn::append_status_entries(PeriphStats& stats) {
  const std::span<uint8_t> record = stats.append_rs485();
  rs485_periph* periph = view_ != nullptr ? view_->periph : nullptr;
  present = periph != nullptr && periph->active ? 1 : 0;
  if (record.empty()) return;
  write_basic_record(record, {.active = present != 0, .bus = bus, .type = type, .index = index});
  if (periph == nullptr) return;
  periph->hooks->fill_status(*periph, record);
  uint32_t errors = 0;
  for (const std::size_t counter : kErrorCounters) errors += view_->counters[counter];
  write_rs485_counters(record, {.tx = view_->counters[0],
                                .rx = view_->counters[1],
                                .error = errors,
                                .multislot = 0,
                                .noresponse = view_->counters[kNoResponseCounter]});
}

}  // namespace Comm
