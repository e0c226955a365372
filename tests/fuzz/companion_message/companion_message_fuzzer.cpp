// The companion link's message parse on any bytes. The first byte picks the
// message type and how many bytes were already read from the buffer; a
// message that parses must serialise into a buffer and parse back the same,
// and one that does not must be left empty.
#include <cstdlib>
#include <memory>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "SystemLog.pb.h"
#include "WhiteOuts.pb.h"
#include "companion/protobuf_utils.h"
#include "util/byte_buffer.h"

namespace {

using veltrin::protobuf::utils::ProtobufUtils;

constexpr int kMessageTypes = 6;

std::unique_ptr<google::protobuf::Message> new_message(int type) {
  switch (type) {
    case 0: return std::make_unique<veltrin::config::PlanterConfig>();
    case 1: return std::make_unique<veltrin::config::PlanterConfigChanges>();
    case 2: return std::make_unique<veltrin::config::WhiteOutList>();
    case 3: return std::make_unique<veltrin::protobuf::ClientFarmFieldConfig>();
    case 4: return std::make_unique<veltrin::protobuf::SystemLog>();
    default: return std::make_unique<veltrin::protobuf::FieldMapDataSet>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int type = data[0] % kMessageTypes;
  const uint32_t already_read = data[0] / kMessageTypes % 4;
  ByteBuffer buffer(data + 1, static_cast<uint32_t>(size - 1));
  buffer.skip(already_read);

  const std::unique_ptr<google::protobuf::Message> message = new_message(type);
  if (!ProtobufUtils::parseFromBuffer(buffer, *message)) {
    if (message->ByteSizeLong() != 0) std::abort();
    return 0;
  }
  ByteBuffer written(ByteBuffer::LittleEndian);
  if (!ProtobufUtils::serializeToBuffer(written, *message)) std::abort();
  const std::unique_ptr<google::protobuf::Message> again = new_message(type);
  if (!ProtobufUtils::parseFromBuffer(written, *again)) std::abort();
  if (again->SerializeAsString() != message->SerializeAsString()) std::abort();
  return 0;
}
