// Serving file copies to the companion.
#include "companion/file_transfer_provider.h"

#include <sys/types.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "util/crc16.h"
#include "util/string_utils.h"

namespace veltrin::companion {
namespace {

namespace ft = filetransfer::protobuf;

void add_to_crc(const uint8_t* bytes, std::size_t n, uint16_t& crc) {
  for (std::size_t i = 0; i < n; ++i) crc16_ccitt_update(bytes[i], crc);
}

}  // namespace

FileTransferProvider::FileTransferProvider(MonitoredFolders folders, std::vector<std::string> resume_patterns)
    : folders_(std::move(folders)), resume_patterns_(std::move(resume_patterns)) {}

ft::FileTransferOpenResponse FileTransferProvider::open(const ft::FileTransferOpenRequest& request) {
  ft::FileTransferOpenResponse response;
  response.set_priority(request.priority());
  *response.mutable_source_path() = request.source_path();
  *response.mutable_target_path() = request.target_path();
  const std::string& source = request.source_path().path();
  bool resume = false;
  for (const std::string& pattern : resume_patterns_) resume = resume || StringUtils::matches(source, pattern);
  response.set_resume(resume);
  response.set_handle(-1);

  if (files_.size() >= kMaxOpenFiles || next_handle_ < 0) return response;
  const std::optional<std::string> path = folders_.file_to_read(source);
  if (!path) return response;
  OpenFile open;
  open.file.reset(std::fopen(path->c_str(), "rb"));
  if (open.file == nullptr) return response;
  open.source_path = source;
  const int32_t handle = next_handle_++;
  files_.emplace(handle, std::move(open));
  response.set_handle(handle);
  return response;
}

bool FileTransferProvider::move_crc_to(OpenFile& open, uint32_t offset) {
  if (open.crc_end == offset) return true;
  if (open.crc_end > offset) {
    open.crc = kCrc16Initial;
    open.crc_end = 0;
  }
  if (fseeko(open.file.get(), static_cast<off_t>(open.crc_end), SEEK_SET) != 0) return false;
  std::clearerr(open.file.get());
  std::array<uint8_t, kChunkSize> block;
  while (open.crc_end < offset) {
    const std::size_t want = std::min<std::size_t>(block.size(), offset - open.crc_end);
    const std::size_t n = std::fread(block.data(), 1, want, open.file.get());
    add_to_crc(block.data(), n, open.crc);
    open.crc_end += static_cast<uint32_t>(n);
    if (n < want) return std::ferror(open.file.get()) == 0;
  }
  return true;
}

std::variant<ft::FileTransferContentResponse, ft::FileTransferCloseResponse> FileTransferProvider::read(
    const ft::FileTransferContentRequest& request) {
  ft::FileTransferContentResponse response;
  response.set_offset(request.offset());
  response.set_handle(request.handle());
  response.set_length(-1);
  response.set_status(ft::FileTransferBadStatus);
  const auto found = files_.find(request.handle());
  if (found == files_.end()) return response;
  OpenFile& open = found->second;

  std::FILE* file = open.file.get();
  if (!move_crc_to(open, request.offset()) || fseeko(file, static_cast<off_t>(request.offset()), SEEK_SET) != 0) {
    response.set_length(0);
    return response;
  }
  std::clearerr(file);
  std::string* chunk = response.mutable_chunk();
  chunk->resize(kChunkSize);
  const std::size_t n = std::fread(chunk->data(), 1, kChunkSize, file);
  chunk->resize(n);
  if (open.crc_end == request.offset()) {
    add_to_crc(reinterpret_cast<const uint8_t*>(chunk->data()), n, open.crc);
    open.crc_end += static_cast<uint32_t>(n);
  }
  response.set_length(static_cast<int32_t>(n));
  if (n == kChunkSize) {
    response.set_status(ft::FileTransferGoodStatus);
  } else if (std::ferror(file) == 0) {
    if (n == 0) {
      ft::FileTransferCloseResponse closed = close_response(request.handle(), open);
      files_.erase(found);
      return closed;
    }
    response.set_status(ft::FileTransferEOFStatus);
  }
  if (n == 0) response.clear_chunk();
  return response;
}

ft::FileTransferCloseResponse FileTransferProvider::close_response(int32_t handle, const OpenFile& open) const {
  ft::FileTransferCloseResponse response;
  response.set_handle(handle);
  const bool validate = !StringUtils::endsWith(open.source_path, ".log");
  response.set_checksum(validate ? open.crc : kNoChecksum);
  response.set_validate_checksum(validate);
  return response;
}

ft::FileTransferCloseResponse FileTransferProvider::close(const ft::FileTransferCloseRequest& request) {
  const auto found = files_.find(request.handle());
  if (found == files_.end()) {
    ft::FileTransferCloseResponse response;
    response.set_handle(request.handle());
    response.set_checksum(kNoChecksum);
    response.set_validate_checksum(false);
    return response;
  }
  ft::FileTransferCloseResponse response = close_response(request.handle(), found->second);
  files_.erase(found);
  return response;
}

}  // namespace veltrin::companion
