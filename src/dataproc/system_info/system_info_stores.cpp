// Copies of data-communication packet values into the system information
// record.
#include "dataproc/system_info/system_info_stores.h"

#include <cstddef>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "packets/dc_dug_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_nimbrel_packets.h"
#include "packets/dc_srm_packet_stats_packet.h"

namespace {

constexpr uint8_t kFlagSeedSource = 0x06;
constexpr float kCanErrorScale = 0.1f;
constexpr float kCanUtilisationScale = 0.5f;

}  // namespace

// Writes into the working record only, so other threads see the rates after a later publish() made
// elsewhere. The assertion ties the packet's module count to the record's array, whose size bounds
// the loop.
void store_srm_packet_stats(const ThreadComm::DcSrmPacketStatsPacket& packet) {
  system_info_data& info = system_info();
  static_assert(ThreadComm::kSrmPacketStatsModules == kSystemInfoSrms);
  for (size_t srm = 0; srm < info.srm_packet_stats.size(); ++srm) {
    for (size_t kind = 0; kind < info.srm_packet_stats[srm].size(); ++kind) {
      info.srm_packet_stats[srm][kind] = static_cast<int16_t>(packet.rates[srm][kind]);
    }
  }
}

void store_can_stats(const ThreadComm::DcCanStatsPacket& packet) {
  system_info_data& info = system_info();
  static_assert(ThreadComm::kDcCanStatsBuses == 3);
  for (size_t bus = 0; bus < info.can_stats.size(); ++bus) {
    const ThreadComm::DcCanStatsRecord& record = packet.buses[bus];
    const uint16_t error_tx = record.error_tx_x10;
    const uint16_t error_rx = record.error_rx_x10;
    const uint16_t utilisation = record.utilisation_x2;
    // The packet carries scaled integers: error_tx_x10 of 25 becomes 2.5 percent, and
    // utilisation_x2 of 90 becomes 45 percent.
    info.can_stats[bus] = {error_tx * kCanErrorScale, error_rx * kCanErrorScale, utilisation * kCanUtilisationScale};
  }
}

void store_dug_versions(const ThreadComm::DcDugVersionsPacket& packet) {
  system_info_data& info = system_info();
  info.dug_versions = {packet.software[0], packet.software[1], packet.software[2], packet.bootloader[0],
                       packet.bootloader[1]};
  info.dug_hardware = packet.hardware;
  // Set before publish(), so the published copy holds the versions together with the bits that
  // mark them as known.
  info.flags = static_cast<uint8_t>(info.flags | kInfoFlagGatewayVersions);
  info.publish();
}

void store_dug_status(const ThreadComm::DcDugStatusPacket& packet) {
  system_info_data& info = system_info();
  info.dug_status_bytes = {packet.byte0, packet.byte1};
  for (size_t i = 0; i < info.dug_status_values.size(); ++i) {
    const float value = packet.values[i];
    info.dug_status_values[i] = value;
  }
  info.publish();
}

bool store_kv_serial(const ThreadComm::DcKvReadyPacket& packet) {
  const uint32_t serial = packet.serial_number;
  return system_info().set_kv_serial_number(serial);
}

bool set_seed_source(int32_t source, bool feature_status_seen) {
  // The range check must come before the shift below: a source of 4 would become 0x08, which is
  // the demo switch bit of the same byte.
  if (feature_status_seen || source < 0 || source > 3) return false;
  system_info_data& info = system_info();
  // Both bits are cleared before the new value goes in. Changing from source 2 (0x04) to source 1
  // (0x02) without that would leave 0x06, which reads as source 3.
  info.flags = static_cast<uint8_t>((info.flags & ~kFlagSeedSource) | (source << 1));
  return true;
}

void set_second_demo_switch(bool on) {
  system_info_data& info = system_info();
  // Changes bit 3 alone, because the seed source and the gateway bits share this byte.
  info.flags =
      static_cast<uint8_t>(on ? (info.flags | kInfoFlagSecondDemoSwitch) : (info.flags & ~kInfoFlagSecondDemoSwitch));
}

void set_sidedress_applying(bool applying) { system_info().sidedress_applying = applying ? 1 : 0; }
