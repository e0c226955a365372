// What every kDose screen shares: the product index its show names, the
// creation of a product the configuration lacks, the "in use" test, the
// product title, the metric factors of the stored US customary values,
// one change set per edit, and Home and Back. GTK thread only.
#pragma once

#include <cstdint>
#include <string>

#include "config/change_set/change_set.h"
#include "config/text/values/number_parse.h"
#include "config/change_set/validation_result.h"
#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
class PlanterConfig_Fertility_Product;
}  // namespace veltrin::config

namespace Gui {

inline constexpr int kKDoseProductCount = 2;
// Shown = stored × factor in metric units.
inline constexpr double kKDoseLitresHectarePerGallonAcre = 9.353957;
inline constexpr double kKDoseLitresPerGallon = 3.785412;
inline constexpr double kKDoseKilopascalsPerPsi = 6.8947625;
inline constexpr double kKDoseCentimetresPerInch = 2.54;

// The product index a window parameter names: 0 or 1, else -1 (none).
int kdose_product_param(int param);

// index ≥ 0 and below the configuration's product count.
bool has_fertility_product(const veltrin::config::PlanterConfig& config, int index);

// The product, or the default product when the configuration lacks it.
const veltrin::config::PlanterConfig_Fertility_Product& fertility_product_or_default(
    const veltrin::config::PlanterConfig& config, int index);

// "<blend name><opening><type>)", "Product <index + 1>" standing for an
// empty name; the opening translated.
std::string kdose_product_title(const veltrin::config::PlanterConfig& config, int index,
                                const char* opening = " Setup (");
// The product's name, "Product <index + 1>" standing for an empty one.
std::string kdose_product_name(const veltrin::config::PlanterConfig& config, int index);

// A product 0 or 1 the configuration lacks is added switched off in a
// change set of its own (with the products before it), whose refusal, of
// the edit or of its commit, shows its sentence in a popup. Nothing for an
// existing product or another index, nor again over the configuration the
// product's last creation started from.
void create_missing_fertility_product(const veltrin::config::PlanterConfig& config, int index);

// A new change set for one edit, whose refused commit shows its sentence.
veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> kdose_change_set();

// The verdict handed to the framework: 0 (the editor closes) when it
// accepts, else item with its message.
int kdose_edit_outcome(const veltrin::config::ValidationResult& verdict, int item, EditResult* result);

// The point lies in the rectangle (left and top edges in).
inline bool kdose_point_in(const Rect& r, double x, double y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// A number typed in an entry, in stored units (÷ factor in metric units);
// false, with the limits' sentence for the popup, for text that is no
// number or a value outside the field's range.
template <class Limits>
bool kdose_checked_entry(const char* text, double factor, bool metric, const Limits& limits, double* stored,
                         EditResult* result) {
  bool ok = false;
  const double typed = veltrin::config::parse_double(text != nullptr ? text : "", &ok);
  if (!ok) {
    result->ok = false;
    result->message = limits.not_a_number_text();
    return false;
  }
  *stored = metric ? typed / factor : typed;
  const veltrin::config::ValidationResult verdict = limits.validate(static_cast<float>(*stored));
  if (!verdict.ok) {
    result->ok = false;
    result->message = verdict.message;
  }
  return verdict.ok;
}

// A running wizard whose step is not this window moves on; true when it did.
bool kdose_wizard_moved_on(ConfigScreen& screen);

// Home and Back of the kDose screens. A running wizard whose step is not
// this window moves on; otherwise Home leaves an edit opened to return
// (or closes the open editor) and shows the dashboard, Back the previous
// window.
void kdose_home(ConfigScreen& screen);
void kdose_back(ConfigScreen& screen);

// A configuration screen of one fertility product.
class KDoseProductScreen : public ConfigScreen {
 public:
  // Which window parameter names the product: the first or the third
  // (another value keeps the product last shown), the first clamped to
  // 0..1, or the third with negative values as 0 (a larger index is left
  // to the editing operations to refuse), or the third clamped to 0..1.
  enum class ProductParam { kFirst, kThird, kFirstClamped, kThirdFromZero, kThirdClamped };

  KDoseProductScreen(int32_t window_id, ProductParam param);

  void home() override;
  void back() override;

  int product_index() const { return product_index_; }
  bool metric() const { return metric_; }

 protected:
  // The show's product, then the common show with the parameters kept
  // apart, or with param2 the item to open (param1 kept apart, or taken as
  // the return-after-edit flag with param1_returns).
  void show_product_screen(GuiData data, GtkWidget* widget, bool param2_opens_item = false,
                           bool param1_returns = false);
  // Units from the display settings; creates the product when missing.
  void refresh(GuiData data);
  // Units from the display settings alone.
  void read_units(GuiData data);
  const veltrin::config::PlanterConfig& config() const;
  // The product, or the default product while it is missing.
  const veltrin::config::PlanterConfig_Fertility_Product& product() const;
  bool product_exists() const;
  // shown × factor in metric units, else shown.
  double shown(double stored, double factor) const { return metric_ ? stored * factor : stored; }
  // A typed value back in stored units.
  double stored(double typed, double factor) const { return metric_ ? typed / factor : typed; }

 private:
  ProductParam param_;
  int product_index_ = 0;
  bool metric_ = false;
};

}  // namespace Gui
