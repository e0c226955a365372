// The field service of data management and the data-access object it owns:
// one flat list of every live client/farm/field entry, sorted by field name,
// each with the field's planting summary of a crop year when its summary
// file reads. Any thread; the store's lock is held only while copying.
#pragma once

#include <glib.h>

#include <memory>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "gui/gui_data/summary_views.h"

namespace veltrin::protobuf {
class SummaryData;
}

// The list's entries are FieldSummaryEntry records (summary_views.h).
// Orders two entries by field name with g_ascii_strcasecmp; a null item
// compares equal to any other.
gint compareFieldListItems(gconstpointer a, gconstpointer b);
// Deletes every entry of the list and the list.
void free_field_list(GSList* list);

namespace DAO {
class FieldDAO {
 public:
  virtual ~FieldDAO() = default;
  // A list whose first node holds no item, then one item per live field.
  virtual GSList* getFields(int year) = 0;
};
}  // namespace DAO

namespace DAOImpl {
class FieldDAOImpl : public DAO::FieldDAO {
 public:
  GSList* getFields(int year) override;
  // 1 when the field's summary file of that year was read into summary.
  virtual int readFieldSummary(const std::string& uuid, int year, veltrin::protobuf::SummaryData* summary);
};
}  // namespace DAOImpl

namespace Service {
class FieldService {
 public:
  virtual ~FieldService() = default;
  virtual GSList* getFields(int year) = 0;
};
}  // namespace Service

namespace ServiceImpl {
class FieldServiceImpl : public Service::FieldService {
 public:
  explicit FieldServiceImpl(std::unique_ptr<DAOImpl::FieldDAOImpl> dao) : dao_(std::move(dao)) {}
  // The DAO's list, unchanged.
  GSList* getFields(int year) override { return dao_->getFields(year); }

 private:
  std::unique_ptr<DAOImpl::FieldDAOImpl> dao_;
};
}  // namespace ServiceImpl
