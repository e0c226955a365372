// Events of the companion's file transfer. The event factory builds the
// requests from the frames of a paired session (ids of
// companion_message_ids.h); a request that carries a message takes it only
// when its bytes decode whole, and accepted() tells. The statistics answer
// points at the service's table, which lives as long as the service; the
// success of a system-files package has no payload and no fixed id (its
// type number with the upper 16 bits set).
#pragma once

#include <cstdint>

#include "companion/companion_message_ids.h"
#include "companion/protobuf_utils.h"
#include "event/event_object.h"
#include "filetransfer.pb.h"

namespace veltrin::filetransfer {
class FileTransferStat;
}

namespace veltrin::filetransfer::event {

template <uint32_t Id, typename Msg>
class FileTransferMessageEvent : public veltrin::event::ProtobufEventWrapper<Id, Msg> {
 public:
  void deserialize(ByteBuffer& buffer) override {
    accepted_ = veltrin::protobuf::utils::ProtobufUtils::parseFromBuffer(buffer, this->message());
  }
  bool accepted() const { return accepted_; }

 private:
  bool accepted_ = false;
};

namespace pb = veltrin::filetransfer::protobuf;
namespace ids = veltrin::companion;

class FileTransferOpenRequestEvent
    : public FileTransferMessageEvent<ids::kFileTransferOpenRequestId, pb::FileTransferOpenRequest> {
 public:
  FileTransferOpenRequestEvent() = default;
  ~FileTransferOpenRequestEvent() override;
};
class FileTransferOpenResponseEvent
    : public FileTransferMessageEvent<ids::kFileTransferOpenResponseId, pb::FileTransferOpenResponse> {
 public:
  FileTransferOpenResponseEvent() = default;
  ~FileTransferOpenResponseEvent() override;
};
class FileTransferContentRequestEvent
    : public FileTransferMessageEvent<ids::kFileTransferContentRequestId, pb::FileTransferContentRequest> {
 public:
  FileTransferContentRequestEvent() = default;
  ~FileTransferContentRequestEvent() override;
};
class FileTransferContentResponseEvent
    : public FileTransferMessageEvent<ids::kFileTransferContentResponseId, pb::FileTransferContentResponse> {
 public:
  FileTransferContentResponseEvent() = default;
  ~FileTransferContentResponseEvent() override;
};
class FileTransferCloseRequestEvent
    : public FileTransferMessageEvent<ids::kFileTransferCloseRequestId, pb::FileTransferCloseRequest> {
 public:
  FileTransferCloseRequestEvent() = default;
  ~FileTransferCloseRequestEvent() override;
};
class FileTransferCloseResponseEvent
    : public FileTransferMessageEvent<ids::kFileTransferCloseResponseId, pb::FileTransferCloseResponse> {
 public:
  FileTransferCloseResponseEvent() = default;
  ~FileTransferCloseResponseEvent() override;
};
class FileTransferPrescriptionDownloadEvent
    : public FileTransferMessageEvent<ids::kPrescriptionDownloadId, pb::FileTransferPath> {
 public:
  FileTransferPrescriptionDownloadEvent() = default;
  ~FileTransferPrescriptionDownloadEvent() override;
};
class FileTransferHighPriorityDownloadEvent
    : public FileTransferMessageEvent<ids::kHighPriorityDownloadId, pb::FileTransferPath> {
 public:
  FileTransferHighPriorityDownloadEvent() = default;
  ~FileTransferHighPriorityDownloadEvent() override;
};
class FileTransferSoftwareUpdateDownloadEvent
    : public FileTransferMessageEvent<ids::kSoftwareUpdateDownloadId, pb::FileTransferPath> {
 public:
  FileTransferSoftwareUpdateDownloadEvent() = default;
  ~FileTransferSoftwareUpdateDownloadEvent() override;
};
class FileTransferSupportFilesRequestEvent
    : public FileTransferMessageEvent<ids::kSupportFilesRequestId, pb::FileTransferPath> {
 public:
  FileTransferSupportFilesRequestEvent() = default;
  ~FileTransferSupportFilesRequestEvent() override;
};
class FileTransferSystemFilesRequestEvent
    : public FileTransferMessageEvent<ids::kSystemFilesRequestId, pb::FileTransferPath> {
 public:
  FileTransferSystemFilesRequestEvent() = default;
  ~FileTransferSystemFilesRequestEvent() override;
};

class FileTransferStatRequestEvent : public veltrin::event::EventWrapper<ids::kFileTransferStatRequestId> {
 public:
  FileTransferStatRequestEvent() = default;
  ~FileTransferStatRequestEvent() override;
};

class FileTransferStatResponseEvent : public veltrin::event::EventWrapper<0xDECAF00B> {
 public:
  explicit FileTransferStatResponseEvent(const FileTransferStat* stat = nullptr) : stat_(stat) {}
  const FileTransferStat* stat() const { return stat_; }

 private:
  const FileTransferStat* stat_;
};

class FileTransferSystemFilesSuccessfulEvent
    : public veltrin::event::DefaultEventWrapper<FileTransferSystemFilesSuccessfulEvent> {};

}  // namespace veltrin::filetransfer::event
