/*
 * Applies changes of manual section rates and variable-rate mode to the status records and passes
 * them on. An operator's rate change runs through one shared routine that updates the selected
 * sections, marks the status dirty, sends the product's rates to planter control and then saves
 * them. A mode change seeds rates where needed and sends them, but does not save them. Rates
 * arriving from a sharing peer only touch the record, so they are not echoed back.
 */
#include "dataproc/monitors/kdose/kdose_manual_rates.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "PlanterConfig.pb.h"
#include "companion/remote_display.h"
#include "config/change_set/change_set.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/edits/fertility/fertility_row_edits.h"
#include "i18n/text_spec.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_kdose_packets.h"
#include "packets/gui_popup.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::config::PlanterConfig;
using KDoseVariableRate = veltrin::config::PlanterConfig_VariableRate;

constexpr int32_t kKDoseAllProducts = -1;
constexpr int32_t kKDoseAllSections = -1;
constexpr int32_t kKDoseModeUnchanged = -1;
constexpr const char* kKDoseRateRefused = "Manual rate is outside the allowable range.";

// Capped because the index is used both for the configuration's products and for the fixed array
// of status records.
int kdose_configured_products(const PlanterConfig& config) {
  return std::min(config.fertility().product_size(), kKDoseStatusProducts);
}

// The all-products selector skips products that are not enabled, while a product named by its
// index is selected even when disabled.
bool kdose_selected(const KDoseProductStatus& record, int p, int32_t product) {
  return product == p || (product == kKDoseAllProducts && record.enabled != 0);
}

// The clamp keeps every loop over sections inside the record's array, whatever count the record
// holds.
int kdose_sections(const KDoseProductStatus& record) {
  return std::clamp(record.section_count, 0, kKDoseStatusSections);
}

// The rate a section takes when manual mode starts: the target of its first
// mapped row while diagnostics are valid, else the product's default rate.
float kdose_seed_rate(const KDoseProductStatus& record, int section, float default_rate) {
  const int rows = std::clamp(record.mapped_rows, 0, kKDoseStatusRows);
  for (int r = 0; r < rows; ++r) {
    const KDoseRowStatus& row = record.rows[static_cast<std::size_t>(r)];
    if (row.section != section) continue;
    // The first row found for the section decides alone. If its target is negative or diagnostics
    // are not valid, the default rate is used and later rows are not tried.
    return row.vr_target >= 0.0f && record.diagnostics_valid == 1 ? row.vr_target : default_rate;
  }
  return default_rate;
}

void kdose_save_section_rates(const KDoseProductStatus& record, int32_t product) {
  std::vector<float> rates;
  for (int j = 0; j < kdose_sections(record); ++j)
    rates.push_back(record.sections[static_cast<std::size_t>(j)].manual_rate);
  // One change set: the count and the rates are saved together or not at all.
  const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> change_set;
  const auto index = static_cast<unsigned>(product);
  veltrin::config::set_fertility_product_section_count(change_set, index, static_cast<unsigned>(rates.size()));
  veltrin::config::set_fertility_product_section_manual_rates(change_set, index, rates);
}

// Sets each selected section of the selected products to rate_of(old rate);
// sends and saves each product that changed.
template <typename RateOf>
void kdose_change_rates(KDoseStatus& status, const PlanterConfig& config, int32_t product, int32_t section,
                        RateOf rate_of, int64_t now_us) {
  for (int p = 0; p < kdose_configured_products(config); ++p) {
    KDoseProductStatus& record = status.products[static_cast<std::size_t>(p)];
    // A product without sections has nothing to change, so it is neither sent nor saved.
    if (!kdose_selected(record, p, product) || record.section_count <= 0) continue;
    bool changed = false;
    for (int j = 0; j < kdose_sections(record); ++j) {
      if (section != kKDoseAllSections && section != j) continue;
      float& rate = record.sections[static_cast<std::size_t>(j)].manual_rate;
      const float wanted = rate_of(rate);
      // An equal rate does not count as a change, which spares planter control a packet and the
      // configuration a write when the operator repeats a value.
      if (wanted == rate) continue;
      rate = wanted;
      changed = true;
    }
    if (!changed) continue;
    status.kdose_dirty = true;
    // Sent once per product after all its sections are updated, because the packet carries the
    // whole set of rates. The mode is left unchanged.
    kdose_send_rates(status, p, kKDoseModeUnchanged, now_us);
    kdose_save_section_rates(record, p);
  }
}

}  // namespace

// Does nothing outside single mode. Section 0 is the source, so its rate must be final before this
// is called.
void kdose_apply_single_rate(KDoseProductStatus& record) {
  if (record.vr_manual_mode != KDoseVariableRate::VR_MANUAL_MODE_SINGLE) return;
  for (int j = 1; j < kdose_sections(record); ++j) {
    record.sections[static_cast<std::size_t>(j)].manual_rate = record.sections[0].manual_rate;
  }
}

