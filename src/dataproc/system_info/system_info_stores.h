// Copies of data-communication packet values into the system information
// record: statistics stored for the next publication, gateway versions and
// status published at once, and the small members other handlers set.
#pragma once

#include <cstdint>

namespace ThreadComm {
struct DcSrmPacketStatsPacket;
struct DcCanStatsPacket;
struct DcDugVersionsPacket;
struct DcDugStatusPacket;
struct DcKvReadyPacket;
}  // namespace ThreadComm

// Without publishing.
void store_srm_packet_stats(const ThreadComm::DcSrmPacketStatsPacket& packet);
// Per bus: errors sent and received in percent, utilisation in percent;
// without publishing.
void store_can_stats(const ThreadComm::DcCanStatsPacket& packet);
// Widens the versions, marks them known (flags bits 4-5) and publishes.
void store_dug_versions(const ThreadComm::DcDugVersionsPacket& packet);
void store_dug_status(const ThreadComm::DcDugStatusPacket& packet);
// The Kalvorn controller's serial number, through its setter.
bool store_kv_serial(const ThreadComm::DcKvReadyPacket& packet);

// Seed source 0..3 (flags bits 1-2), without publishing. Once a feature
// status report arrived that report decides, so the value is ignored.
bool set_seed_source(int32_t source, bool feature_status_seen);
// The ready report's demo switch (flags bit 3); stored without publishing.
void set_second_demo_switch(bool on);
// The sidedress valves apply product; stored without publishing.
void set_sidedress_applying(bool applying);
