// Decoding the file transfer requests, and their providers in the event
// factory.
#include "companion/file_transfer_events.h"

#include "event/auto_register_event_provider.h"

namespace veltrin::filetransfer::event {
namespace {

using veltrin::event::AutoRegisterEventProvider;

AutoRegisterEventProvider<FileTransferOpenRequestEvent> open_request("com.veltrin.filetransfer.OpenRequestEvent");
AutoRegisterEventProvider<FileTransferOpenResponseEvent> open_response("com.veltrin.filetransfer.OpenResponseEvent");
AutoRegisterEventProvider<FileTransferContentRequestEvent> content_request(
    "com.veltrin.filetransfer.ContentRequestEvent");
AutoRegisterEventProvider<FileTransferContentResponseEvent> content_response(
    "com.veltrin.filetransfer.ContentResponseEvent");
AutoRegisterEventProvider<FileTransferCloseRequestEvent> close_request("com.veltrin.filetransfer.CloseRequestEvent");
AutoRegisterEventProvider<FileTransferCloseResponseEvent> close_response(
    "com.veltrin.filetransfer.CloseResponseEvent");
AutoRegisterEventProvider<FileTransferPrescriptionDownloadEvent> prescription(
    "com.veltrin.filetransfer.PrescriptionDownloadEvent");
AutoRegisterEventProvider<FileTransferHighPriorityDownloadEvent> high_priority(
    "com.veltrin.filetransfer.HighPriorityDownloadEvent");
AutoRegisterEventProvider<FileTransferSoftwareUpdateDownloadEvent> software_update(
    "com.veltrin.filetransfer.SoftwareUpdateDownloadEvent");
AutoRegisterEventProvider<FileTransferSupportFilesRequestEvent> support_files(
    "com.veltrin.filetransfer.SupportFilesRequestEvent");
AutoRegisterEventProvider<FileTransferSystemFilesRequestEvent> system_files(
    "com.veltrin.filetransfer.SystemFilesRequestEvent");
AutoRegisterEventProvider<FileTransferStatRequestEvent> stat_request("com.veltrin.filetransfer.StatRequestEvent");

}  // namespace

FileTransferOpenRequestEvent::~FileTransferOpenRequestEvent() = default;
FileTransferOpenResponseEvent::~FileTransferOpenResponseEvent() = default;
FileTransferContentRequestEvent::~FileTransferContentRequestEvent() = default;
FileTransferContentResponseEvent::~FileTransferContentResponseEvent() = default;
FileTransferCloseRequestEvent::~FileTransferCloseRequestEvent() = default;
FileTransferCloseResponseEvent::~FileTransferCloseResponseEvent() = default;
FileTransferPrescriptionDownloadEvent::~FileTransferPrescriptionDownloadEvent() = default;
FileTransferHighPriorityDownloadEvent::~FileTransferHighPriorityDownloadEvent() = default;
FileTransferSoftwareUpdateDownloadEvent::~FileTransferSoftwareUpdateDownloadEvent() = default;
FileTransferSupportFilesRequestEvent::~FileTransferSupportFilesRequestEvent() = default;
FileTransferSystemFilesRequestEvent::~FileTransferSystemFilesRequestEvent() = default;
FileTransferStatRequestEvent::~FileTransferStatRequestEvent() = default;

}  // namespace veltrin::filetransfer::event