void kdose_set_vr_mode(KDoseStatus& status, const PlanterConfig& config, int32_t product, int32_t mode,
                       int64_t now_us) {
  for (int p = 0; p < kdose_configured_products(config); ++p) {
    KDoseProductStatus& record = status.products[static_cast<std::size_t>(p)];
    if (!kdose_selected(record, p, product) || record.vr_mode > KDoseVariableRate::VR_MODE_AUTOMATIC_HOLD) continue;
    // Seeding happens only on the step into manual. Asking for manual again while already in it
    // keeps the operator's rates. The record's vr_mode is not written here; the new mode travels
    // only in the packet.
    if (record.vr_mode != KDoseVariableRate::VR_MODE_MANUAL && mode == KDoseVariableRate::VR_MODE_MANUAL) {
      const bool from_automatic = record.vr_mode == KDoseVariableRate::VR_MODE_AUTOMATIC ||
                                  record.vr_mode == KDoseVariableRate::VR_MODE_AUTOMATIC_HOLD;
      const float default_rate = config.fertility().product(p).default_rate();
      for (int j = 0; j < kdose_sections(record); ++j) {
        KDoseSection& entry = record.sections[static_cast<std::size_t>(j)];
        // Coming from an automatic mode, each section in use takes over its current target, so the
        // flow carries on from there. From another mode a positive manual rate is kept, and only a
        // zero, negative or NaN rate is replaced.
        if (from_automatic || !(entry.manual_rate > 0.0f)) entry.manual_rate = kdose_seed_rate(record, j, default_rate);
      }
      // Must follow the seeding and precede the send, or the packet would carry differing rates in
      // single mode.
      kdose_apply_single_rate(record);
    }
    kdose_send_rates(status, p, mode, now_us);
  }
  status.kdose_dirty = true;
}

bool kdose_set_manual_rate(KDoseStatus& status, const PlanterConfig& config, int32_t product, int32_t section,
                           float rate, int64_t now_us) {
  // Written as a negated range so that NaN is refused too.
  if (!(rate >= 0.0f && rate <= kKDoseMaxManualRate)) {
    Gui::Popup popup;
    popup.set_text(TextSpec{0, kKDoseRateRefused, nullptr});
    popup.post();
    return false;
  }
  kdose_change_rates(
      status, config, product, section, [rate](float) { return rate; }, now_us);
  return true;
}

void kdose_adjust_manual_rate(KDoseStatus& status, const PlanterConfig& config, int32_t product, int32_t section,
                              float delta, int64_t now_us) {
  if (delta == 0.0f) return;
  // Each section moves from its own rate, so differences between sections survive until a limit is
  // reached. With a maximum of 500, 495 plus 10 becomes 500; a further plus 10 changes nothing and
  // is not sent.
  kdose_change_rates(
      status, config, product, section,
      [delta](float old) { return std::clamp(old + delta, 0.0f, kKDoseMaxManualRate); }, now_us);
}

void kdose_send_rates(const KDoseStatus& status, int32_t product, int32_t mode, int64_t now_us) {
  if (product < 0 || product >= kKDoseStatusProducts) return;
  const KDoseProductStatus& record = status.products[static_cast<std::size_t>(product)];
  PlanterControlKdoseVrModePacket packet{};
  packet.type = PLANTER_CONTROL_IN_KDOSE_VR_MODE;
  const PlanterControlStamp stamp = planter_control_stamp(now_us);
  packet.seconds = stamp.seconds;
  packet.microseconds = stamp.microseconds;
  packet.product = product;
  packet.mode = mode;
  ThreadComm::DcKDoseSectionRatesPacket mirror{};
  mirror.header.type = ThreadComm::DC_PACKET_TYPE_KDOSE_VARIABLE_RATE_MODE;
  mirror.product = product;
  // All section slots are copied, including those beyond section_count, so the packet and its
  // mirror hold the same full array.
  for (int j = 0; j < kKDoseStatusSections; ++j) {
    packet.rates[j] = record.sections[static_cast<std::size_t>(j)].manual_rate;
    mirror.rates[j] = packet.rates[j];
  }
  // The mirror carries rates but no mode, and goes out only while display sharing is enabled.
  if (display_sharing_is_enabled())
    remote_display_send(std::span(reinterpret_cast<const uint8_t*>(&mirror), sizeof mirror));
  // The packet is constructed directly in memory obtained from the planter control inbox and then
  // posted there; the local copy is just the source.
  void* memory = ThreadComm::planter_control_in_alloc(sizeof packet);
  ThreadComm::planter_control_in_post(new (memory) PlanterControlKdoseVrModePacket(packet));
}

void kdose_set_section_rates_from_peer(KDoseStatus& status, const ThreadComm::DcBodyHeader& packet) {
  const auto& mirror = ThreadComm::dc_body_as<ThreadComm::DcKDoseSectionRatesPacket>(packet);
  if (mirror.product < 0 || mirror.product >= kKDoseStatusProducts) return;
  KDoseProductStatus& record = status.products[static_cast<std::size_t>(mirror.product)];
  for (int j = 0; j < kKDoseStatusSections; ++j) {
    float& rate = record.sections[static_cast<std::size_t>(j)].manual_rate;
    const float wanted = mirror.rates[j];
    // Each rate is judged alone: one that is out of range or NaN is skipped and the others still
    // apply. Equal rates leave the dirty flag as it is.
    if (rate == wanted || !(wanted >= 0.0f && wanted <= kKDoseMaxManualRate)) continue;
    rate = wanted;
    status.kdose_dirty = true;
  }
}
