// Requesting a file copy from the companion.
#include "companion/file_transfer_download.h"

#include <array>
#include <cstdint>
#include <utility>

#include "companion/file_transfer_provider.h"
#include "util/crc16.h"
#include "util/file_name_check.h"
#include "util/string_utils.h"

namespace veltrin::companion {
namespace {

namespace ft = filetransfer::protobuf;

// The CRC of the whole file; nothing when it cannot be read.
std::optional<uint16_t> file_crc(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (file == nullptr) return std::nullopt;
  uint16_t crc = kCrc16Initial;
  std::array<uint8_t, FileTransferProvider::kChunkSize> block;
  std::size_t n;
  while ((n = std::fread(block.data(), 1, block.size(), file.get())) > 0) {
    for (std::size_t i = 0; i < n; ++i) crc16_ccitt_update(block[i], crc);
  }
  if (std::ferror(file.get()) != 0) return std::nullopt;
  return crc;
}

}  // namespace

std::optional<FileTransferDownload> FileTransferDownload::create(const std::string& source_path,
                                                                 const std::string& download_folder,
                                                                 ft::FileTransferPriority priority) {
  const std::string name = StringUtils::fileNameOf(source_path);
  if (!is_plain_file_name(name)) return std::nullopt;
  return FileTransferDownload(source_path, download_folder + "/" + name, priority);
}

FileTransferDownload::FileTransferDownload(std::string source_path, std::string target_path,
                                           ft::FileTransferPriority priority)
    : source_path_(std::move(source_path)), target_path_(std::move(target_path)), priority_(priority) {}

ft::FileTransferOpenRequest FileTransferDownload::open_request() const {
  ft::FileTransferOpenRequest request;
  request.set_priority(priority_);
  request.mutable_source_path()->set_path(source_path_);
  request.mutable_target_path()->set_path(target_path_);
  return request;
}

FileTransferDownload::Next FileTransferDownload::content_request() const {
  ft::FileTransferContentRequest request;
  request.set_offset(size_);
  request.set_handle(handle_);
  return request;
}

FileTransferDownload::Next FileTransferDownload::close_request() {
  ft::FileTransferCloseRequest request;
  request.set_handle(handle_);
  copy_.reset();
  return request;
}

FileTransferDownload::Next FileTransferDownload::on_open_response(const ft::FileTransferOpenResponse& response) {
  if (response.handle() < 0 || copy_ != nullptr) {
    failed_ = true;
    return std::monostate();
  }
  handle_ = response.handle();
  // The peer's echo of the target is not read: the copy goes to our own.
  copy_.reset(std::fopen(target_path_.c_str(), "ab"));
  if (copy_ == nullptr || std::fseek(copy_.get(), 0, SEEK_END) != 0) {
    failed_ = true;
    return close_request();
  }
  const long size = std::ftell(copy_.get());
  if (size < 0 || static_cast<unsigned long>(size) > UINT32_MAX) {
    failed_ = true;
    return close_request();
  }
  size_ = static_cast<uint32_t>(size);
  return content_request();
}

FileTransferDownload::Next FileTransferDownload::on_content_response(const ft::FileTransferContentResponse& response) {
  if (copy_ == nullptr) return std::monostate();
  const std::string& chunk = response.chunk();
  const bool answers_us = response.handle() == handle_ && response.offset() == size_;
  const bool whole = response.length() >= 0 && static_cast<uint32_t>(response.length()) <= FileTransferProvider::kChunkSize &&
                     chunk.size() == static_cast<std::size_t>(response.length());
  if (!answers_us || !whole || response.status() == ft::FileTransferBadStatus) {
    failed_ = true;
    return close_request();
  }
  if (!chunk.empty()) {
    if (std::fwrite(chunk.data(), 1, chunk.size(), copy_.get()) != chunk.size() || std::fflush(copy_.get()) != 0) {
      failed_ = true;
      return close_request();
    }
    size_ += static_cast<uint32_t>(chunk.size());
  }
  // A good piece without a byte would ask for the same offset for ever.
  if (response.status() == ft::FileTransferGoodStatus && !chunk.empty()) return content_request();
  if (response.status() == ft::FileTransferGoodStatus) failed_ = true;
  return close_request();
}

FileTransferDownload::Result FileTransferDownload::on_close_response(const ft::FileTransferCloseResponse& response) {
  copy_.reset();
  if (failed_ || response.handle() != handle_) return Result::kFailed;
  if (!response.validate_checksum()) return Result::kComplete;
  const std::optional<uint16_t> crc = file_crc(target_path_);
  if (!crc) return Result::kFailed;
  if (response.checksum() == *crc) return Result::kComplete;
  expected_checksum_ = response.checksum();
  actual_checksum_ = *crc;
  return Result::kBadChecksum;
}

}  // namespace veltrin::companion
