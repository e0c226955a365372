// Building the active field and crop message from a configuration snapshot.
#include "companion/active_field_crop.h"

#include "accessorysync.pb.h"
#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"

namespace veltrin::companion {
namespace {

namespace as = accessorysync::protobuf;
using veltrin::config::PlanterConfig;
using Hybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;

// Turns a configuration snapshot into the message that names the selected field and the active
// crop with its hybrids. active_field_crop fills in client, farm and field, then picks one of two
// hybrid lists from the drive system and the hybrid mode: names by tank, or one entry for a row
// and hybrid slot. Nothing is kept between calls; the gateway compares the serialised parts of the
// results to decide whether to send.
bool is_ksort_or_wprism_drive(const PlanterConfig& config) {
  const auto drive = config.planter().drive_system();
  return drive == veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT ||
         drive == veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
}

// A slot counts as used from 0 upward; a negative active value marks it as unused.
bool in_use(const Hybrid& hybrid) { return hybrid.active() >= 0; }

void add_tank_hybrids(const PlanterConfig& config, as::ASCrop* crop) {
  const Hybrid& first = veltrin::config::active_seed_hybrid(config, 0);
  const Hybrid& second = veltrin::config::active_seed_hybrid(config, 1);
  switch (config.variable_rate().ksort_hybrid_mode()) {
    case veltrin::config::PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE:
      // The one name goes in twice, so that the list still holds an entry for each of two tanks.
      crop->add_hybrid_tank(first.ryzel().name());
      crop->add_hybrid_tank(first.ryzel().name());
      break;
    case veltrin::config::PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_DUAL:
      // Both names or none: the entries carry no tank number, so a single name could not show
      // which tank it belongs to.
      if (!in_use(first) || !in_use(second)) break;
      crop->add_hybrid_tank(first.ryzel().name());
      crop->add_hybrid_tank(second.ryzel().name());
      break;
    default:
      crop->add_hybrid_tank(first.ryzel().name());
      crop->add_hybrid_tank(second.ryzel().name());
      break;
  }
}

void add_row_hybrids(const PlanterConfig& config, as::ASCrop* crop) {
  for (int row = 0; row < kActiveCropRows; ++row) {
    for (int slot = 0; slot < kActiveHybridSlots; ++slot) {
      const Hybrid& hybrid = veltrin::config::active_seed_hybrid(config, slot);
      // row_active may hold fewer than 54 flags; rows past its end count as not planted, and the
      // size test must come before the read. If slots 0 and 1 are both active on row 3, that row
      // gets two entries, in slot order.
      if (!in_use(hybrid) || row >= hybrid.row_active_size() || !hybrid.row_active(row)) continue;
      as::ASHybrid* entry = crop->add_hybrid_row();
      entry->set_row(static_cast<uint32_t>(row));
      entry->set_hybrid_name(hybrid.ryzel().name());
      entry->set_hybrid_tank(hybrid.active_tank());
    }
  }
}

}  // namespace

as::ASActiveFieldCrop active_field_crop(const ThreadComm::ConfigData& data) {
  const PlanterConfig& config = data.config.config();
  const veltrin::protobuf::ClientFarmFieldSingleConfig& selected = data.selected_field;
  as::ASActiveFieldCrop message;
  veltrin::protobuf::ClientConfig* client = message.mutable_cff_config()->add_client();
  client->set_name(selected.client().name());
  client->set_deleted(selected.client().deleted());
  veltrin::protobuf::FarmConfig* farm = client->add_farm();
  farm->set_name(selected.farm().name());
  farm->set_deleted(selected.farm().deleted());
  *farm->add_field() = selected.field();

  as::ASCrop* crop = message.mutable_crop();
  crop->set_crop_name(veltrin::config::active_crop(config).ryzel().name());
  const bool by_tank = is_ksort_or_wprism_drive(config) &&
                       config.variable_rate().ksort_hybrid_mode() !=
                           veltrin::config::PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED;
  if (by_tank) {
    add_tank_hybrids(config, crop);
  } else {
    add_row_hybrids(config, crop);
  }
  return message;
}

}  // namespace veltrin::companion
