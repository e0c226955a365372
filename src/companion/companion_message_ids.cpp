// The table of the companion link's messages.
#include "companion/companion_message_ids.h"

namespace veltrin::companion {
namespace {

// An id alone does not name a row, because two ids stand twice. 0xE0001000 is a SystemCommand from
// the companion and an HttpRequest to it, so the direction tells these apart; 0xE0001001 is a
// VariableRateCommand and an HttpResponse, both from the companion, so a lookup by id and
// direction still finds two rows and the payload must decide. Type names repeat too: ASConfig
// stands for the config tree, the field announce, the field push and the sync field list, so the
// type cannot serve as a key either. The ids the link raises for itself have no row here.
constexpr CompanionMessage kMessages[] = {
    {kLivePlantingDataId, Direction::kToCompanion, "veltrin.protobuf.LivePlantingData"},
    {kPlanterControlConfigId, Direction::kToCompanion, nullptr},
    {kDeleteSwathId, Direction::kToCompanion, nullptr},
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
    {kCffTreeRequestId, Direction::kFromCompanion, nullptr},
    {kCffTreeId, Direction::kBoth, "veltrin.protobuf.ClientFarmFieldConfig"},
    {kPlanterConfigId, Direction::kBoth, "veltrin.config.PlanterConfig"},
    {kPlanterConfigChangesId, Direction::kBoth, "veltrin.config.PlanterConfigChanges"},
    {kSyncStartId, Direction::kFromCompanion, nullptr},
    {kSyncFieldListId, Direction::kFromCompanion, "veltrin.accessorysync.protobuf.ASConfig"},
    {kSyncFieldFilesRequestId, Direction::kFromCompanion, "veltrin.accessorysync.protobuf.ASFieldRequest"},
    {kSyncUserNameId, Direction::kFromCompanion, "veltrin.accessorysync.protobuf.ASInfo"},
    {kPrescriptionDownloadId, Direction::kFromCompanion, "veltrin.filetransfer.protobuf.FileTransferPath"},
    {kHighPriorityDownloadId, Direction::kFromCompanion, "veltrin.filetransfer.protobuf.FileTransferPath"},
    {kSoftwareUpdateDownloadId, Direction::kFromCompanion, "veltrin.filetransfer.protobuf.FileTransferPath"},
    {kSupportFilesRequestId, Direction::kFromCompanion, "veltrin.filetransfer.protobuf.FileTransferPath"},
    {kSystemFilesRequestId, Direction::kFromCompanion, "veltrin.filetransfer.protobuf.FileTransferPath"},
    {kFileTransferStatRequestId, Direction::kFromCompanion, nullptr},
    {kRxUpdateId, Direction::kFromCompanion, "veltrin.filetransfer.protobuf.FileTransferPath"},
    {kShapeFileInstallId, Direction::kFromCompanion, "veltrin.filetransfer.protobuf.FileTransferPath"},
    {kPrescriptionBundleInstallId, Direction::kFromCompanion, "veltrin.filetransfer.protobuf.FileTransferPath"},
    {kSystemConfigImportId, Direction::kFromCompanion, "veltrin.filetransfer.protobuf.FileTransferPath"},
    {kPlantingConfigImportId, Direction::kFromCompanion, "veltrin.filetransfer.protobuf.FileTransferPath"},
    {kCropConfigImportId, Direction::kFromCompanion, "veltrin.filetransfer.protobuf.FileTransferPath"},
    {kSwathCoverageImportId, Direction::kFromCompanion, "veltrin.filetransfer.protobuf.FileTransferPath"},
    {kSwathCoverageExportRequestId, Direction::kFromCompanion, nullptr},
    {kSyncCompleteId, Direction::kFromCompanion, nullptr},
    {kFendrixActivateId, Direction::kFromCompanion, "veltrin.accessorysync.protobuf.ASFendrix"},
    {kFendrixDeactivateId, Direction::kFromCompanion, nullptr},
};

}  // namespace

// The span points straight into the constexpr array, so it stays valid for the whole run, owns
// nothing and takes its length from the table, which a new row extends without a change here. Rows
// are not sorted by id (0xE0000039 comes before 0xE0000007), so a caller has to scan them rather
// than search by halves, and a scan that stops at the first match misses the second row of a
// doubled id.
std::span<const CompanionMessage> companion_messages() { return kMessages; }

bool is_link_raised_id(uint32_t id) {
  // The five ids are compared one by one because they do not form a block that holds nothing else.
  // A range from 0x60000007 to 0x60000011 would also take in 0x6000000C, the id of
  // dAroDateTimeEvent, and one step further lies 0x60000012, the companion's own sync start, which
  // has to give false. An id newly raised by the link must be added here by hand.
  return id == kLinkConnectedId || id == kLinkConnectedAfterId || id == kLinkDisconnectedId || id == kSessionOpenId ||
         id == kSessionCloseId;
}

}  // namespace veltrin::companion
