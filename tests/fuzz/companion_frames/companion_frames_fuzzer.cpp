// The companion link's frames on any bytes: command frames under the four
// command ids, file copies in which the peer's requests and its answers to
// a requested download reach the file transfer service, the peer's
// deletions, and the checks of received accessory sync messages. Each input is a list of frames: one
// byte picks the kind, two (little end first) give the payload's length.
// A posted command is in the inbox exactly when it was posted; nothing
// outside the download and deletion folders changes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "accessorysync.pb.h"
#include "accessorysync2.pb.h"
#include "companion/accessory_sync_checks.h"
#include "companion/command_frames.h"
#include "companion/companion_message_ids.h"
#include "companion/file_transfer_events.h"
#include "companion/file_transfer_service.h"
#include "companion/listed_deletions.h"
#include "fuzz/support/frame_list.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"
#include "util/byte_buffer.h"
#include "util/file_name_check.h"

namespace {

namespace ft = veltrin::filetransfer::protobuf;
namespace as = veltrin::accessorysync::protobuf;
using veltrin::companion::CommandFrame;
using veltrin::filetransfer::FileTransferService;
namespace fte = veltrin::filetransfer::event;
using veltrin::companion::MonitoredFolders;

constexpr std::size_t kServedSize = 40000;

enum Kind : uint8_t {
  kCommand0, kCommand1, kCommand2, kCommand3,
  kOpenRequest, kContentRequest, kCloseRequest,
  kOpenResponse, kContentResponse, kCloseResponse,
  kList, kConfig, kFendrix, kKinds
};

void write_file(const char* path, const std::string& bytes) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) fuzz::fail_setup("cannot create a file");
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) fuzz::fail_setup("cannot write a file");
}

off_t size_of(const char* path) {
  struct stat status{};
  return stat(path, &status) == 0 ? status.st_size : -1;
}

// Works in a scratch folder: served/a.dat, downloads/, deletable/.
void set_up() {
  static fuzz::ScratchFolder folder;
  if (chdir(folder.path().c_str()) != 0) fuzz::fail_setup("cannot enter the scratch folder");
  mkdir("served", 0755);
  mkdir("downloads", 0755);
  mkdir("deletable", 0755);
  std::string bytes(kServedSize, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
  write_file("served/a.dat", bytes);
}

template <typename Message>
bool parse(Message& message, const uint8_t* data, std::size_t size) {
  return message.ParseFromArray(data, static_cast<int>(size));
}

void command(uint32_t id, const uint8_t* data, std::size_t size) {
  const CommandFrame outcome = veltrin::companion::post_companion_command(id, std::span(data, size));
  void* packet = ThreadComm::data_proc_in_pop();
  if ((outcome == CommandFrame::kPosted) != (packet != nullptr)) std::abort();
  if (packet != nullptr) release_data_proc_packet(packet);
}

// Decodes the payload as a paired session's frame would and hands the
// event to the service's handler.
template <typename E>
void deliver(FileTransferService& service, void (FileTransferService::*handler)(E*), const uint8_t* data,
             std::size_t size) {
  E event;
  ByteBuffer payload(data, static_cast<uint32_t>(size));
  event.deserialize(payload);
  (service.*handler)(&event);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool ready = (set_up(), true);
  (void)ready;
  const auto service = std::make_shared<FileTransferService>(MonitoredFolders({"./served", "./deletable"}));
  service->setRootFolder(".");
  service->setTempFolder("./downloads");
  service->addResumePattern(R"(.*\.dat)");
  service->sendOpenRequest("./downloads", "/peer/a.dat", ft::FileTransferHighPriority, false);
  write_file("deletable/x.dat", "x");

  fuzz::FrameList frames(data, size, kKinds);
  fuzz::Frame frame;
  while (frames.next(&frame)) {
    const uint8_t kind = frame.kind;
    const uint8_t* payload = frame.payload;
    const std::size_t length = frame.length;
    switch (kind) {
      case kCommand0: case kCommand1: case kCommand2: case kCommand3:
        command(veltrin::companion::kSystemCommandId + kind, payload, length);
        break;
      case kOpenRequest:
        deliver(*service, &FileTransferService::processOpenRequest, payload, length);
        break;
      case kContentRequest:
        deliver(*service, &FileTransferService::processContentRequest, payload, length);
        break;
      case kCloseRequest:
        deliver(*service, &FileTransferService::processCloseRequest, payload, length);
        break;
      case kOpenResponse:
        deliver(*service, &FileTransferService::processOpenResponse, payload, length);
        break;
      case kContentResponse:
        deliver(*service, &FileTransferService::processContentResponse, payload, length);
        break;
      case kCloseResponse:
        deliver(*service, &FileTransferService::processCloseResponse, payload, length);
        break;
      case kList: {
        ft::FileTransferList list;
        if (parse(list, payload, length)) {
          veltrin::companion::delete_listed_files(list, MonitoredFolders({"deletable"}));
        }
        break;
      }
      case kConfig: {
        as::ASConfig config;
        if (parse(config, payload, length)) veltrin::companion::is_acceptable(config);
        break;
      }
      default: {
        veltrin::accessorysync2::protobuf::ASFendrix fendrix;
        if (parse(fendrix, payload, length) && veltrin::companion::accept_fendrix(fendrix, "downloads") &&
            !is_plain_file_name(fendrix.rx_name())) {
          std::abort();
        }
        break;
      }
    }
  }
  if (size_of("served/a.dat") != static_cast<off_t>(kServedSize)) std::abort();
  service->processSessionClose(nullptr);
  std::remove("downloads/a.dat");
  std::remove("downloads/a.dat.clft");
  fuzz::drain_debug_log();
  return 0;
}
