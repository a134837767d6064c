#pragma once
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/registry.h"

namespace tovanel::testing {

// Registry keys and string values set by the test; every read is recorded. Changes go to the
// same keys, so a test reads back what the code under test wrote.
class FakeRegistry final : public EditableRegistry {
 public:
  // The key exists (with no values yet).
  void AddKey(Root root, std::string key) { keys_.insert({root, std::move(key)}); }
  void SetString(Root root, std::string key, std::string name, std::string value) {
    AddKey(root, key);
    values_[{root, key, std::move(name)}] = std::move(value);
  }
  bool HasKey(Root root, const std::string& key) const { return keys_.count({root, key}) != 0; }
  // The value's text; nullopt when the key or value is absent.
  std::optional<std::string> Value(Root root, const std::string& key,
                                   const std::string& name) const {
    auto it = values_.find({root, key, name});
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  // The names of the key's values in the order they were last written.
  std::vector<std::string> WrittenNames(Root root, const std::string& key) const {
    std::vector<std::string> names;
    for (const auto& [where, name] : writes)
      if (where == std::pair{root, key}) names.push_back(name);
    return names;
  }

  // Every change under `root` is refused for want of rights (a user who is not an
  // administrator, under HKEY_LOCAL_MACHINE); reading still works.
  void DenyChanges(Root root) { denied_.insert(root); }
  // Writes of values fail for another reason once the key is open.
  void FailValueWrites() { fail_values_ = true; }

  StringRead ReadString(Root root, std::string_view key, std::string_view name) override {
    reads.push_back({root, std::string(key)});
    if (!keys_.count({root, std::string(key)})) return {};
    auto it = values_.find({root, std::string(key), std::string(name)});
    if (it == values_.end()) return {true, std::nullopt};
    return {true, it->second};
  }

  bool KeyExists(Root root, std::string_view key) override {
    reads.push_back({root, std::string(key)});
    return keys_.count({root, std::string(key)}) != 0;
  }

  Change WriteStrings(Root root, std::string_view key,
                      std::span<const NamedString> values) override {
    if (denied_.count(root)) return Change::kAccessDenied;
    // The key and its parents come into being.
    std::string path(key);
    for (size_t cut = path.find('\\'); cut != path.npos; cut = path.find('\\', cut + 1))
      keys_.insert({root, path.substr(0, cut)});
    keys_.insert({root, path});
    for (const NamedString& value : values) {
      if (fail_values_) return Change::kFailed;
      values_[{root, path, std::string(value.name)}] = std::string(value.value);
      writes.push_back({{root, path}, std::string(value.name)});
    }
    return Change::kDone;
  }

  Change DeleteTree(Root root, std::string_view key) override {
    const std::string path(key);
    if (!keys_.count({root, path})) return Change::kMissing;
    if (denied_.count(root)) return Change::kAccessDenied;
    auto inside = [&](Root r, const std::string& k) {
      return r == root && (k == path || k.starts_with(path + "\\"));
    };
    std::erase_if(keys_, [&](const auto& entry) { return inside(entry.first, entry.second); });
    std::erase_if(values_, [&](const auto& entry) {
      return inside(std::get<0>(entry.first), std::get<1>(entry.first));
    });
    deletions.push_back({root, path});
    return Change::kDone;
  }

  std::vector<std::pair<Root, std::string>> reads;      // root and key of every read, in order
  std::vector<std::pair<Root, std::string>> deletions;  // every key deleted, in order
  // Every value written: its key and name, in order.
  std::vector<std::pair<std::pair<Root, std::string>, std::string>> writes;

 private:
  std::set<std::pair<Root, std::string>> keys_;
  std::map<std::tuple<Root, std::string, std::string>, std::string> values_;
  std::set<Root> denied_;
  bool fail_values_ = false;
};

}  // namespace tovanel::testing
