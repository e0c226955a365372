// The table of the companion link's messages.
#include "companion/companion_message_ids.h"

namespace veltrin::companion {
namespace {

constexpr CompanionMessage kMessages[] = {
    {kLivePlantingDataId, Direction::kToCompanion, "veltrin.protobuf.LivePlantingData"},
    {kSystemCommandId, Direction::kFromCompanion, "veltrin.protobuf.SystemCommand"},
    {kVariableRateCommandId, Direction::kFromCompanion, "veltrin.protobuf.VariableRateCommand"},
    {kSwathCommandId, Direction::kFromCompanion, "veltrin.protobuf.SwathCommand"},
    {kDownForceCommandId, Direction::kFromCompanion, "veltrin.protobuf.DownForceCommand"},
    {kHttpRequestId, Direction::kToCompanion, "veltrin.protobuf.HttpRequest"},
    {kHttpResponseId, Direction::kFromCompanion, "veltrin.protobuf.HttpResponse"},
    {kAsInfoId, Direction::kToCompanion, "veltrin.accessorysync.protobuf.ASInfo"},
    {kAsConfigTreeId, Direction::kToCompanion, "veltrin.accessorysync.protobuf.ASConfig"},
    {kAsFieldFilesAnswerId, Direction::kToCompanion, "veltrin.accessorysync.protobuf.ASFieldFile"},
    {kAsFieldAnnounceId, Direction::kToCompanion, "veltrin.accessorysync.protobuf.ASConfig"},
    {kAsFieldAnnounceFilesId, Direction::kToCompanion, "veltrin.accessorysync.protobuf.ASFieldFile"},
    {kAsDeviceId, Direction::kToCompanion, "veltrin.accessorysync.protobuf.ASDevice"},
    {kAsActiveFieldCropId, Direction::kToCompanion, "veltrin.accessorysync.protobuf.ASActiveFieldCrop"},
    {kAsSwathExportAnswerId, Direction::kToCompanion, "veltrin.accessorysync.protobuf.ASFieldFile"},
    {kAsFieldPushId, Direction::kBoth, "veltrin.accessorysync.protobuf.ASConfig"},
    {kFileTransferOpenRequestId, Direction::kBoth, "veltrin.filetransfer.protobuf.FileTransferOpenRequest"},
    {kFileTransferOpenResponseId, Direction::kBoth, "veltrin.filetransfer.protobuf.FileTransferOpenResponse"},
    {kFileTransferContentRequestId, Direction::kBoth, "veltrin.filetransfer.protobuf.FileTransferContentRequest"},
    {kFileTransferContentResponseId, Direction::kBoth, "veltrin.filetransfer.protobuf.FileTransferContentResponse"},
    {kFileTransferCloseRequestId, Direction::kBoth, "veltrin.filetransfer.protobuf.FileTransferCloseRequest"},
    {kFileTransferCloseResponseId, Direction::kBoth, "veltrin.filetransfer.protobuf.FileTransferCloseResponse"},
    {kFileTransferListId, Direction::kBoth, "veltrin.filetransfer.protobuf.FileTransferList"},
};

}  // namespace

std::span<const CompanionMessage> companion_messages() { return kMessages; }

}  // namespace veltrin::companion
