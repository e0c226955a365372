// Requests to the field-map writer, which owns the field-map folders: copy
// a file, delete one (both wait for its answer), note a new one, or run a
// transfer job.
#pragma once

#include <memory>
#include <string>

namespace veltrin::event {
class FieldMapTransferCommandEvent;
}

// 1 when the writer copied source to destination. On failure 0, with the
// writer's text in *error when given. Fails at once, without a text, when
// the bus no longer delivers or on the writer's own thread. A request made
// while the writer is expected but does not listen yet (data processing is
// still starting) waits for it, up to 30 seconds; after that it fails with
// the text "The field-map writer did not answer.".
int request_field_map_file_copy(std::string* error, const std::string& source, const std::string& destination);

// 1 when the writer deleted the file; otherwise as the copy request. A
// writer that has not listened and answered within two seconds fails it,
// with the text "The field-map writer did not answer.".
int request_field_map_file_delete(const std::string& path, std::string* error);

// Tells the writer that path was created; never waits.
void notify_field_map_file_created(const std::string& path);

// Publishes a transfer command to the writer. A command published before the
// writer listens (it subscribes when data processing has started, which may
// come after the screens are shown) is kept, and published in order when it
// starts listening.
void publish_field_map_transfer_command(std::shared_ptr<veltrin::event::FieldMapTransferCommandEvent> command);
// The writer subscribed to the transfer commands (true: the kept ones go
// out now) or unsubscribed (false: later ones are kept again).
void set_field_map_transfer_commands_heard(bool heard);
// The program has started the thread that makes the writer listen (true)
// or is stopping it (false: a request waiting for the writer goes on).
void set_field_map_writer_expected(bool expected);
