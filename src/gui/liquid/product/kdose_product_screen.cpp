#include "gui/liquid/product/kdose_product_screen.h"

#include <glib-object.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <memory>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/crops/hybrid_labels.h"
#include "config/edits/fertility/fertility_edits.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "i18n/text_spec.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using KDoseProduct = veltrin::config::PlanterConfig_Fertility_Product;

// The configuration each product's last creation started from: it is asked
// again only over another one, so one show or a refusal asks once (GTK
// thread only).
std::array<std::weak_ptr<const PlanterConfig>, kKDoseProductCount> creation_base;

int widget_int(GtkWidget* widget, const char* key) {
  return widget != nullptr ? GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), key)) : -1;
}

}  // namespace

bool kdose_wizard_moved_on(ConfigScreen& screen) {
  WizardHook* wizard = current_wizard();
  if (wizard == nullptr || wizard->matches_current_step(screen.window_id(), screen.side_param1(), 0)) return false;
  wizard->next_step(0);
  return true;
}

int kdose_product_param(int param) { return param == 0 || param == 1 ? param : -1; }

bool has_fertility_product(const PlanterConfig& config, int index) {
  return index >= 0 && index < config.fertility().product_size();
}

const KDoseProduct& fertility_product_or_default(const PlanterConfig& config, int index) {
  return has_fertility_product(config, index) ? config.fertility().product(index) : KDoseProduct::default_instance();
}

std::string kdose_product_name(const PlanterConfig& config, int index) {
  GString* name = g_string_new(nullptr);
  veltrin::config::fertility_product_name(name, config, index, false);
  std::string text =
      name->len > 0 ? std::string(name->str) : format_with_number(TextSpec{0, "Product %d", nullptr}, index + 1);
  g_string_free(name, TRUE);
  return text;
}

std::string kdose_product_title(const PlanterConfig& config, int index, const char* opening) {
  GString* title = g_string_new(kdose_product_name(config, index).c_str());
  g_string_append(title, TextSpec{0, opening, nullptr}.translated());
  veltrin::config::fertility_product_type_name(title, config, index, true);
  g_string_append_c(title, ')');
  std::string text(title->str);
  g_string_free(title, TRUE);
  return text;
}

void create_missing_fertility_product(const PlanterConfig& config, int index) {
  if (kdose_product_param(index) < 0 || has_fertility_product(config, index)) return;
  const std::shared_ptr<const PlanterConfig> base = veltrin::config::ConfigRef::current().shared_config();
  std::weak_ptr<const PlanterConfig>& last = creation_base[static_cast<std::size_t>(index)];
  if (base != nullptr && !last.owner_before(base) && !base.owner_before(last)) return;
  last = base;
  reported_edit([index](veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> handle) {
    return veltrin::config::set_fertility_product_enabled(handle, static_cast<unsigned>(index), false);
  });
}

veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> kdose_change_set() { return setup_change_set(); }

int kdose_edit_outcome(const veltrin::config::ValidationResult& verdict, int item, EditResult* result) {
  result->ok = verdict.ok;
  if (!verdict.ok) result->message = verdict.message;
  return verdict.ok ? 0 : item;
}

void kdose_home(ConfigScreen& screen) {
  if (kdose_wizard_moved_on(screen)) return;
  if (screen.return_after_edit() == 1) {
    show_previous_window(1);
  } else if (screen.selection_window().active_item() != 0) {
    screen.select_item(0, -1, 0);
  }
  show_window(kDashboardWindow, 0, 0, 1, -1);
}

void kdose_back(ConfigScreen& screen) {
  if (kdose_wizard_moved_on(screen)) return;
  show_previous_window(1);
}

KDoseProductScreen::KDoseProductScreen(int32_t window_id, ProductParam param)
    : ConfigScreen(window_id), param_(param) {}

void KDoseProductScreen::home() { kdose_home(*this); }

void KDoseProductScreen::back() { kdose_back(*this); }

void KDoseProductScreen::show_product_screen(GuiData data, GtkWidget* widget, bool param2_opens_item,
                                             bool param1_returns) {
  const bool third = param_ == ProductParam::kThird || param_ == ProductParam::kThirdFromZero ||
                     param_ == ProductParam::kThirdClamped;
  const int param = widget_int(widget, third ? "param3" : "param1");
  if (param_ == ProductParam::kFirstClamped || param_ == ProductParam::kThirdClamped) {
    product_index_ = std::clamp(param, 0, kKDoseProductCount - 1);
  } else if (param_ == ProductParam::kThirdFromZero) {
    product_index_ = std::max(param, 0);
  } else {
    const int asked = kdose_product_param(param);
    product_index_ = asked >= 0 ? asked : std::clamp(product_index_, 0, kKDoseProductCount - 1);
  }
  const int32_t kept_param1 = param;
  if (param2_opens_item && param1_returns) {
    show_with_params(data, widget);
  } else {
    show_with_params(data, widget, param2_opens_item ? 0 : 1, param2_opens_item ? &kept_param1 : nullptr);
  }
}

void KDoseProductScreen::refresh(GuiData data) {
  if (!data) return;
  read_units(data);
  create_missing_fertility_product(config(), product_index_);
}

void KDoseProductScreen::read_units(GuiData data) {
  if (data) metric_ = data->display_config().display_units == 1;
}

const PlanterConfig& KDoseProductScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

const KDoseProduct& KDoseProductScreen::product() const { return fertility_product_or_default(config(), product_index_); }

bool KDoseProductScreen::product_exists() const { return has_fertility_product(config(), product_index_); }

}  // namespace Gui
