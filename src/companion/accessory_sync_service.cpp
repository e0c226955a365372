// The accessory sync service's handlers.
#include "companion/accessory_sync_service.h"

#include <thread>

#include "companion/accessory_sync_events.h"
#include "companion/accessory_sync_field_push_event.h"
#include "companion/companion_message_ids.h"
#include "companion/link/link_log_levels.h"
#include "companion/protobuf_utils.h"
#include "companion/session_events.h"
#include "event/event_bus.h"
#include "logging/log_macros.h"

namespace veltrin::accessorysync {
namespace {

using veltrin::mfi::kLinkTraceLevel;
using veltrin::mfi::kLinkWarningLevel;
using veltrin::protobuf::utils::ProtobufUtils;

}  // namespace

AccessorySyncService::AccessorySyncService(std::shared_ptr<AccessorySyncServiceDelegate> delegate, Pause pause)
    : Loggable(kLoggerName), delegate_(std::move(delegate)), pause_(std::move(pause)), logger_(kLoggerName) {}

AccessorySyncService::~AccessorySyncService() { veltrin::event::EventBus::instance().unsubscribeAll(this); }

void AccessorySyncService::sleep(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

void AccessorySyncService::start() {
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  const std::shared_ptr<AccessorySyncService> self = shared_from_this();
  bus.subscribe<event::AccessorySyncStartEvent>(self, &AccessorySyncService::processSyncStart, kDispatcherName);
  bus.subscribe<event::AccessorySyncFieldListEvent>(self, &AccessorySyncService::processSyncFieldList,
                                                    kDispatcherName);
  bus.subscribe<event::AccessorySyncFieldFilesRequestEvent>(self, &AccessorySyncService::processSyncFieldFilesRequest,
                                                            kDispatcherName);
  bus.subscribe<event::AccessorySyncUpdateUsernameEvent>(self, &AccessorySyncService::processSyncUpdateUsername,
                                                         kDispatcherName);
  bus.subscribe<event::AccessorySyncFieldPushEvent>(self, &AccessorySyncService::processSyncFieldPush,
                                                    kDispatcherName);
  bus.subscribe<mfi::event::SessionOpenEvent>(self, &AccessorySyncService::processSessionOpen, kDispatcherName);
}

void AccessorySyncService::processSessionOpen(mfi::event::SessionOpenEvent*) {
  pause_(kGreetingDelay);
  protobuf::ASInfo info = delegate_->getASInfo();
  info.set_as_version(kAsVersion);
  ProtobufUtils::sendMessage(veltrin::companion::kAsInfoId, info);
  delegate_->sessionOpened();
}

void AccessorySyncService::processSyncStart(event::AccessorySyncStartEvent*) {
  ProtobufUtils::sendMessage(veltrin::companion::kAsConfigTreeId, delegate_->getASConfig());
}

void AccessorySyncService::processSyncFieldList(event::AccessorySyncFieldListEvent* event) {
  if (!event->accepted()) {
    VLOG(logger_, kLinkWarningLevel, "Field list from the companion refused: it does not decode or names a path");
    return;
  }
  delegate_->setASConfig(event->message());
}

void AccessorySyncService::processSyncFieldFilesRequest(event::AccessorySyncFieldFilesRequestEvent* event) {
  if (!event->accepted()) {
    VLOG(logger_, kLinkWarningLevel, "Field files request refused: it does not decode or names a path");
    return;
  }
  const protobuf::ASFieldRequest request = event->message();
  ProtobufUtils::sendMessage(veltrin::companion::kAsFieldFilesAnswerId, delegate_->getASFieldFileForField(request));
}

void AccessorySyncService::processSyncUpdateUsername(event::AccessorySyncUpdateUsernameEvent* event) {
  if (!event->accepted()) {
    VLOG(logger_, kLinkWarningLevel, "User name from the companion refused: it does not decode or names a path");
    return;
  }
  delegate_->setASInfo(event->message());
}

void AccessorySyncService::processSyncFieldPush(event::AccessorySyncFieldPushEvent* event) {
  const protobuf::ASConfig pushed = event->pushed();
  if (logger_.isEnabledFor(kLinkTraceLevel)) {
    const veltrin::protobuf::ClientFarmFieldConfig& tree = pushed.cff_config();
    const int fields = tree.client_size() > 0 && tree.client(0).farm_size() > 0 ? tree.client(0).farm(0).field_size()
                                                                                  : 0;
    VLOG(logger_, kLinkTraceLevel, "processSyncFieldPush, fields_count:" << fields);
  }
  ProtobufUtils::sendMessage(veltrin::companion::kAsFieldPushId, pushed);
}

}  // namespace veltrin::accessorysync
