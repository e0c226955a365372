// The links in use and the switch that wires them.
#include "config/cff/store/cff_links.h"

#include <atomic>

namespace {

// The links of a store that is not wired into the program: they tell
// nobody, and a save fails.
class UnwiredCffLinks : public CffLinks {
 public:
  void current_changed(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void selected_field_changed() override {}
  void mapping_field_selected(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void comm_field_change(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void planter_control_field(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void send_to_companion(uint32_t, const veltrin::protobuf::ClientFarmFieldConfig&) override {}
  bool demo_mode() override { return false; }
  void apply_rate_settings(const FieldRateSettings&) override {}
  int save() override { return 0; }
  bool defer_publish() override { return false; }
};

std::atomic<CffLinks*> installed{nullptr};

}  // namespace

CffLinks& cff_links() {
  static UnwiredCffLinks unwired;
  CffLinks* links = installed.load(std::memory_order_acquire);
  return links ? *links : unwired;
}

void set_cff_links(CffLinks* links) { installed.store(links, std::memory_order_release); }
