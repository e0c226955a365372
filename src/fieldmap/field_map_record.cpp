#include "fieldmap/field_map_record.h"

#include "FieldMapData.pb.h"
#include "util/byte_buffer.h"

bool append_field_map_record(std::initializer_list<std::string_view> parts, std::string& out) {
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

FieldMapRecordReader::Status FieldMapRecordReader::next(veltrin::protobuf::FieldMapDataSet& set) {
  if (failed_) return Status::kBad;
  const std::size_t left = bytes_.size() - position_;
  if (left == 0) return Status::kEnd;
  failed_ = true;
  if (left < kFieldMapLengthBytes) return Status::kBad;
  uint8_t header[kFieldMapLengthBytes];
  for (uint32_t i = 0; i < kFieldMapLengthBytes; ++i) header[i] = bytes_[position_ + i];
  ByteBuffer view(header, kFieldMapLengthBytes, ByteBuffer::LittleEndian);
  uint32_t length = 0;
  view >> length;
  if (length > kMaxFieldMapRecordBytes || length > left - kFieldMapLengthBytes) return Status::kBad;
  set.Clear();
  if (!set.ParseFromArray(bytes_.data() + position_ + kFieldMapLengthBytes, static_cast<int>(length))) {
    return Status::kBad;
  }
  position_ += kFieldMapLengthBytes + length;
  failed_ = false;
  return Status::kRecord;
}
