// The writer's file services: copies, notices and deletions that other
// components ask for, generic file writes, field summary files, the
// compressor start, and the deletions that the companion application lists.
#include <glib.h>

#include <optional>
#include <utility>

#include "ClientFarmFieldConfig.pb.h"
#include "companion/companion_message_ids.h"
#include "companion/field_map_file_list_request_event.h"
#include "companion/monitored_folders.h"
#include "companion/protobuf_utils.h"
#include "config/field_data/field_map_folder.h"
#include "config/storage/staged_file.h"
#include "config_manager/data_file_configuration.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/field_map_file_generic_write_event.h"
#include "dataproc/events/field_summary_events.h"
#include "dataproc/field_summary/field_summary.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_subscription.h"
#include "fieldmap/field_map_compressor.h"
#include "fieldmap/field_map_file_events.h"
#include "fieldmap/field_map_file_names.h"
#include "fieldmap/field_map_header_info.h"
#include "i18n/language.h"
#include "mapping/recording/field_map_writer.h"
#include "options/options.h"
#include "platform/clock.h"

namespace veltrin::subscriber {
namespace {

namespace ft = filetransfer::protobuf;

constexpr uint32_t kWriterCompanionListTag = 160;

// The companion's list, handed from the companion link's thread to the
// writer's, where the deletions run.
class FieldMapFileTransferListEvent : public event::DefaultEventWrapper<FieldMapFileTransferListEvent> {
 public:
  explicit FieldMapFileTransferListEvent(ft::FileTransferList list) : list_(std::move(list)) {}
  const ft::FileTransferList& list() const { return list_; }

