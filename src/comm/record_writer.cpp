#include "comm/record_writer.h"

#include "util/byte_buffer.h"

RecordWriter& RecordWriter::put(std::size_t offset, uint64_t value, std::size_t width) {
  if (offset > bytes_.size() || bytes_.size() - offset < width) return *this;
  ByteBuffer view(bytes_.data() + offset, static_cast<uint32_t>(width), ByteBuffer::LittleEndian);
  switch (width) {
    case 1: view << static_cast<uint8_t>(value); break;
    case 2: view << static_cast<uint16_t>(value); break;
    case 4: view << static_cast<uint32_t>(value); break;
    default: view << static_cast<uint32_t>(value) << static_cast<uint32_t>(value >> 32); break;
  }
  return *this;
}
