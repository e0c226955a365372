// Test helper: one live field in the process-wide client/farm/field store
// for a scope (data files carry a configuration block only while the store
// has one); the store is emptied before and after.
#pragma once

#include <mutex>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/store/cff_store.h"

class ScopedLiveField {
 public:
  ScopedLiveField() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
    auto* client = cff_store().config.add_client();
    client->set_name("Client");
    auto* farm = client->add_farm();
    farm->set_name("Farm");
    auto* live = farm->add_field();
    live->set_name("Field");
    live->set_uuid("0123-abcd");
  }
  ~ScopedLiveField() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }
  ScopedLiveField(const ScopedLiveField&) = delete;
  ScopedLiveField& operator=(const ScopedLiveField&) = delete;
};
