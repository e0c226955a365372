// FileHandler: one open file of a companion transfer. A read-only handler
// serves a file in chunks of 16,384 bytes and, with its checksum enabled,
// keeps the CRC-16/CCITT-FALSE of the file from byte 0 to the end of what
// was read: a read at another offset recomputes it from byte 0 in 4,096-byte
// reads. A read-write handler writes into an existing file in place, or
// into the path with ".clft" appended (an existing partial one continued
// from its size) until commit gives it its final name. Closing a read-write
// handler marked bad deletes its file; one set to delete on close always
// does. Handle -1 takes the next of one process-wide counter from 0. Not
// synchronised: one thread uses a handler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace veltrin::filetransfer {

class FileHandler {
 public:
  static constexpr std::size_t kChunkSize = 16384;
  static constexpr std::size_t kChecksumReadSize = 4096;
  static constexpr char kTemporarySuffix[] = ".clft";
  static constexpr int kNextHandle = -1;

  FileHandler(std::string path, bool readOnly, bool checksumEnabled, int handle);
  ~FileHandler();
  FileHandler(const FileHandler&) = delete;
  FileHandler& operator=(const FileHandler&) = delete;

  // Up to kChunkSize bytes at offset; 0 at or past the end, -1 on an error.
  int read(std::span<uint8_t, kChunkSize> buffer, int64_t offset);
  // Writes data at offset; fail() tells whether it went wrong.
  void write(std::span<const uint8_t> data, int64_t offset);
  // Read-only: the CRC of what was read from byte 0. Read-write: the CRC of
  // the file from byte 0 to the write position.
  uint16_t checksum();
  int64_t position() const { return position_; }
  // Renames a temporary file to its final path. False, the handler still
  // temporary, when the rename fails.
  bool commit();

  int handle() const { return handle_; }
  void setHandle(int handle) { handle_ = handle; }
  const std::string& path() const { return path_; }
  bool isChecksummed() const { return checksumEnabled_; }
  bool isTemporary() const { return temporary_; }
  bool bad() const { return bad_; }
  bool fail() const { return fail_ || bad_; }
  bool eof() const { return eof_; }
  void setBad() { bad_ = true; }
  void setDeleteOnClose() { deleteOnClose_ = true; }

 private:
  void open_for_writing();
  // Brings the CRC to cover [0, offset), or the whole file when shorter.
  void recompute_checksum(int64_t offset);

  int fd_ = -1;
  std::string path_;
  bool readOnly_;
  uint16_t crc_;
  bool checksumEnabled_;
  int handle_;
  bool temporary_ = false;
  bool deleteOnClose_ = false;
  int64_t position_ = 0;  // read position, or write position
  bool bad_ = false;
  bool fail_ = false;
  bool eof_ = false;
};

}  // namespace veltrin::filetransfer
