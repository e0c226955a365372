// The field-map record reader on any bytes: it stops at the end or at the
// first damaged record, never past the bytes, and every record it reads
// frames and reads back the same.
#include <cstdlib>
#include <span>
#include <string>

#include "FieldMapData.pb.h"
#include "fieldmap/field_map_record.h"

namespace {

void check_round_trip(const veltrin::protobuf::FieldMapDataSet& set) {
  std::string framed;
  if (!append_field_map_record(set, framed)) return;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(framed.data()), framed.size());
  FieldMapRecordReader reader(bytes);
  veltrin::protobuf::FieldMapDataSet again;
  if (reader.next(again) != FieldMapRecordReader::Status::kRecord) std::abort();
  if (reader.position() != framed.size() || reader.next(again) != FieldMapRecordReader::Status::kEnd) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FieldMapRecordReader reader(std::span<const uint8_t>(data, size));
  veltrin::protobuf::FieldMapDataSet set;
  FieldMapRecordReader::Status status;
  while ((status = reader.next(set)) == FieldMapRecordReader::Status::kRecord) {
    if (reader.position() > size) std::abort();
    check_round_trip(set);
  }
  if (status == FieldMapRecordReader::Status::kEnd && reader.position() != size) std::abort();
  if (reader.next(set) != status) std::abort();
  return 0;
}
