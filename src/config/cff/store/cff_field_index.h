// Where the fields of the store's tree lie, by uuid and by name, so that a
// load finds each field without scanning the whole tree. Positions under
// one key are kept in store order, so the first position whose field passes
// a look-up's filters is the field a scan of the tree finds first. Names
// are keyed case-folded (as kNameCaseInsensitive compares them): exact
// matches are among the case-insensitive ones.
//
// The engine uses the index set in CffStore::index while a load holds the
// lock. Its own edits keep it in step (fields added, moved, renamed or given
// a uuid); edits that reshape the tree otherwise mark it stale, and the next
// look-up rebuilds it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "config/cff/store/cff_store.h"

class CffFieldIndex {
 public:
  // A field's keys as they were before an edit.
  struct Keys {
    std::string uuid;
    std::string name;
  };

  // Indexes every field of the tree, deleted ones included.
  void build(const veltrin::protobuf::ClientFarmFieldConfig& tree);
  bool built() const { return built_; }
  // The next look-up rebuilds the index from the tree.
  void mark_stale() { stale_ = true; }
  // Rebuilds a stale or never-built index.
  void refresh(const veltrin::protobuf::ClientFarmFieldConfig& tree);

  // Positions, in store order, of the fields with exactly that uuid / with
  // that name up to case.
  const std::vector<FieldIndex>& with_uuid(const std::string& uuid) const;
  const std::vector<FieldIndex>& named(const std::string& name) const;
  // Fields in the tree, deleted ones included.
  int size() const { return size_; }

  // The edits below keep a built index in step; a stale one waits for its
  // rebuild. A field now at `at` that was not in the tree.
  void added(const veltrin::protobuf::FieldConfig& field, const FieldIndex& at);
  // The field at `at`, whose keys were `before`, has its keys now.
  void rekeyed(const Keys& before, const veltrin::protobuf::FieldConfig& field, const FieldIndex& at);
  // The field moved from `from` to `to`, its keys unchanged.
  void moved(const veltrin::protobuf::FieldConfig& field, const FieldIndex& from, const FieldIndex& to);

  static Keys keys_of(const veltrin::protobuf::FieldConfig& field);

 private:
  bool in_step() const { return built_ && !stale_; }
  using Positions = std::unordered_map<std::string, std::vector<FieldIndex>>;

  static std::string folded(const std::string& name);
  static void insert(std::vector<FieldIndex>* list, const FieldIndex& at);
  static void erase(Positions* positions, const std::string& key, const FieldIndex& at);
  void place(const Keys& keys, const FieldIndex& at);
  void unplace(const Keys& keys, const FieldIndex& at);

  Positions by_uuid_;
  Positions by_name_;
  int size_ = 0;
  bool built_ = false;
  bool stale_ = false;
};

namespace FieldConfig {

// The index of a load in progress, brought up to date; null when none is set.
CffFieldIndex* active_index(const CffStore& s);

// Sets index as the store's index for the rest of the lock hold it is made
// in. Without last_hold the index is built afresh. With it, the index is
// rebuilt unless the lock has not been taken by anyone else since a scope
// with the same last_hold ended (the scope records the hold it ends in).
class IndexScope {
 public:
  IndexScope(CffStore& s, CffFieldIndex* index, uint64_t* last_hold);
  ~IndexScope();
  IndexScope(const IndexScope&) = delete;
  IndexScope& operator=(const IndexScope&) = delete;

 private:
  CffStore& s_;
  uint64_t* last_hold_;
};

// After an edit that reshapes the tree without keeping the index in step.
void tree_reshaped(CffStore& s);

}  // namespace FieldConfig
