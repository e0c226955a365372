// The byte source and sink of one link: what buses, framing layers and GPS
// units read and write. Reads never block.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Comm {

class DataSource {
 public:
  virtual ~DataSource() = default;

  // Bytes read into buffer; 0 when none arrived or the source is not open;
  // negative on failure or at the end of the input (-1 for a refused call).
  virtual int read(std::span<uint8_t> buffer) = 0;
  // Bytes accepted; 0 when closed or refused; negative when the link broke.
  virtual int write(std::span<const uint8_t> bytes) = 0;
  // The operating-system descriptor, when the source has one.
  virtual bool get_handle(int& /*handle*/) { return false; }
  // A description with the source's statistics; empty for most sources.
  virtual std::string describe() const { return {}; }
  // The line rate in bits per second, when the source knows it; wrappers
  // forward their inner source's.
  virtual bool get_baud_rate(int& /*bits_per_second*/) { return false; }
};

// A source that can be closed and opened again.
class CloseableDataSource : public DataSource {
 public:
  virtual bool open() = 0;
  virtual void close() = 0;
};

}  // namespace Comm
