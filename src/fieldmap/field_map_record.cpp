/*
 * Writes and checks the length-prefixed frames that hold serialised sets. The append functions
 * build a frame at the end of a string, while the reader walks a byte span through the same
 * length, fit and parse helpers that are open to other callers. The reader's position moves only
 * past records that parsed.
 */
#include "fieldmap/field_map_record.h"

#include <algorithm>

#include "FieldMapData.pb.h"
#include "util/byte_buffer.h"

bool append_field_map_record(std::initializer_list<std::string_view> parts, std::string& out) {
  // Summed in 64 bits and checked before out is touched, so an oversized record neither wraps the
  // prefix nor leaves half a frame.
  uint64_t length = 0;
  for (std::string_view part : parts) length += part.size();
  if (length > kMaxFieldMapRecordBytes) return false;
  ByteBuffer prefix(kFieldMapLengthBytes, ByteBuffer::LittleEndian);
  prefix << static_cast<uint32_t>(length);
  out.append(reinterpret_cast<const char*>(prefix.readPointer()), prefix.remaining());
  for (std::string_view part : parts) out.append(part);
  return true;
}

bool append_field_map_record(const veltrin::protobuf::FieldMapDataSet& set, std::string& out) {
  std::string bytes;
  if (!set.SerializeToString(&bytes)) return false;
  return append_field_map_record({bytes}, out);
}

uint32_t field_map_record_length(std::span<const uint8_t, kFieldMapLengthBytes> prefix) {
  uint8_t bytes[kFieldMapLengthBytes];
  std::copy(prefix.begin(), prefix.end(), bytes);
  ByteBuffer view(bytes, kFieldMapLengthBytes, ByteBuffer::LittleEndian);
  uint32_t length = 0;
  view >> length;
  return length;
}

bool field_map_record_length_fits(uint32_t length, uint64_t bytes_after_prefix) {
  return length <= kMaxFieldMapRecordBytes && length <= bytes_after_prefix;
}

bool parse_field_map_record(std::span<const uint8_t> bytes, veltrin::protobuf::FieldMapDataSet& set) {
  set.Clear();
  // The cast to int holds for lengths that passed field_map_record_length_fits, being 16 MiB at
  // most.
  return set.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

FieldMapRecordReader::Status FieldMapRecordReader::next(veltrin::protobuf::FieldMapDataSet& set) {
  if (failed_) return Status::kBad;
  const std::size_t left = bytes_.size() - position_;
  if (left == 0) return Status::kEnd;
  // Assumed failed until the end, so each early return below makes the failure permanent.
  failed_ = true;
  if (left < kFieldMapLengthBytes) return Status::kBad;
  const uint32_t length = field_map_record_length(bytes_.subspan(position_).first<kFieldMapLengthBytes>());
  if (!field_map_record_length_fits(length, left - kFieldMapLengthBytes)) return Status::kBad;
  if (!parse_field_map_record(bytes_.subspan(position_ + kFieldMapLengthBytes, length), set)) return Status::kBad;
  // A record of 10 bytes moves the position by 14.
  position_ += kFieldMapLengthBytes + length;
  failed_ = false;
  return Status::kRecord;
}
