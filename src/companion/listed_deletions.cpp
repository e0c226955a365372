// Carrying out the companion's deletions inside the monitored folders.
#include "companion/listed_deletions.h"

#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>

#include "filetransfer.pb.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace veltrin::companion {

namespace ft = filetransfer::protobuf;

ft::FileTransferList delete_listed_files(const ft::FileTransferList& list, const MonitoredFolders& folders) {
  ft::FileTransferList report;
  std::map<std::string, ft::FileTransferFolder*> reported;
  int refused = 0;
  for (const ft::FileTransferFolder& folder : list.deleted()) {
    for (const ft::FileTransferFile& file : folder.file()) {
      const std::optional<std::string> path = folders.file_to_delete(folder.path(), file.name());
      if (!path || (unlink(path->c_str()) != 0 && errno != ENOENT)) {
        ++refused;
        continue;
      }
      ft::FileTransferFolder*& entry = reported[folder.path()];
      if (entry == nullptr) {
        entry = report.add_deleted();
        entry->set_path(folder.path());
      }
      entry->add_file()->set_name(file.name());
    }
  }
  if (refused > 0) {
    debug_printf(DLOG_TS "File transfer: %d deletions refused or failed\n", get_current_time_us(), refused);
  }
  return report;
}

}  // namespace veltrin::companion