 private:
  ft::FileTransferList list_;
};

void log_writer_error(const std::string& error) {
  if (!error.empty()) debug_printf(DLOG_TS "FieldMapWriter: %s\n", get_current_time_us(), error.c_str());
}

}  // namespace

void FieldMapWriter::subscribeFileEvents() {
  event::EventBus& bus = event::EventBus::instance();
  const std::shared_ptr<FieldMapWriter> self = shared_from_this();
  bus.subscribe<event::FieldMapFileCopyEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapFileCreatedEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapFileDeleteEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapFileListRequestEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapFileGenericWriteEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapSummaryDataEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<FieldMapFileTransferListEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  event::EventInfo list_filter;
  list_filter.id = companion::kFileTransferListId;
  list_filter.tag1 = kWriterCompanionListTag;
  companion_subscription_->add(self, list_filter, [](const event::WrapperPtr& wrapper) {
    ft::FileTransferList list;
    if (!protobuf::utils::ProtobufUtils::parseFromBuffer(wrapper->buffer(), list)) return;
    event::EventBus::instance().publish(std::make_shared<FieldMapFileTransferListEvent>(std::move(list)));
  });
}

bool FieldMapWriter::handleFileEvent(const event::EventPtr& event) {
  if (auto* list = dynamic_cast<FieldMapFileTransferListEvent*>(event.get())) {
    onFileTransferList(list->list());
    return true;
  }
  const auto debug = [](const char* text) {
    if (opt::d_field_map) debug_printf(DLOG_TS "FieldMap %s\n", get_current_time_us(), text);
  };
  switch (event->getId()) {
    case event::FieldMapTransferCommandEvent::ID:
      debug("TransferCommandEvent");
      if (auto* command = dynamic_cast<event::FieldMapTransferCommandEvent*>(event.get())) {
        handleTransferCommand(*command);
      }
      return true;
    case event::FieldMapCompressorInitEvent::ID:
      debug("CompressorInit");
      handleCompressorInit();
      return true;
    case event::FieldMapFileCopyEvent::ID:
      debug("FileCopyEvent");
      if (auto* copy = dynamic_cast<event::FieldMapFileCopyEvent*>(event.get())) handleCopy(*copy);
      return true;
    case event::FieldMapFileCreatedEvent::ID:
      debug("FileCreatedEvent");
      if (auto* created = dynamic_cast<event::FieldMapFileCreatedEvent*>(event.get())) {
        monitor_.fileCreated(created->path());
      }
      return true;
    case event::FieldMapFileDeleteEvent::ID:
      debug("FileDeleteEvent");
      if (auto* deletion = dynamic_cast<event::FieldMapFileDeleteEvent*>(event.get())) handleDelete(*deletion);
      return true;
    case event::FieldMapFileListRequestEvent::ID:
      monitor_.sendFullListIfReady();
      exportTestStandLog();
      return true;
    case event::FieldMapFileGenericWriteEvent::ID:
      debug("FileGenericWriteEvent");
      if (auto* write = dynamic_cast<event::FieldMapFileGenericWriteEvent*>(event.get())) handleGenericWrite(*write);
      return true;
    case event::FieldMapSummaryDataEvent::ID:
      debug("SummaryDataEvent");
      if (auto* summary = dynamic_cast<event::FieldMapSummaryDataEvent*>(event.get())) handleSummary(*summary);
      return true;
    default:
      return false;
  }
}

void FieldMapWriter::handleCompressorInit() { monitor_.requestCompressor(); }

void FieldMapWriter::handleCopy(event::FieldMapFileCopyEvent& request) {
  std::string error;
  const bool copied = monitor_.copyFile(request.source(), request.destination(), &error, true);
  request.complete(copied ? nullptr : &error);
}

void FieldMapWriter::handleDelete(event::FieldMapFileDeleteEvent& request) {
  std::string error;
  for (const std::string& path : request.paths()) {
    if (monitor_.deleteFile(path)) continue;
    error = error.empty() ? "Failed to delete the file " + path : "Failed to delete multiple files.";
  }
  for (const std::string& path : request.quietPaths()) monitor_.deleteFile(path);
  monitor_.sendPendingChanges();
  request.complete(error.empty() ? nullptr : &error);
}

void FieldMapWriter::handleGenericWrite(event::FieldMapFileGenericWriteEvent& request) {
  const std::string error = writeFile(request.fileName(), request.content().str(), request.append());
  if (request.completion()) request.completion()(error.empty() ? nullptr : &error);
}

void FieldMapWriter::handleSummary(event::FieldMapSummaryDataEvent& request) {
  const std::string error =
      writeSummaryFile(request.number(), request.sidedress() != 0, request.header(), request.bytes());
  if (request.completion()) request.completion()(error.empty() ? nullptr : &error);
}

std::string FieldMapWriter::writeFile(const std::string& name, const std::string& content, bool append) {
  const std::size_t slash = name.rfind('/');
  if (slash != std::string::npos && slash != 0) {
    const std::string folder = name.substr(0, slash);
    if (g_mkdir_with_parents(folder.c_str(), 0777) != 0) return translate("Error creating ") + folder;
  }
  std::string error;
  if (append) {
    // Every byte of the content, zero bytes included.
    std::FILE* file = std::fopen(name.c_str(), "ab");
    if (file == nullptr) {
      error = "Error opening " + name;
    } else {
      const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
      if ((std::fclose(file) != 0 || !written) && error.empty()) error = "Error writing " + name;
    }
  } else {
    ThreadComm::StagedFile staged(name + ".temp", name);
    if (!staged.open(true)) {
      error = translate("Error opening ") + staged.temporary_path();
    } else {
      std::fwrite(content.data(), 1, content.size(), staged.file());
      // The temporary is renamed over the file only once every byte and the
      // close succeeded, so the file is never lost or left half written.
      if (!staged.finish()) {
        error = translate("Error writing ") + staged.temporary_path();
      } else if (!staged.commit()) {
        error = translate("Failed to rename ") + staged.temporary_path() + " to " + name;
      }
    }
  }
  monitor_.fileCreated(name);
  log_writer_error(error);
  return error;
}

std::string FieldMapWriter::writeSummaryFile(int32_t number, bool sidedress, const FieldMapHeaderInfo& header,
                                             const std::string& bytes) {
  const std::string field_uuid = header.field_config ? header.field_config->uuid() : std::string();
  const std::string path = FieldSummary::summary_path(field_uuid, number, sidedress, "wb");
  std::string error;
  if (path.empty()) {
    error = translate("Error saving field summary data");
    log_writer_error(error);
    return error;
  }
  ThreadComm::StagedFile staged(path + ".temp", path);
  if (!staged.open(true)) {
    error = translate("Error saving field summary data");
  } else {
    std::FILE* file = staged.file();
    write_field_map_title(file, FieldMapFileKind::kSummary);
    if (!ThreadComm::write_log_config_info(file, nullptr, nullptr, header)) {
      debug_printf(DLOG_TS "Error writing configuration data to summary file for %s\n", get_current_time_us(),
                   field_uuid.c_str());
    }
    std::fputs("[Data]\n", file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    if (!staged.finish()) {
      error = translate("Error saving field summary data");
    } else if (!staged.commit()) {
      error = translate("Failed to rename ") + staged.temporary_path() + " to " + path;
    }
    monitor_.fileCreated(path);
  }
  log_writer_error(error);
  return error;
}

void FieldMapWriter::onFileTransferList(const ft::FileTransferList& list) {
  if (opt::d_field_map) {
    debug_printf(DLOG_TS "FieldMap FileTransferListEventID from Cultora\n", get_current_time_us());
  }
  // Only files inside the watch folders, judged by whole path components
  // with every link resolved.
  const companion::MonitoredFolders folders({data_folder_, kMappingFolder});
  for (const ft::FileTransferFolder& folder : list.deleted()) {
    for (const ft::FileTransferFile& file : folder.file()) {
      const std::string path = folder.path() + "/" + file.name();
      const bool inside = folders.file_to_delete(folder.path(), file.name()).has_value();
      if (!inside || !monitor_.deleteFile(path)) {
        debug_printf(DLOG_TS "Error deleting %s as requested by Cultora\n", get_current_time_us(), path.c_str());
      }
    }
  }
  monitor_.sendPendingChanges();
}

}  // namespace veltrin::subscriber
