// Locked operations of the store for the configuration files and the
// companion application: whole-tree loads, the finish after a load, the
// binary file with its change message, and the text sections.
#include <cstdio>
#include <optional>
#include <utility>

#include "config/cff/demo/cff_demo_fields.h"
#include "config/cff/operations/cff_edit.h"
#include "config/cff/store/cff_field_index.h"
#include "config/cff/store/cff_links.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/operations/cff_merge.h"
#include "config/cff/store/cff_order.h"
#include "config/cff/store/cff_publish.h"
#include "config/cff/operations/cff_selection.h"
#include "config/cff/store/cff_store_lock.h"
#include "config/cff/text/cff_text_sections.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/cff/store/uuid_text.h"
#include "config/storage/staged_file.h"
#include "debuglog/debug_log.h"
#include "i18n/catalogue.h"
#include "options/options.h"
#include "platform/clock.h"

namespace FieldConfig {
namespace {

// The fields of M with everything the store may not take from outside
// removed: a uuid that is not uuid-shaped is dropped (the field is matched
// by name and keeps or gets a proper uuid).
void sanitise_uuid(pb::FieldConfig* field) {
  // A missing uuid and a well-formed one both pass unchanged.
  if (!field->has_uuid() || is_uuid_text(field->uuid())) return;
  if (opt::d_field_config) {
    debug_printf(DLOG_TS "FieldConfig: Ignored malformed UUID of field %s\n", get_current_time_us(),
                 field->name().c_str());
  }
  field->clear_uuid();
}

// A stream that appends what is written to text.
std::FILE* open_string_stream(std::string* text) {
  cookie_io_functions_t io{};
  io.write = [](void* cookie, const char* data, std::size_t size) -> ssize_t {
    static_cast<std::string*>(cookie)->append(data, size);
    // Reports every byte as taken; a smaller count would be treated as a write error.
    return static_cast<ssize_t>(size);
  };
  return fopencookie(text, "w", io);
}

void write_all_sections(std::FILE* file, const pb::ClientFarmFieldConfig& config) {
  write_field_sections(file, config);
  write_farm_section(file, config);
  write_client_section(file, config);
}

void log_skipped(const char* what, const std::string& name) {
  if (opt::d_field_config) {
    debug_printf(DLOG_TS "FieldConfig: Store full, %s %s not loaded\n", get_current_time_us(), what, name.c_str());
  }
}

// Counts deleted fields too, as they are part of the message.
int fields_of(const pb::ClientConfig& client) {
  int fields = 0;
  for (const pb::FarmConfig& farm : client.farm()) fields += farm.field_size();
  return fields;
}

// The clients and farms of M, then each field merged. Returns the
// selection and current-field flags of the merges and the number of fields
// (those of skipped clients and farms included) the store had no room for.
int merge_tree(CffStore& s, const pb::ClientFarmFieldConfig& message, bool* selection_changed, bool* current_updated) {
  // Counted beforehand, because building an index is done only for loads above kIndexedLoadFields.
  int incoming = 0;
  for (const pb::ClientConfig& client : message.client()) incoming += fields_of(client);
  CffFieldIndex fields;
  std::optional<IndexScope> indexed;
  // The scope is declared after the index it uses, so it is destroyed first and takes the pointer
  // out of the store while the index still exists. The null last_hold makes it build afresh.
  if (incoming > kIndexedLoadFields) indexed.emplace(s, &fields, nullptr);
  const int64_t now = now_seconds();
  int without_room = 0;
  for (const pb::ClientConfig& client : message.client()) {
    // A client already in the store only takes over the deleted flag here; its farms and fields
    // are handled below.
    if (find_client(s, client.name(), nullptr, true, kNameExact, -1)) {
      set_client_deleted(s, client.name(), client.deleted());
    } else if (client_count(s) < kMaxCffClients) {
      add_client(s, client.name(), client.deleted(), false, kNameExact);
    } else {
      log_skipped("client", client.name());
      // The continue skips this client's farms, so their fields must be counted now.
      without_room += fields_of(client);
      continue;
    }
    for (const pb::FarmConfig& farm : client.farm()) {
      if (find_farm(s, client.name(), farm.name(), nullptr, nullptr, true, kNameExact, -1)) {
        set_farm_deleted(s, client.name(), farm.name(), farm.deleted());
      } else if (farm_count(s) < kMaxCffFarms) {
        add_farm(s, client.name(), farm.name(), farm.deleted(), false, kNameExact);
      } else {
        log_skipped("farm", farm.name());
        // Likewise for a farm: its fields are never reached below.
        without_room += farm.field_size();
        continue;
      }
      for (const pb::FieldConfig& field : farm.field()) {
        // With neither name nor number there is nothing to call the field by. It is passed over
        // and not counted as lacking room.
        if (field.name().empty() && field.number().empty()) continue;
        pb::ClientFarmFieldSingleConfig single;
        // Only the names of client and farm go along, not their other fields, so each field is
        // merged by itself.
        single.mutable_client()->set_name(client.name());
        single.mutable_farm()->set_name(farm.name());
        pb::FieldConfig* copy = single.mutable_field();
        *copy = field;
        // A field that has only a number takes it as its name. This has to come before
        // update_unique_name and the look-up, which work on the finished copy.
        if (copy->name().empty()) copy->set_name(copy->number());
        sanitise_uuid(copy);
        update_unique_name(copy);
        // Room matters only for new fields; one the store already has is merged even when the
        // store is full.
        if (!find_field(s, single, false, false, nullptr, nullptr, true, kNameExact) && !room_for_field(s, single)) {
          log_skipped("field", copy->name());
          ++without_room;
          continue;
        }
        if (opt::d_field_config) {
          debug_printf(DLOG_TS "FieldConfig: Loaded field %s, UUID=%s\n", get_current_time_us(), copy->name().c_str(),
                       copy->uuid().c_str());
        }
        merge_field(s, &single, now, false, false, false, nullptr, current_updated, kNameExact, true,
                    selection_changed);
      }
    }
  }
  return without_room;
}

}  // namespace

// Merges a message into the store under the lock, gathers what the other parts need to know, and
// calls the links only after releasing it. The result is that of the save when finish is set,
// otherwise 1.
int load_cff(const pb::ClientFarmFieldConfig& message, bool* store_cleared, bool finish, bool from_companion,
             int* fields_without_room) {
  if (opt::d_field_config) {
    debug_printf(DLOG_TS "Loading CFF:\n%s\n", get_current_time_us(), message.DebugString().c_str());
  }
  CffStore& s = cff_store();
  StoreLock lock(s);
  // The flag is shared by the calls of one load, so the store is emptied once, before the first
  // merge. A null pointer means the load adds to what is there.
  if (store_cleared && !*store_cleared) {
    *store_cleared = true;
    if (opt::d_field_config) {
      debug_printf(DLOG_TS "FieldConfig: Clearing field config array\n", get_current_time_us());
    }
    clear(s);
    notify_current(s);
  }
  bool selection_changed = false;
  bool current_updated = false;
  const int without_room = merge_tree(s, message, &selection_changed, &current_updated);
  // Added to the caller's count and not assigned, so that several calls can sum up; the caller
  // must start it at a set value.
  if (fields_without_room) *fields_without_room += without_room;

  // Copied out under the lock, because the field pointer may not be used once the lock is
  // released.
  FieldRateSettings rates;
  if (selection_changed) {
    mark_views_dirty(s);
    if (finish) request_publish(s);
    if (const pb::FieldConfig* field = selected_field(s)) {
      rates.uuid = field->uuid();
      rates.has_seeding_prescription = !field->prescription_name().empty();
      // -1 stands for a setting the field does not hold, which keeps it apart from a stored 0.
      rates.seeding_mode = field->planter().has_seeding_vr_mode() ? field->planter().seeding_vr_mode() : -1;
      rates.manual_population =
          field->planter().has_seeding_vr_manual_population() ? field->planter().seeding_vr_manual_population() : -1;
      rates.has_kdose_prescription = !field->kdose_prescription_name().empty();
      rates.has_insecticide_prescription = !field->insecticide_prescription_name().empty();
    }
  }
  rates.clear_down_force_only_logging = from_companion;
  if (current_updated) notify_current(s);
  if (finish) {
    // The default field is added before the sort so that it is put in its place with the others.
    ensure_default_field(s, 0, true);
    sort(s, nullptr);
  }
  mark_views_dirty(s);
  // Everything below works on local copies only and must not touch the store.
  lock.release();

  CffLinks& links = cff_links();
  if (selection_changed) links.apply_rate_settings(rates);
  // Without finish nothing is saved; a later call or step has to do it.
  return finish ? links.save() : 1;
}

// Completes a load in one hold of the lock: demo fields first, then check strips, then the
// selection, so the later steps also cover fields added by the earlier ones.
void finish_load(int major, int minor, int patch) {
  CffStore& s = cff_store();
  {
    StoreLock lock(s);
    add_demo_fields_for_version(s, major, minor, patch);
    for (pb::ClientConfig& client : *s.config.mutable_client()) {
      for (pb::FarmConfig& farm : *client.mutable_farm()) {
        for (pb::FieldConfig& field : *farm.mutable_field()) {
          bool cancelled = false;
          for (int i = 0; i < field.check_strip_status_size(); ++i) {
            const int status = field.check_strip_status(i);
            // Strips being prepared or in progress become cancelled; any other status stays as
            // loaded.
            if (status != pb::FieldConfig::CHECK_STRIP_PREPARING &&
                status != pb::FieldConfig::CHECK_STRIP_IN_PROGRESS) {
              continue;
            }
            field.set_check_strip_status(i, pb::FieldConfig::CHECK_STRIP_CANCELLED);
            cancelled = true;
          }
          // Recorded once per field, however many of its strips were cancelled, and not at all
          // when none was.
          if (cancelled) record_field(s, field);
        }
      }
    }
    bool changed = false;
    // The translated words name a client, farm and field only if they have to be created. It runs
    // before the sort, so that new entries are sorted as well.
    ensure_selected_field(s, 0, now_seconds(), &changed, translate_chars("Default Client"),
                          translate_chars("Default Farm"), translate_chars("Field"));
    sort(s, nullptr);
    // The load leaves the selected field current; the screens hear of it.
    if (index_is_valid(s, s.selected)) {
      s.current = s.selected;
      notify_current(s);
    }
    mark_views_dirty(s);
  }
  // Called after the block above has ended and its StoreLock is gone.
  send_selected_to_planter_control();
}

// Writes the binary tree and queues the changes for the companion. If write_text_sections ran in
// hold 12 and this is hold 13, the tree it serialised is still current and is written as it is; in
// hold 14 the tree is serialised again. A negative fd writes nothing and gives false.
bool save_cff(int fd) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  // The text sections of this save serialised the tree, unless another holder took the lock since.
  const bool serialised = s.written.valid && s.written.hold + 1 == s.holds;
  // The whole tree in one write rather than one per 8 KiB.
  const bool written = fd >= 0 && (serialised ? ThreadComm::write_bytes(fd, s.written.tree)
                                              : ThreadComm::write_serialised(fd, s.config));
  pb::ClientFarmFieldConfig changes;
  // Collected whether or not the write succeeded, so the result tells only about the file.
  collect_changes(s, &changes);
  if (changes.client_size() > 0) {
    if (opt::d_config_changes) {
      debug_printf(DLOG_TS "Config change: %s\n%s\n", get_current_time_us(), changes.DebugString().c_str(), "");
    }
    // The message is moved into the outbox entry, which owns it until it is sent; the sending
    // itself does not happen here.
    s.outbox.push_back(
        [changes = std::move(changes)](CffLinks& links) { links.send_to_companion(kCompanionCffMessageId, changes); });
  }
  return written;
}

