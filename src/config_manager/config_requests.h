// The requests the configuration manager serves and the replies it sends to
// callers that wait. Both are packets from pools of their own; make and free
// them only through the functions below, which construct and destroy what
// they hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "config/change_set/commit_verdict.h"
#include "config/change_set/config_manager_impl.h"
#include "config/change_set/config_ref.h"
#include "thread_comm/inbox.h"

namespace ThreadComm {

enum ConfigRequestKind : int32_t {
  CONFIG_REQUEST_MODIFY = 0,
  CONFIG_REQUEST_LOAD = 1,
  CONFIG_REQUEST_SAVE = 2,
  CONFIG_REQUEST_REPLACE = 3,
  CONFIG_REQUEST_STOP = 4,
  // Runs the client/farm/field store edit, then saves.
  CONFIG_REQUEST_EDIT_STORE = 5,
};

enum ConfigReplyKind : int32_t {
  CONFIG_REPLY_LOAD = 0,
  CONFIG_REPLY_SAVE = 1,
  CONFIG_REPLY_REPLACE = 2,
  CONFIG_REPLY_MODIFY = 3,
};

// Which files a load reads and how it applies them.
struct ConfigLoadSpec {
  std::string text_path;               // the configuration text
  std::string planter_path;            // binary planter configuration; empty: none
  std::string client_farm_field_path;  // binary client/farm/field data; empty: none
  int primary = 0;                     // 1: the user's own files, not the factory set
  int full = 1;                        // 1: replaces the configuration as a whole
  int with_client_farm_field = 1;      // 1: reads the client/farm/field data too
  // The display's own files (working set, backups, factory sets): only
  // these set the display's device-local settings.
  bool own_files = false;
};

// The private queue a waiting caller receives its reply on. Shared with the
// request, so the manager's post never touches a queue its caller has left.
using ConfigReplyQueue = std::shared_ptr<Inbox>;

struct ConfigRequest {
  int32_t kind = CONFIG_REQUEST_STOP;
  std::shared_ptr<const veltrin::config::PlanterConfig> changes;    // modify
  std::shared_ptr<const veltrin::config::WhiteOutList> white_outs;  // modify, may be null
  veltrin::config::CommitCallback on_verdict;                       // modify, may be empty
  ConfigLoadSpec load_request;                                      // load
  std::shared_ptr<const veltrin::config::PlanterConfig> config;     // replace
  veltrin::config::StoreEdit store_edit;                            // edit store
  ConfigReplyQueue reply;                                           // null: nobody waits
};

struct ConfigReply {
  int32_t kind = CONFIG_REPLY_SAVE;
  bool ok = true;
  std::string message;
  veltrin::config::ConfigRef config;  // the manager thread's configuration; not for saves
};

// The pools of the two packet kinds (each with its own mutex).
void* config_request_alloc(std::size_t payload_size);
void* config_reply_alloc(std::size_t payload_size);

ConfigRequest* new_config_request(int32_t kind);
void delete_config_request(ConfigRequest* request);
ConfigReply* new_config_reply(int32_t kind);
void delete_config_reply(ConfigReply* reply);

}  // namespace ThreadComm
