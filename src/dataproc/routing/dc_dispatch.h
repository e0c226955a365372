// The dispatch of one DC packet of the data processing thread: the packet's
// type picks its route in kDcRoutes, the route hands the packet to the
// thread's own handling or to the object that does the work, and the
// dispatcher releases the packet once on every path.
#pragma once

#include <array>
#include <cstdint>

namespace ThreadComm {
struct DcTkNewSeedPacket;
struct DcNominalSpacingPacket;
struct DcTkRowStatusPacket;
struct DcTkSingulationPacket;
struct DcRowCalcPacket;
struct DcSpeedDataPacket;
struct DcNewSeedPacket;
}  // namespace ThreadComm
namespace veltrin::config {
class ConfigRef;
}
struct CommHealthCounts;
struct NeighbourObjects;
struct PlanterLiftState;
struct system_info_data;
class ModuleBlockFeeds;
class SystemStatusHandlers;

// The packets the thread handles itself: seeds, the speed step and the
// performance counts.
class DcThreadHandlers {
 public:
  virtual ~DcThreadHandlers() = default;
  virtual void new_seed(const ThreadComm::DcTkNewSeedPacket& packet, int64_t now_us) = 0;                    // 1
  virtual void nominal_spacing(const ThreadComm::DcNominalSpacingPacket& packet, int64_t now_us) = 0;        // 2
  virtual void row_status(const ThreadComm::DcTkRowStatusPacket& packet, int64_t now_us) = 0;                // 3
  virtual void singulation_adjustment(const ThreadComm::DcTkSingulationPacket& packet, int64_t now_us) = 0;  // 4
  virtual void row_calc(const ThreadComm::DcRowCalcPacket& packet, int64_t now_us) = 0;                      // 5
  virtual void speed_data(const ThreadComm::DcSpeedDataPacket& packet, int64_t now_us) = 0;                  // 31
  virtual void srm_new_seed(const ThreadComm::DcNewSeedPacket& packet, int64_t now_us) = 0;                  // 66
  virtual void perf_data(const CommHealthCounts& counts) = 0;                                                // 113
};

// What the routes read and write besides the packet.
namespace ThreadComm {
struct ConfigData;
}

struct DcRouteContext {
  DcThreadHandlers& thread;
  SystemStatusHandlers& status;
  ModuleBlockFeeds& blocks;
  NeighbourObjects& objects;
  const veltrin::config::ConfigRef& config;
  const system_info_data& system_info;
  const PlanterLiftState& lift_state;
  int32_t& vc_test_kind;  // set by the auto-load mode packet
  int32_t system_mode = 0;
  bool processed_format = false;
  uint8_t incab_switches = 0;
  int64_t master_time_offset_us = 0;
  float ground_speed = 0.0f;
  // The thread's configuration copy; null: none.
  const ThreadComm::ConfigData* thread_config = nullptr;
};

using DcRouteHandler = void (*)(const DcRouteContext& context, void* packet, int64_t now_us);

struct DcRoute {
  int32_t type;
  DcRouteHandler handle;  // null: the packet is only released
};

// Entry t for type t, 0 to 116; entry 0 and the ignored types have no handler.
extern const std::array<DcRoute, 117> kDcRoutes;

// Routes packet by its type and releases it with release (null:
// ThreadComm::release_dc_packet) once, on every path. Types outside 1..116
// are released without handling.
void dispatch_dc_packet(void* packet, int64_t now_us, const DcRouteContext& context,
                        void (*release)(void* packet) = nullptr);
