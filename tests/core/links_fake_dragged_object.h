/*
 * Test double for DraggedObject that serves blocks, files and an offered-format list from public
 * maps and vectors, logging into a shared Log that outlives it.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "links/drop_target.h"

namespace tovanel::links {

// A dragged object with a list of formats and the blocks it supplies; it records what was
// asked and tells through `alive` whether the target still holds it.
class FakeDraggedObject final : public DraggedObject {
 public:
  // Held by shared_ptr so a test can still read it after the object is destroyed; alive turns
  // false in the destructor.
  struct Log {
    std::vector<DragFormat> asked;
    int formats_visited = 0;
    bool alive = true;
  };
  explicit FakeDraggedObject(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  ~FakeDraggedObject() override { log_->alive = false; }

  // Records every format asked for, supplied or not; an unsupplied one gives an empty DragBlock.
  DragBlock Read(DragFormat format) override {
    log_->asked.push_back(format);
    auto it = blocks.find(format);
    return it == blocks.end() ? DragBlock{} : it->second;
  }
  std::optional<std::string> ReadFile(std::string_view path, size_t max_bytes) override {
    auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second.substr(0, max_bytes);
  }
  // With has_list false it never calls visit and reports no list. Otherwise it visits in order,
  // counting each, and stops after the first visit that returns true.
  bool VisitOfferedFormats(const std::function<bool(const OfferedFormat&)>& visit) override {
    if (!has_list) return false;
    for (const OfferedFormat& format : offered) {
      ++log_->formats_visited;
      if (visit(format)) break;
    }
    return true;
  }

  // Blocks are keyed by format, but offered holds only the kind. Supplying one format twice
  // therefore replaces its block yet adds a second offered entry.
  void Supply(DragFormat format, std::string bytes, OfferedKind kind) {
    blocks[format] = {DragBlock::Medium::kGlobalMemory, std::move(bytes)};
    offered.push_back({kind});
  }

  bool has_list = true;
  std::vector<OfferedFormat> offered;
  std::map<DragFormat, DragBlock> blocks;
  std::map<std::string, std::string> files;

 private:
  std::shared_ptr<Log> log_;
};

}  // namespace tovanel::links
