/*
 * Builds the sorted list of live fields with their planting summaries. getFields copies the field
 * store once, makes a heap entry of each field in the copy, fills in a summary through
 * readFieldSummary and sorts at the end. The list passes to the caller, who gives it back through
 * free_field_list, since the entries come from new.
 */
#include "gui/data_management/field/field_service.h"

#include "PlanterConfig.pb.h"
#include "SummaryData.pb.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/change_set/config_manager_impl.h"
#include "dataproc/field_summary/field_summary.h"

namespace pb = veltrin::protobuf;

namespace {

// Without a registered configuration manager the planter counts as not in sidedress mode.
bool planter_in_sidedress_mode() {
  const std::shared_ptr<veltrin::config::PlanterConfigManager> manager = veltrin::config::registered_config_manager();
  if (!manager) return false;
  return manager->thread_config().config().variable_rate().config_mode() ==
         veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS;
}

}  // namespace

gint compareFieldListItems(gconstpointer a, gconstpointer b) {
  const auto* first = static_cast<const FieldSummaryEntry*>(a);
  const auto* second = static_cast<const FieldSummaryEntry*>(b);
  // The null item of the first node ties with every entry, and g_slist_sort keeps the earlier node
  // on a tie, so that node stays first.
  if (first == nullptr || second == nullptr) return 0;
  return g_ascii_strcasecmp(first->config.field().name().c_str(), second->config.field().name().c_str());
}

void free_field_list(GSList* list) {
  // g_slist_free releases the nodes alone, so the entries go first; delete on the first node's
  // null item does nothing.
  for (GSList* node = list; node != nullptr; node = node->next) delete static_cast<FieldSummaryEntry*>(node->data);
  g_slist_free(list);
}

namespace DAOImpl {

GSList* FieldDAOImpl::getFields(int year) {
  // Because of this empty node the result is not null even when there are no fields; the first
  // entry is at list->next.
  GSList* list = g_slist_append(nullptr, nullptr);
  pb::ClientFarmFieldConfig copy;
  FieldConfig::list_overview_locked(&copy, false);
  for (const pb::ClientConfig& client : copy.client()) {
    for (const pb::FarmConfig& farm : client.farm()) {
      for (const pb::FieldConfig& field : farm.field()) {
        auto* item = new FieldSummaryEntry;
        item->config.set_file_format(1);
        item->config.set_file_revision(1);
        // Client and farm carry just their names here, while the field message is merged whole.
        item->config.mutable_client()->set_name(client.name());
        item->config.mutable_farm()->set_name(farm.name());
        item->config.mutable_field()->MergeFrom(field);
        pb::SummaryData summary;
        // A field without a readable summary stays in the list, with field_summary as it was
        // constructed.
        if (readFieldSummary(field.uuid(), year, &summary) == 1) {
          item->field_summary = make_field_summary_record(summary);
        }
        list = g_slist_append(list, item);
      }
    }
  }
  return g_slist_sort(list, compareFieldListItems);
}

int FieldDAOImpl::readFieldSummary(const std::string& uuid, int year, pb::SummaryData* summary) {
  // Results of read_file other than 1 become 0; the sidedress mode is looked up anew on each call.
  return FieldSummary::read_file(uuid, year, planter_in_sidedress_mode(), summary, nullptr) == 1 ? 1 : 0;
}

}  // namespace DAOImpl
