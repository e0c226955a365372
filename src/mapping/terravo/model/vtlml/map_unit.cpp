/*
 * Reduces a map unit's soil components to one productivity mode and one index. The first step
 * walks the components and picks a mode from their cpi or their corn and wheat yields; the second
 * averages every component under that mode. The order matters because the index points to a mode
 * the unit owns, so a new mode calls for a new index.
 */
#include "mapping/terravo/model/vtlml/map_unit.h"

#include "mapping/terravo/model/vtlml/soil_prod_modes.h"
#include "util/owned_pointers.h"

namespace terravo::model::vtlml {
namespace {

// These sit between the 4 of CompCPIProdMode and the -1 of the unavailable mode, so when map units
// are compared, either crop's index outranks either crop's yield.
constexpr int32_t kCornCpiPriority = 3;
constexpr int32_t kWheatCpiPriority = 2;
constexpr int32_t kCornYieldPriority = 1;
constexpr int32_t kWheatYieldPriority = 0;

// A crop mode from a yield: its index when it has one, else its yield.
RxProdMode* crop_candidate(const CropYield& yield, int32_t cpi_priority, int32_t yield_priority) {
  // An index above 0 wins even when a yield is present. The caller owns the result; null means
  // neither figure is above 0.
  if (yield.get_prod_index() > 0) return new CropCPIProdMode(yield.get_crop_name(), cpi_priority);
  if (yield.get_non_irr_yield() > 0.0f) return new CropYieldProdMode(yield.get_crop_name(), yield_priority);
  return nullptr;
}

}  // namespace

std::vector<CropYield*> Component::get_yields() const { return owned_pointers(yields_); }

CropYield* Component::find_yield(const std::string& crop_name) const {
  for (const auto& yield : yields_) {
    if (yield->get_crop_name() == crop_name) return yield.get();
  }
  return nullptr;
}

MapUnit::MapUnit(std::string key, std::string symbol, std::string name, ::logging::ILogger* logger, int32_t id,
                 uint32_t legend_color)
    : key_(std::move(key)), symbol_(std::move(symbol)), name_(std::move(name)), id_(id), legend_color_(legend_color),
      logger_(logger) {}

std::vector<Component*> MapUnit::get_components() const { return owned_pointers(components_); }

void MapUnit::calculate_productivity() {
  logger_->log_trace("MapUnit calculate_productivity");
  // Starting from the unavailable mode keeps prod_mode_ non-null when no component supplies data.
  // The previous mode is destroyed here, so an index made under it must be recalculated.
  prod_mode_ = std::make_unique<RxProdUnavailMode>();
  if (components_.empty()) {
    logger_->log_trace("No soil components present.");
  } else {
    logger_->log_trace("Processing %d soil components.", static_cast<int>(components_.size()));
  }
  const Component* major = nullptr;
  for (const auto& component : components_) {
    logger_->log_trace("Processing soil component, name: %s key: %s pct_r: %d prod idx: %d", component->get_name().c_str(),
                       component->get_key().c_str(), component->get_pct_r(), component->get_cpi());
    if (major != nullptr) {
      logger_->log_trace("Major component, name: %s key: %s pct_r: %d prod idx: %d", major->get_name().c_str(),
                         major->get_key().c_str(), major->get_pct_r(), major->get_cpi());
      // Ties keep the earlier component: with pct_r 40, 60, 60 the first two are evaluated and the
      // third is skipped.
      if (component->get_pct_r() <= major->get_pct_r()) continue;
    }
    major = component.get();
    RxProdMode* candidate = nullptr;
    if (component->get_cpi() > 0) {
      logger_->log_trace("Setting CPI prod mode");
      candidate = new CompCPIProdMode();
    } else {
      logger_->log_trace("Evaluating yield data");
      // The presence of a corn entry decides: wheat is consulted only when the component has none.
      if (const CropYield* corn = component->find_yield("Corn")) {
        logger_->log_trace("Corn yield, prod idx: %d non-irr yield: %3.2f", corn->get_prod_index(),
                           static_cast<double>(corn->get_non_irr_yield()));
        candidate = crop_candidate(*corn, kCornCpiPriority, kCornYieldPriority);
      } else {
        logger_->log_trace("Evaluating wheat yield");
        if (const CropYield* wheat = component->find_yield("Wheat")) {
          logger_->log_trace("Wheat yield info, prod idx: %d non-irr yield: %3.2f", wheat->get_prod_index(),
                             static_cast<double>(wheat->get_non_irr_yield()));
          candidate = crop_candidate(*wheat, kWheatCpiPriority, kWheatYieldPriority);
        } else {
          logger_->log_trace("Null wheat yield");
        }
      }
    }
    // A larger component without data leaves the earlier choice standing: cpi 50 at pct_r 30, then
    // no data at 70, keeps the CPI mode.
    if (candidate != nullptr) prod_mode_.reset(candidate);
  }
  logger_->log_trace("MapUnit exiting calculate_productivity");
}

void MapUnit::calculate_prod_index() {
  // The cast gives null for RxProdUnavailMode as well as for a null mode, and both lead to the
  // index of 0 below.
  const auto* mode = dynamic_cast<const SoilTypeProdMode*>(prod_mode_.get());
  float productivity_sum = 0.0f;
  int64_t pct_sum = 0;
  if (!components_.empty() && mode != nullptr && mode->is_available()) {
    for (const auto& component : components_) {
      // Each term already includes pct_r: cpi 80 at 60 and cpi 50 at 40 give 4800 + 2000 = 6800,
      // and 6800 / 100 = 68. Under a crop mode, a component without that crop adds 0 here but
      // still counts in the divisor.
      productivity_sum += mode->productivity(component.get());
      pct_sum += component->get_pct_r();
    }
  }
  if (pct_sum > 0) {
    prod_index_ = std::make_unique<RxProdIndex>(productivity_sum / static_cast<float>(pct_sum), prod_mode_.get());
    return;
  }
  // The zero index gets a mode of its own because prod_mode_ may still be an available one when
  // the shares sum to 0.
  unavailable_index_mode_ = std::make_unique<RxProdUnavailMode>();
  prod_index_ = std::make_unique<RxProdIndex>(0.0f, unavailable_index_mode_.get());
}

}  // namespace terravo::model::vtlml
