// The message ids of the companion link: each frame's 32-bit id says which
// message its payload holds, the payload being exactly that message's
// encoding (or raw bytes, or nothing, where the table says so). Two ids
// serve two messages, one in each direction or, for 0xE0001001, told apart
// by the payload (command_frames.h).
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::companion {

inline constexpr uint32_t kLivePlantingDataId = 0xE0000039;
// The encoded field-map data record of the field-map collector.
inline constexpr uint32_t kFieldMapDataId = 0xE0000037;
// Raw: the 752-byte planter-control configuration record.
inline constexpr uint32_t kPlanterControlConfigId = 0xE0000007;
// Empty: a field's swath coverage was deleted.
inline constexpr uint32_t kDeleteSwathId = 0xE0000009;

inline constexpr uint32_t kSystemCommandId = 0xE0001000;
inline constexpr uint32_t kVariableRateCommandId = 0xE0001001;
inline constexpr uint32_t kSwathCommandId = 0xE0001002;
inline constexpr uint32_t kDownForceCommandId = 0xE0001003;
inline constexpr uint32_t kHttpRequestId = 0xE0001000;
inline constexpr uint32_t kHttpResponseId = 0xE0001001;

inline constexpr uint32_t kAsInfoId = 0xFEA57001;
inline constexpr uint32_t kAsConfigTreeId = 0xFEA57003;
inline constexpr uint32_t kAsFieldFilesAnswerId = 0xFEA57006;
inline constexpr uint32_t kAsFieldAnnounceId = 0xFEA57007;
inline constexpr uint32_t kAsFieldAnnounceFilesId = 0xFEA57008;
inline constexpr uint32_t kAsDeviceId = 0xFEA57009;
inline constexpr uint32_t kAsActiveFieldCropId = 0xFEA5700C;
inline constexpr uint32_t kAsSwathExportAnswerId = 0xFEA5700E;
inline constexpr uint32_t kAsFieldPushId = 0xFEA57011;

inline constexpr uint32_t kFileTransferOpenRequestId = 0xDECAF001;
inline constexpr uint32_t kFileTransferOpenResponseId = 0xDECAF002;
inline constexpr uint32_t kFileTransferContentRequestId = 0xDECAF003;
inline constexpr uint32_t kFileTransferContentResponseId = 0xDECAF004;
inline constexpr uint32_t kFileTransferCloseRequestId = 0xDECAF005;
inline constexpr uint32_t kFileTransferCloseResponseId = 0xDECAF006;
inline constexpr uint32_t kFileTransferListId = 0xE0001100;

// The gateway's configuration messages; 0xF1E1D500 asks for the whole
// client/farm/field tree, its payload unread.
inline constexpr uint32_t kCffTreeRequestId = 0xF1E1D500;
inline constexpr uint32_t kCffTreeId = 0xE0010000;
inline constexpr uint32_t kPlanterConfigId = 0xE0010001;
inline constexpr uint32_t kPlanterConfigChangesId = 0xE0010002;

// The link's own ids: its connection events, the packet type of an event
// addressed to destination 0xC0, and the id written to every client.
inline constexpr uint32_t kLinkConnectedId = 0x60000007;
inline constexpr uint32_t kLinkConnectedAfterId = 0x60000008;
inline constexpr uint32_t kLinkDisconnectedId = 0x60000009;
// Raised by the link for the bus: a session opened (after 0x60000008) or
// closed (after 0x60000009). A companion may send neither.
inline constexpr uint32_t kSessionOpenId = 0x60000010;
inline constexpr uint32_t kSessionCloseId = 0x60000011;
// The accessory sync requests of a companion: a sync start (empty), its
// field list (ASConfig), a field's files (ASFieldRequest) and its user name
// (ASInfo).
inline constexpr uint32_t kSyncStartId = 0x60000012;
inline constexpr uint32_t kSyncFieldListId = 0x60000013;
inline constexpr uint32_t kSyncFieldFilesRequestId = 0x60000014;
inline constexpr uint32_t kSyncUserNameId = 0x60000015;
// The file transfer requests of a companion: downloads of a prescription,
// a high-priority file and a software update (each a FileTransferPath of
// the companion's file), the support and system packages (a FileTransferPath
// to offer them under) and the transfer statistics (empty).
inline constexpr uint32_t kPrescriptionDownloadId = 0x60000016;
inline constexpr uint32_t kHighPriorityDownloadId = 0x60000017;
inline constexpr uint32_t kSoftwareUpdateDownloadId = 0x60000018;
inline constexpr uint32_t kSupportFilesRequestId = 0x60000019;
inline constexpr uint32_t kSystemFilesRequestId = 0x6000001A;
inline constexpr uint32_t kFileTransferStatRequestId = 0x6000001B;
// The companion's deliveries to import: a prescription update, a shapefile
// zip, a tar.gz prescription bundle, the system, planting and crop
// configuration zips and a swath coverage archive (each a FileTransferPath
// naming a file the display received into its download folder); the swath
// coverage export request and the sync's end (empty); a Fendrix
// prescription to activate (ASFendrix) and the deactivation (empty).
inline constexpr uint32_t kRxUpdateId = 0x6000001C;
inline constexpr uint32_t kShapeFileInstallId = 0x6000001D;
inline constexpr uint32_t kPrescriptionBundleInstallId = 0x6000001E;
inline constexpr uint32_t kSystemConfigImportId = 0x6000001F;
inline constexpr uint32_t kPlantingConfigImportId = 0x60000020;
inline constexpr uint32_t kCropConfigImportId = 0x60000021;
inline constexpr uint32_t kSwathCoverageImportId = 0x60000022;
inline constexpr uint32_t kSwathCoverageExportRequestId = 0x60000023;
inline constexpr uint32_t kSyncCompleteId = 0x60000024;
inline constexpr uint32_t kFendrixActivateId = 0x60000025;
inline constexpr uint32_t kFendrixDeactivateId = 0x60000026;
inline constexpr uint32_t kLinkWrappedEventType = 0x000AA100;
inline constexpr uint32_t kLinkBroadcastId = 0x7AC00000;
// The routing tags of the link's events: packets from a companion carry
// source 0xA0; events for the companion name destination 0xA0 or 0xC0.
inline constexpr uint32_t kCompanionSource = 0xA0;
inline constexpr uint32_t kCompanionDestination = 0xA0;
inline constexpr uint32_t kWrappedDestination = 0xC0;

enum class Direction { kToCompanion, kFromCompanion, kBoth };

struct CompanionMessage {
  uint32_t id;
  Direction direction;
  const char* type;  // full name of the payload's message; null for raw bytes or none
};

// Every message the link carries with a fixed id.
std::span<const CompanionMessage> companion_messages();

// The ids the link raises itself for its connections and sessions; a frame
// from a companion under one of them is not taken.
bool is_link_raised_id(uint32_t id);

}  // namespace veltrin::companion
