// Rebuilding the elements from a new configuration record and carrying
// each fix along the chain and to the attachments.
#include "planter_model/planter_model.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace veltrin::planting::planter_model {

// The record's floats are stored as they lie in memory.
static_assert(std::endian::native == std::endian::little);

namespace {

// Parents before children from the antenna down; each type's position must equal its index
// constant below and the position that antenna() to planter() read in the header.
constexpr int32_t kChainTypes[kPlanterModelChainElements] = {
    ELEMENT_GPS_ANTENNA,  ELEMENT_TRACTOR_ORIGIN, ELEMENT_ARTICULATION_JOINT,
    ELEMENT_REAR_SECTION, ELEMENT_HITCH,          ELEMENT_PLANTER};
constexpr int kAntenna = 0;
constexpr int kTractorOrigin = 1;
constexpr int kArticulationJoint = 2;
constexpr int kRearSection = 3;
constexpr int kHitch = 4;
constexpr int kPlanter = 5;
constexpr uint8_t kSeedingDrive = 1;

// Type, index and group are written before setup runs, because setup is given nothing but the
// configuration and must find the rest in the element. The element's state is not touched here.
void assign(PlanterElement& element, int32_t type, int32_t index, int32_t group, const PlanterModelConfig& config,
            HeadingTrigCache* trig) {
  element.type = type;
  element.index = index;
  element.group = group;
  element.setup(config);
  element.trig = trig;
}

// Takes arrays of any length, and of PlanterRowElement too: a row binds to the base reference in
// the lambda without being copied.
template <typename Elements>
int count_valid(const Elements& elements) {
  return static_cast<int>(std::count_if(elements.begin(), elements.end(),
                                        [](const PlanterElement& e) { return e.state.has(STATE_VALID); }));
}

}  // namespace

// Each element keeps a pointer to this model's own trig_. A copied model's elements would still
// point into the original, so copying has to stay deleted.
PlanterModel::PlanterModel() {
  for (int i = 0; i < kPlanterModelChainElements; ++i) chain_[i] = PlanterElement(kChainTypes[i], &trig_);
  // Relies on the six exit-line types having consecutive values, in the order exit_line()
  // documents.
  for (int i = 0; i < kPlanterModelExitLines; ++i) exits_[i] = PlanterElement(ELEMENT_EXIT1_LEFT + i, &trig_);
  for (PlanterElement& e : drives_) e.trig = &trig_;
  for (PlanterElement& e : serial_drives_) e.trig = &trig_;
  for (PlanterElement& e : swath_sections_) e.trig = &trig_;
  for (PlanterRowElement& e : rows_) e.trig = &trig_;
  for (auto& product : product_sections_) {
    for (PlanterElement& e : product) e.trig = &trig_;
  }
}

void PlanterModel::set_configuration(const PlanterModelConfig& config) {
  // A byte comparison works because the record is packed and has no hidden gaps. It leaves out the
  // last 4 of the 752 bytes, the tail of reserved, so a change there alone is not even copied. A
  // record of zeros equals the initial config_ and rebuilds nothing.
  if (std::memcmp(&config, &config_, kPlanterModelConfigCompared) == 0) return;
  std::memcpy(&config_, &config, kPlanterModelConfigSize);
  rebuild();
}

