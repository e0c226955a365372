// The client/farm/field store record, its positions and the name rules
// shared by the engine. The engine functions (lookups, edits, merge, text
// sections, prescription attributes) take the store as first argument and
// never lock it: their callers hold CffStore::lock around every call and
// every use of a returned pointer, which stays valid until the next edit.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"

class CffFieldIndex;
class CffLinks;

// A position {client, farm, field} in the tree; -1 means none.
struct FieldIndex {
  int32_t client = -1;
  int32_t farm = -1;
  int32_t field = -1;
  bool operator==(const FieldIndex& other) const = default;
};

// The cursor of FieldConfig::next_field; start it at {-1, -1, -1}.
struct FieldCursor {
  int32_t client = -1;
  int32_t farm = -1;
  int32_t field = -1;
};

// Name matching: exact bytes, or both sides lowered with tolower. Any
// other value matches nothing.
enum NameMode : uint8_t {
  kNameCaseInsensitive = 0,
  kNameExact = 1,
};

// Most clients, farms (all clients together) and fields (all farms
// together) the store takes from outside data, deleted ones counted.
constexpr int kMaxCffClients = 500;
constexpr int kMaxCffFarms = 500;
constexpr int kMaxCffFields = 500;

struct CffStore {
  veltrin::protobuf::ClientFarmFieldConfig config;
  FieldIndex selected;
  FieldIndex current;
  std::set<std::string> changed_uuids;
  bool all_changed = false;
  // Guards every member. Not recursive.
  std::mutex lock;
  // Times the lock has been taken through StoreLock.
  uint64_t holds = 0;
  // The field index of a load holding the lock, or null (see cff_field_index.h).
  CffFieldIndex* index = nullptr;

  veltrin::protobuf::ClientFarmFieldConfig farm_view;
  int32_t farm_view_dirty = 1;
  veltrin::protobuf::ClientFarmFieldConfig nearby_view;
  int32_t nearby_view_dirty = 1;
  std::set<std::string> declined_uuids;

  // What was last announced to the mapping control and data communication
  // threads.
  std::string last_published_uuid;
  int32_t last_published_demo = 0;
  // The selected client, farm and field last published to the data
  // processing thread, serialised.
  std::string last_published_field;

  // The text sections last written, the binary form of the tree they were
  // made from and the lock hold that wrote them: a save of an unchanged tree
  // writes the text again as it is, and the binary file of the same save
  // takes the tree's binary form. The buffers are kept from save to save.
  struct TextSections {
    std::string tree;
    std::string text;
    std::string next_tree;  // the tree's binary form being compared
    bool valid = false;
    uint64_t hold = 0;
  } written;

  // Messages to other threads and requests queued while the lock is held;
  // StoreLock delivers them once the lock is released.
  std::vector<std::function<void(CffLinks&)>> outbox;
};

// The one store of the process.
CffStore& cff_store();

namespace FieldConfig {

namespace pb = veltrin::protobuf;

// Resets the whole record: empty tree, positions {-1, -1, -1}, no changes,
// both views to rebuild, nothing declined or announced.
void init_store(CffStore& s);

// Empties the tree; the field index of both positions becomes -1.
void clear(CffStore& s);

// Texts equal in the given mode.
bool names_match(const std::string& a, const std::string& b, uint8_t mode);

// Records a field for the companion: its uuid joins changed_uuids.
void record_field(CffStore& s, const pb::FieldConfig& field);

// Both view flags set: the cached views must be rebuilt.
void mark_views_dirty(CffStore& s);

}  // namespace FieldConfig