void send_full_cff() {
  if (opt::d_field_config) debug_printf(DLOG_TS "Sending full CFF protobuf to Cultora\n", get_current_time_us());
  CffStore& s = cff_store();
  StoreLock lock(s);
  // A copy is needed because the queued function may run after the tree has changed again.
  pb::ClientFarmFieldConfig whole = s.config;
  s.outbox.push_back(
      [whole = std::move(whole)](CffLinks& links) { links.send_to_companion(kCompanionCffMessageId, whole); });
}

// Writes the text sections, reusing the text of the last save when the tree serialises to the same
// bytes. The comparison costs one serialisation but spares formatting every section again.
void write_text_sections(std::FILE* file) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  CffStore::TextSections& written = s.written;
  const bool serialised = s.config.SerializeToString(&written.next_tree);
  if (!serialised || !written.valid || written.next_tree != written.tree) {
    // Marked invalid before the old text is dropped, so that a failure on the way cannot leave a
    // partial text marked as usable.
    written.valid = false;
    written.text.clear();
    if (std::FILE* text = serialised ? open_string_stream(&written.text) : nullptr) {
      write_all_sections(text, s.config);
      // Read before fclose, after which the stream may not be used. fclose flushes the rest, so
      // its result counts too.
      const bool complete = std::ferror(text) == 0;
      if (std::fclose(text) == 0 && complete) {
        // Swapping avoids a copy of the tree and leaves the old buffer for the next serialisation.
        written.tree.swap(written.next_tree);
        written.valid = true;
      }
    }
  }
  if (written.valid) {
    // Lets save_cff tell whether it holds the lock directly after this call. It is set on reuse as
    // well, since written.tree then equals the current tree.
    written.hold = s.holds;
    std::fwrite(written.text.data(), 1, written.text.size(), file);
  } else {
    // Fallback when the tree could not be serialised or the text not built: the sections go
    // straight to the file.
    write_all_sections(file, s.config);
  }
}