void PlanterModel::rebuild() {
  // Chain and exit elements keep the types the constructor gave them; the others get their type
  // anew from the record on each rebuild.
  for (PlanterElement& e : chain_) e.setup(config_);
  for (PlanterElement& e : exits_) e.setup(config_);

  // Counted afresh on each rebuild. With drive kinds 1, 2, 0, 0, 0, 0 and one serial drive
  // enabled, active becomes 3 and seeding 2.
  active_drive_count_ = 0;
  seeding_drive_count_ = 0;
  for (int m = 0; m < kPlanterModelDriveSections; ++m) {
    const uint8_t kind = config_.drive_section_kind[m];
    if (kind != 0) {
      ++active_drive_count_;
      if (kind == kSeedingDrive) ++seeding_drive_count_;
    }
    assign(drives_[m], kind != 0 ? ELEMENT_DRIVE_SECTION : ELEMENT_UNUSED, kind != 0 ? m : 0, 0, config_, &trig_);
  }
  for (int k = 0; k < kPlanterModelSerialDrives; ++k) {
    const bool enabled = config_.serial_drive_enabled[k] != 0;
    if (enabled) {
      ++active_drive_count_;
      // A serial drive has no kind in the record, so an enabled one always counts as seeding.
      ++seeding_drive_count_;
    }
    assign(serial_drives_[k], enabled ? ELEMENT_SERIAL_DRIVE : ELEMENT_UNUSED, enabled ? k : 0, 0, config_, &trig_);
  }

  // The record's byte can hold up to 255, but the array has 54 places: a count of 60 becomes 54.
  // The loop still visits all 54, so sections dropped by a smaller count turn unused.
  swath_section_count_ = std::min<int>(config_.swath_section_count, kPlanterModelRows);
  for (int j = 0; j < kPlanterModelRows; ++j) {
    const bool used = j < swath_section_count_;
    assign(swath_sections_[j], used ? ELEMENT_SWATH_SECTION : ELEMENT_UNUSED, used ? j : 0, 0, config_, &trig_);
  }

  row_count_ = std::min<int>(config_.row_count, kPlanterModelRows);
  for (int r = 0; r < kPlanterModelRows; ++r) {
    const bool used = r < row_count_;
    assign(rows_[r], used ? ELEMENT_ROW : ELEMENT_UNUSED, used ? r : 0, 0, config_, &trig_);
    // Set for unused rows as well, so no entry of an earlier record lingers.
    rows_[r].swath_section_index = config_.row_swath_section[r];
  }

  // This count and the section counts below are kept as the record gives them, without a clamp;
  // update_attachments limits them before indexing.
  product_count_ = config_.product_count;
  for (int g = 0; g < kPlanterModelProducts; ++g) {
    const PlanterModelProduct& product = config_.product[g];
    product_section_counts_[g] = product.section_count;
    for (int j = 0; j < kPlanterModelRows; ++j) {
      // A disabled product has all 54 sections marked unused, whatever its section count says.
      const bool used = product.enabled != 0 && j < product.section_count;
      assign(product_sections_[g][j], used ? ELEMENT_PRODUCT_SECTION : ELEMENT_UNUSED, used ? j : 0, used ? g : 0,
             config_, &trig_);
    }
  }
}

// Each update reads the state its parent was given a moment before, so the order of calls is the
// chain itself; swapping two would feed an element the previous fix. Call this before
// update_attachments, which starts from the planter's state.
void PlanterModel::update_chain(const PlanterElementState& root) {
  chain_[kAntenna].update(root, *this);
  if (config_.gps_on_planter == 0) {
    chain_[kTractorOrigin].update(chain_[kAntenna].state, *this);
    chain_[kArticulationJoint].update(chain_[kTractorOrigin].state, *this);
    chain_[kRearSection].update(chain_[kArticulationJoint].state, *this);
    chain_[kHitch].update(chain_[kRearSection].state, *this);
    chain_[kPlanter].update(chain_[kHitch].state, *this);
  } else {
    // With the antenna on the planter the chain runs backwards, from the hitch through the rear
    // section and joint to the tractor origin.
    chain_[kHitch].update(chain_[kAntenna].state, *this);
    chain_[kRearSection].update(chain_[kHitch].state, *this);
    chain_[kArticulationJoint].update(chain_[kRearSection].state, *this);
    chain_[kTractorOrigin].update(chain_[kArticulationJoint].state, *this);
    // The planter hangs directly on the antenna here, not on the hitch, so its position does not
    // depend on the tractor's elements.
    chain_[kPlanter].update(chain_[kAntenna].state, *this);
  }
}

// Attachments depend on the planter alone and not on one another, unlike the chain. Exits and
// drives are all updated, used or not; the rest only up to their counts.
void PlanterModel::update_attachments() {
  const PlanterElementState& planter_state = chain_[kPlanter].state;
  for (PlanterElement& e : exits_) e.update(planter_state, *this);
  for (PlanterElement& e : drives_) e.update(planter_state, *this);
  for (PlanterElement& e : serial_drives_) e.update(planter_state, *this);
  for (int j = 0; j < swath_section_count_; ++j) swath_sections_[j].update(planter_state, *this);
  for (int r = 0; r < row_count_; ++r) rows_[r].update(planter_state, *this);
  // A product count of 3 would index past the two products the array holds, so it is cut to 2
  // here, and the section counts likewise to 54.
  const int products = std::min(product_count_, kPlanterModelProducts);
  for (int g = 0; g < products; ++g) {
    const int sections = std::min(product_section_counts_[g], kPlanterModelRows);
    for (int j = 0; j < sections; ++j) product_sections_[g][j].update(planter_state, *this);
  }
}

// Goes by the valid flag in each state, not by type or configured counts, so the result can change
// from fix to fix without a new configuration.
int PlanterModel::element_count() const {
  int count = count_valid(chain_) + count_valid(exits_) + count_valid(drives_) + count_valid(serial_drives_) +
              count_valid(swath_sections_) + count_valid(rows_);
  for (const auto& product : product_sections_) count += count_valid(product);
  return count;
}

}  // namespace veltrin::planting::planter_model
