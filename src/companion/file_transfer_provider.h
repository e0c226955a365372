// The providing side of the companion's file copies: opens files the peer
// names inside the monitored folders, serves them in chunks of 16,384 bytes
// at the offsets asked for, and closes each copy with the CRC-16/CCITT-FALSE
// of the file from byte 0 to the end of what was read. Handles count from
// 0 for the provider's life. Used by one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "companion/monitored_folders.h"
#include "filetransfer.pb.h"

namespace veltrin::companion {

class FileTransferProvider {
 public:
  static constexpr uint32_t kChunkSize = 16384;
  // Opens beyond this many answer with handle -1.
  static constexpr std::size_t kMaxOpenFiles = 16;
  // The close response's checksum when it is not to be validated.
  static constexpr uint32_t kNoChecksum = 0xFFFF;

  // resume_patterns: ECMAScript expressions; a source path that matches one
  // whole is opened with resume set.
  FileTransferProvider(MonitoredFolders folders, std::vector<std::string> resume_patterns);

  // Handle -1 when the file is outside the folders or cannot be opened;
  // every field set, the request's paths and priority returned.
  filetransfer::protobuf::FileTransferOpenResponse open(const filetransfer::protobuf::FileTransferOpenRequest& request);
  // The next chunk; or, when the read at the offset found the end of the
  // file without a byte, the close response, and the handle is forgotten.
  std::variant<filetransfer::protobuf::FileTransferContentResponse, filetransfer::protobuf::FileTransferCloseResponse>
  read(const filetransfer::protobuf::FileTransferContentRequest& request);
  // Forgets the handle; an unknown one is answered without a checksum.
  filetransfer::protobuf::FileTransferCloseResponse close(const filetransfer::protobuf::FileTransferCloseRequest& request);

  std::size_t open_files() const { return files_.size(); }

 private:
  struct OpenFile {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
    std::string source_path;  // as the peer named it
    uint16_t crc = 0xFFFF;
    uint32_t crc_end = 0;  // the CRC covers bytes [0, crc_end)
  };

  // Brings the CRC to cover [0, offset) or the whole file when shorter.
  static bool move_crc_to(OpenFile& open, uint32_t offset);
  filetransfer::protobuf::FileTransferCloseResponse close_response(int32_t handle, const OpenFile& open) const;

  MonitoredFolders folders_;
  std::vector<std::string> resume_patterns_;
  std::map<int32_t, OpenFile> files_;
  int32_t next_handle_ = 0;
};

}  // namespace veltrin::companion
