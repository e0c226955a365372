// The kDose products' manual section rates and variable-rate mode: the
// operator's changes applied to the status records, handed to the planter
// control thread (mirrored to a display-sharing peer) and stored in the
// configuration, and the rates a sharing peer mirrors to this display.
#pragma once

#include <cstdint>

#include "dataproc/monitors/kdose/kdose_status.h"
#include "packets/data_comm_packets.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

// product: 0, 1, or -1 for every enabled product; mode: a VR mode 0 to 4.
// Switching to manual seeds the sections' rates from their targets.
void kdose_set_vr_mode(KDoseStatus& status, const veltrin::config::PlanterConfig& config, int32_t product, int32_t mode,
                       int64_t now_us);
// section: one section, or -1 for all. A rate outside 0 to 500 is refused
// with a popup and changes nothing (false).
bool kdose_set_manual_rate(KDoseStatus& status, const veltrin::config::PlanterConfig& config, int32_t product,
                           int32_t section, float rate, int64_t now_us);
// Adds delta to the selected sections' rates, each kept within 0 to 500.
void kdose_adjust_manual_rate(KDoseStatus& status, const veltrin::config::PlanterConfig& config, int32_t product,
                              int32_t section, float delta, int64_t now_us);
// In single manual mode, sections 1 on take section 0's rate.
void kdose_apply_single_rate(KDoseProductStatus& product);
// Posts the product's rates and mode (-1: unchanged) to the planter control
// thread, after queueing the mirror record for sharing peers.
void kdose_send_rates(const KDoseStatus& status, int32_t product, int32_t mode, int64_t now_us);
// The mirror record of a sharing peer: its product's rates (those within 0
// to 500), not sent on nor saved.
void kdose_set_section_rates_from_peer(KDoseStatus& status, const ThreadComm::DcBodyHeader& packet);
