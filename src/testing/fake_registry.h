#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/registry.h"

namespace tovanel::testing {

// Registry keys and string values set by the test; every read is recorded.
class FakeRegistry final : public Registry {
 public:
  // The key exists (with no values yet).
  void AddKey(Root root, std::string key) { keys_.insert({root, std::move(key)}); }
  void SetString(Root root, std::string key, std::string name, std::string value) {
    AddKey(root, key);
    values_[{root, key, std::move(name)}] = std::move(value);
  }

  StringRead ReadString(Root root, std::string_view key, std::string_view name) override {
    reads.push_back({root, std::string(key)});
    if (!keys_.count({root, std::string(key)})) return {};
    auto it = values_.find({root, std::string(key), std::string(name)});
    if (it == values_.end()) return {true, std::nullopt};
    return {true, it->second};
  }

  std::vector<std::pair<Root, std::string>> reads;  // root and key of every read, in order

 private:
  std::set<std::pair<Root, std::string>> keys_;
  std::map<std::tuple<Root, std::string, std::string>, std::string> values_;
};

}  // namespace tovanel::testing
