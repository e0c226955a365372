// The firmware-update percentage of a system type and the system box label.
#include <cstddef>
#include <span>

#include "config/change_set/config_ref.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_data_impl.h"
#include "options/options.h"

namespace Gui {
namespace {

// The value -1 means no update is running, which keeps it apart from an update at 0 percent.
int single_percent(const PeriphEntry& entry) {
  return entry.periph_state == kPeriphStateUpdating ? entry.progress : -1;
}

// Averages the updating entries and leaves the rest out, so idle modules do not distort the
// figure. The division drops the fraction: 33 and 50 give 41. With nothing updating the result is
// -1.
int average_percent(std::span<const PeriphEntry> entries) {
  int sum = 0;
  int count = 0;
  for (const PeriphEntry& entry : entries) {
    if (entry.periph_state != kPeriphStateUpdating) continue;
    sum += entry.progress;
    ++count;
  }
  return count == 0 ? -1 : sum / count;
}

}  // namespace

// Picks the records that belong to the type and reduces them to one percentage, or -1 when there
// is no information, no update or no rule for the type.
int get_system_update_percent(const ConfigDiagnosticInfo& model, int type, const system_info_data* info) {
  if (info == nullptr) return -1;
  const bool gen2 = opt::omap != 0;
  switch (static_cast<DiagSystemType>(type)) {
    case DiagSystemType::KROTOR_INSECTICIDE:
    case DiagSystemType::KROTOR:
      // Both types share the tank records, so the insecticide box shows the tanks' average.
      return average_percent(info->krotor);
    case DiagSystemType::VELLOX:
      return average_percent(info->vellox);
    case DiagSystemType::RUM:
      return info->rum_updating != 0 ? info->rum_update_percent : -1;
    // The slots have their own entry type, which the span of average_percent cannot take, so the
    // same average is worked out here.
    case DiagSystemType::TESSIK_CONNECTOR: {
      int sum = 0;
      int count = 0;
      for (const TkSlotEntry& half : info->tk_slots) {
        if (half.periph_state != kPeriphStateUpdating) continue;
        sum += half.progress;
        ++count;
      }
      return count == 0 ? -1 : sum / count;
    }
    case DiagSystemType::WPRISM:
      return average_percent(info->wprism);
    case DiagSystemType::TESSIKFIRMER:
      return average_percent(info->tessik_firmer);
    case DiagSystemType::SRM:
      return average_percent(info->srm);
    case DiagSystemType::PRODUCT_1:
      // The first kDiagModuleSlots entries belong to product 1 and the last ones to product 2, the
      // layout the location pass uses when it indexes this array.
      return average_percent(std::span<const PeriphEntry>(info->liquid).first(kDiagModuleSlots));
    case DiagSystemType::PRODUCT_2:
      return average_percent(std::span<const PeriphEntry>(info->liquid).last(kDiagModuleSlots));
    case DiagSystemType::NIMBREL:
      return single_percent(info->nbm.entry);
    case DiagSystemType::CPM:
      return single_percent(info->cpm);
    case DiagSystemType::PDM: {
      const int module =
          model.pdm_location >= 0 ? model.location_modules[static_cast<std::size_t>(model.pdm_location)] : -1;
      return module >= 0 && module < kDiagModuleSlots ? single_percent(info->srm[static_cast<std::size_t>(module)])
                                                      : -1;
    }
    case DiagSystemType::DISPLAY:
      return gen2 ? single_percent(info->incab.entry) : -1;
    case DiagSystemType::CCM:
      return single_percent(info->incab.entry);
    case DiagSystemType::CCM2:
      return gen2 ? single_percent(info->ic2) : -1;
    case DiagSystemType::SDRM:
      return single_percent(info->sdrm);
    case DiagSystemType::LINTREL: {
      // The first of the two entries that is updating wins; they are not averaged.
      const int first = single_percent(info->lnm[0]);
      return first != -1 ? first : single_percent(info->lnm[1]);
    }
    default:
      return -1;
  }
}

void get_system_label(GString* text, int type, const ConfigDiagnosticInfo& model, bool line_break) {
  // Declared outside the choice below because config may refer into it until the function returns.
  const veltrin::config::ConfigRef defaults;
  const GuiData data = model.gui_data;
  const veltrin::config::PlanterConfig& config = data ? data->config().config.config() : defaults.config();
  // Until system information has been received the pointer stays null, which makes the percentage
  // -1 instead of reading unfilled records.
  const system_info_data* info = data && data->system_info_received() != 0 ? &data->live().system_info : nullptr;
  SystemLabelStatus status;
  status.update_percent = get_system_update_percent(model, type, info);
  status.dug_state = model.system_state(DiagSystemType::DUG);
  status.gen2 = opt::omap != 0;
  get_system_label(text, type, status, line_break, SystemNameInputs{config, info});
}

}  // namespace Gui
