// The planter-feature packets: the whole status to the data processing
// thread (DC_PACKET_TYPE_PLANTER_FEATURE_STATUS) and the summary to the
// planter control thread. Every byte but the summary's present flag is a
// feature code: bit 0 expected, bit 1 present, bit 2 confirmed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"
#include "packets/planter_control_packets.h"

namespace ThreadComm {

// Entry 0 is the planter bar, entries 1 to 54 the row entries.
inline constexpr int kPlanterFeatureRowEntries = 55;

struct DcPlanterFeatureRow {
  uint8_t srm;
  uint8_t kv_down;
  uint8_t kv_lift;
  uint8_t jc;
  uint8_t seed_sensor;
  uint8_t pdm;
  uint8_t drive[2];
  uint8_t insecticide;
  uint8_t kdose[2];  // by product slot
  uint8_t wprism;
  uint8_t firmer;
  uint8_t retrovel;
};

// The body ends off an 8-byte boundary.
#pragma pack(push, 1)

struct DcPlanterFeatureStatusPacket {
  DcBodyHeader header;
  uint8_t srm;
  uint8_t kv;
  uint8_t ed;
  uint8_t in;
  uint8_t sb;
  uint8_t kdose;
  uint8_t pc;
  uint8_t cpm;
  uint8_t pdm;
  uint8_t sdrm;
  uint8_t kssfr;
  uint8_t kssbc;
  uint8_t wprism;
  uint8_t firmer;
  uint8_t retrovel;
  DcPlanterFeatureRow rows[kPlanterFeatureRowEntries];
};

#pragma pack(pop)

static_assert(sizeof(DcPlanterFeatureRow) == 14);
static_assert(offsetof(DcPlanterFeatureStatusPacket, srm) == 16);
static_assert(offsetof(DcPlanterFeatureStatusPacket, retrovel) == 30);
static_assert(offsetof(DcPlanterFeatureStatusPacket, rows) == 31);
static_assert(sizeof(DcPlanterFeatureStatusPacket) == 801);

// PLANTER_CONTROL_IN_LNM_CONTROL_FLAGS, as the planter-feature summary.
struct PlanterControlFeatureSummaryPacket {
  int32_t type;
  uint8_t srm_present;  // 0 or 1
  uint8_t kv;
  uint8_t ed;
  uint8_t in;
  uint8_t pc;
  uint8_t unused[3];
};
static_assert(offsetof(PlanterControlFeatureSummaryPacket, srm_present) == 4);
static_assert(offsetof(PlanterControlFeatureSummaryPacket, pc) == 8);
static_assert(sizeof(PlanterControlFeatureSummaryPacket) == 12);

}  // namespace ThreadComm
