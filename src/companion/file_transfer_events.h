// Events of the companion's file transfer. The statistics answer carries no
// payload yet; the success of a system-files archive has none and no fixed
// id (its type number with the upper 16 bits set).
#pragma once

#include "event/event_object.h"

namespace veltrin::filetransfer::event {

class FileTransferStatResponseEvent : public veltrin::event::EventWrapper<0xDECAF00B> {};

class FileTransferSystemFilesSuccessfulEvent
    : public veltrin::event::DefaultEventWrapper<FileTransferSystemFilesSuccessfulEvent> {};

}  // namespace veltrin::filetransfer::event
