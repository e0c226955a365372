// The deletions that a file listing from the companion asks for: each file
// named in its `deleted` folders is deleted when it lies inside the
// monitored folders; the others are refused and counted in the debug log.
#pragma once

#include "companion/monitored_folders.h"

namespace veltrin::filetransfer::protobuf {
class FileTransferList;
}

namespace veltrin::companion {

// The report of the deletions, in the same form: each folder once, as the
// peer named it, with the files now gone (deleted, or already absent).
filetransfer::protobuf::FileTransferList delete_listed_files(const filetransfer::protobuf::FileTransferList& list,
                                                             const MonitoredFolders& folders);

}  // namespace veltrin::companion
