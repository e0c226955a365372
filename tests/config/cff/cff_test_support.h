// Helpers of the client/farm/field tests: building trees in a private
// store, and links that record what the store announces.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/store/cff_links.h"
#include "config/cff/store/cff_store.h"

namespace cff_test {

namespace pb = veltrin::protobuf;

// Appends a field (and its client and farm when missing) without any of
// the store's rules; returns it.
inline pb::FieldConfig* put(CffStore& s, const std::string& client, const std::string& farm, const std::string& name,
                            const std::string& uuid = "", const std::string& number = "", int64_t time = 0) {
  // The lookup compares names exactly and ignores deleted flags, so repeated calls with the same
  // client and farm share one entry.
  pb::ClientConfig* c = nullptr;
  for (auto& each : *s.config.mutable_client()) {
    if (each.name() == client) c = &each;
  }
  if (!c) {
    // New clients go to the end, so indexes follow the order of first mention: a put() for A and
    // then one for B makes them clients 0 and 1. Tests count on this when they write positions by
    // hand.
    c = s.config.add_client();
    c->set_name(client);
  }
  pb::FarmConfig* f = nullptr;
  for (auto& each : *c->mutable_farm()) {
    if (each.name() == farm) f = &each;
  }
  if (!f) {
    f = c->add_farm();
    f->set_name(farm);
  }
  // Appends without looking for a namesake or an equal uuid, so tests can build duplicates on
  // purpose.
  pb::FieldConfig* field = f->add_field();
  field->set_name(name);
  // An empty argument leaves the value unset instead of storing an empty string.
  if (!uuid.empty()) field->set_uuid(uuid);
  if (!number.empty()) field->set_number(number);
  field->set_last_modified_time(time);
  return field;
}

// Builds the message a sender would hand to the merge and add functions. Without a uuid, the names
// alone identify the field.
inline pb::ClientFarmFieldSingleConfig single(const std::string& client, const std::string& farm,
                                              const std::string& name, const std::string& uuid = "",
                                              int64_t time = 0) {
  pb::ClientFarmFieldSingleConfig s;
  s.mutable_client()->set_name(client);
  s.mutable_farm()->set_name(farm);
  s.mutable_field()->set_name(name);
  if (!uuid.empty()) s.mutable_field()->set_uuid(uuid);
  s.mutable_field()->set_last_modified_time(time);
  return s;
}

// Names of all fields in store order as "client/farm/field".
inline std::vector<std::string> paths(const CffStore& s) {
  // Deleted fields are listed like live ones, and a client or farm without fields leaves no trace,
  // so the size is a count of stored fields.
  std::vector<std::string> out;
  for (const auto& c : s.config.client()) {
    for (const auto& f : c.farm()) {
      for (const auto& field : f.field()) out.push_back(c.name() + "/" + f.name() + "/" + field.name());
    }
  }
  return out;
}

// Records every call; each one also checks that the store's lock is free.
class RecordingLinks : public CffLinks {
 public:
  void current_changed(const pb::ClientFarmFieldSingleConfig& current) override {
    note("current");
    currents.push_back(current);
  }
  void selected_field_changed() override { note("selected"); }
  void mapping_field_selected(const pb::ClientFarmFieldSingleConfig& selected) override {
    note("mapping");
    mapped.push_back(selected);
  }
  void comm_field_change(const pb::ClientFarmFieldSingleConfig& selected) override {
    note("comm");
    comm.push_back(selected);
  }
  void planter_control_field(const pb::ClientFarmFieldSingleConfig& selected) override {
    note("planter");
    planter.push_back(selected);
  }
  void send_to_companion(uint32_t id, const pb::ClientFarmFieldConfig& message) override {
    note("companion");
    sent_ids.push_back(id);
    sent.push_back(message);
  }
  // Answers from a member that the test sets and, like defer_publish, adds nothing to calls.
  bool demo_mode() override { return demo; }
  void apply_rate_settings(const FieldRateSettings& settings) override {
    note("rates");
    rates.push_back(settings);
  }
  int save() override {
    note("save");
    return save_result;
  }
  bool defer_publish() override { return defer; }

  // Holds the order of calls across the different links; the vectors below keep the messages, each
  // in the order of its own kind.
  std::vector<std::string> calls;
  std::vector<pb::ClientFarmFieldSingleConfig> currents, mapped, comm, planter;
  // Grows in step with sent: the message at sent[i] went to the id at sent_ids[i].
  std::vector<uint32_t> sent_ids;
  std::vector<pb::ClientFarmFieldConfig> sent;
  std::vector<FieldRateSettings> rates;
  bool demo = false;
  bool defer = false;
  int save_result = 1;
  // Calls made while the store's lock was held.
  int calls_under_lock = 0;

 private:
  // Probes the lock of the store that cff_store() returns, so a store built inside a test is not
  // watched.
  void note(const char* what) {
    calls.emplace_back(what);
    std::unique_lock<std::mutex> probe(cff_store().lock, std::try_to_lock);
    if (!probe.owns_lock()) ++calls_under_lock;
  }
};

}  // namespace cff_test