void read_text_fields(const std::string& line, TextLoad* load) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  // The index lives in load and carries over from line to line, so consecutive lines do not each
  // rebuild it.
  IndexScope indexed(s, &load->index, &load->index_hold);
  // Remembered because read_field_line may clear the store and set the flag; the notice below is
  // then given for that line only.
  const bool was_cleared = load->store_cleared;
  if (read_field_line(s, line, &load->store_cleared, &load->fields)) mark_views_dirty(s);
  if (!was_cleared && load->store_cleared) notify_current(s);
}

void read_text_seed_hybrids(const std::string& line, TextLoad* load) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  IndexScope indexed(s, &load->index, &load->index_hold);
  // Marks the farm view alone, unlike the other readers, which mark both views.
  if (read_seed_hybrid_line(s, line, &load->seed_hybrids)) s.farm_view_dirty = 1;
}

// Sets no index. A hold taken here between two field lines makes the next IndexScope rebuild, so
// changes made to the tree are picked up.
void cff_read_farm_line(const std::string& line, TextLoad* load) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  read_farm_line(s, line, &load->farms);
  mark_views_dirty(s);
}

void cff_read_client_line(const std::string& line, TextLoad* load) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  read_client_line(s, line, &load->clients);
  // Marked whatever the line held, as with farm lines; field and hybrid lines mark only when their
  // reader returns true.
  mark_views_dirty(s);
}

}  // namespace FieldConfig
