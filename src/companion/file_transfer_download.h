// One copy that the display requests from the companion. It stores at its
// own target, the download folder, "/" and the source's last component,
// whatever path the peer's answers echo; resumes a partial copy from its
// size; writes each chunk only at the offset it asked for; and, when told
// to, compares the provider's CRC-16/CCITT-FALSE with that of its copy.
// Each answer is checked against what was asked: a wrong handle, offset or
// length ends the copy. Used by one thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "filetransfer.pb.h"

namespace veltrin::companion {

class FileTransferDownload {
 public:
  enum class Result { kComplete, kBadChecksum, kFailed };
  // What to send next; nothing when the copy is over.
  using Next = std::variant<std::monostate, filetransfer::protobuf::FileTransferContentRequest,
                            filetransfer::protobuf::FileTransferCloseRequest>;

  // Nothing when the source's last component is not a plain file name.
  static std::optional<FileTransferDownload> create(const std::string& source_path, const std::string& download_folder,
                                                    filetransfer::protobuf::FileTransferPriority priority);

  filetransfer::protobuf::FileTransferOpenRequest open_request() const;
  Next on_open_response(const filetransfer::protobuf::FileTransferOpenResponse& response);
  Next on_content_response(const filetransfer::protobuf::FileTransferContentResponse& response);
  // The provider's close response, also its answer to a read at the end.
  Result on_close_response(const filetransfer::protobuf::FileTransferCloseResponse& response);

  const std::string& target_path() const { return target_path_; }
  int32_t handle() const { return handle_; }
  // Of the last bad checksum.
  uint32_t expected_checksum() const { return expected_checksum_; }
  uint16_t actual_checksum() const { return actual_checksum_; }

 private:
  FileTransferDownload(std::string source_path, std::string target_path,
                       filetransfer::protobuf::FileTransferPriority priority);
  Next close_request();
  Next content_request() const;

  std::string source_path_;
  std::string target_path_;
  filetransfer::protobuf::FileTransferPriority priority_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> copy_{nullptr, &std::fclose};
  int32_t handle_ = -1;
  uint32_t size_ = 0;  // bytes the copy holds, the next offset asked for
  bool failed_ = false;
  uint32_t expected_checksum_ = 0;
  uint16_t actual_checksum_ = 0;
};

}  // namespace veltrin::companion
