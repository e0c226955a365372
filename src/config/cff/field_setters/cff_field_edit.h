// One setter's edit of one field: the store's lock held from the look-up
// to the save, the change recorded, the views and the GUI told, then the
// lock released before saving through the store's links.
#pragma once

#include <string>

#include "config/cff/store/cff_links.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/operations/cff_merge.h"
#include "config/cff/store/cff_publish.h"
#include "config/cff/store/cff_store_lock.h"

namespace FieldConfig {

class FieldEdit {
 public:
  // The live field with that uuid, or with a null uuid the live selected field.
  explicit FieldEdit(const std::string* uuid) : store_(cff_store()), lock_(store_) {
    if (uuid != nullptr) {
      if (!find_field_by_uuid(store_, *uuid, &index_, &is_current_, false)) index_ = FieldIndex{};
    } else if (field_is_live(store_, store_.selected)) {
      index_ = store_.selected;
      is_current_ = store_.selected == store_.current;
    }
    field_ = field_at(store_, index_.client, index_.farm, index_.field);
  }

  CffStore& store() { return store_; }
  // Null when no such live field exists.
  pb::FieldConfig* field() { return field_; }
  const FieldIndex& index() const { return index_; }

  // Records the field as changed, stamped with now when stamp is set.
  void changed(bool stamp) { mark_field_changed(store_, field_, now_seconds(), stamp); }

  // Both views (or the farm view alone) to rebuild, and the GUI told when
  // the field is the current one.
  void announce(bool both_views, bool notify = true) {
    if (both_views) {
      mark_views_dirty(store_);
    } else {
      store_.farm_view_dirty = 1;
    }
    if (notify && is_current_) notify_current(store_);
  }

  // Releases the lock, then saves; the save's result.
  int save() {
    lock_.release();
    return cff_links().save();
  }

 private:
  CffStore& store_;
  StoreLock lock_;
  FieldIndex index_;
  pb::FieldConfig* field_ = nullptr;
  bool is_current_ = false;
};

}  // namespace FieldConfig
