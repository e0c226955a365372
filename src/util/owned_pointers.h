// Lists of the objects that containers of unique_ptr own, for interfaces
// that hand out pointers while the container keeps ownership.
#pragma once

#include <map>
#include <memory>
#include <vector>

template <class T>
std::vector<T*> owned_pointers(const std::vector<std::unique_ptr<T>>& owners) {
  std::vector<T*> pointers;
  pointers.reserve(owners.size());
  for (const auto& owner : owners) pointers.push_back(owner.get());
  return pointers;
}

// The values in key order.
template <class K, class T, class Less>
std::vector<T*> owned_pointers(const std::map<K, std::unique_ptr<T>, Less>& owners) {
  std::vector<T*> pointers;
  pointers.reserve(owners.size());
  for (const auto& entry : owners) pointers.push_back(entry.second.get());
  return pointers;
}

// The same map with the owned pointers as values.
template <class K, class T, class Less>
std::map<K, T*, Less> owned_pointer_map(const std::map<K, std::unique_ptr<T>, Less>& owners) {
  std::map<K, T*, Less> pointers;
  for (const auto& entry : owners) pointers.emplace(entry.first, entry.second.get());
  return pointers;
}
