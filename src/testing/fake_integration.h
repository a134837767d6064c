#pragma once
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "integration/about_picture.h"
#include "integration/clock.h"
#include "integration/file_system.h"
#include "integration/process_starter.h"
#include "integration/updater.h"
#include "testing/fake_files.h"

// Fakes of the browser integration's ports.
namespace tovanel::testing {

// File operations on the files of a FakeFiles folder, so that reads, writes, copies and
// deletions all see the same files.
class FakeFileSystem final : public integration::FileSystemPort {
 public:
  explicit FakeFileSystem(FakeFiles& files) : files_(files) {}
  bool FileExists(const std::string& path) override { return files_.Exists(path); }
  bool CopyReplacing(const std::string& from, const std::string& to) override {
    if (!files_.Exists(from) || in_use_.count(to)) return false;
    files_.Put(to, files_.Bytes(from));
    return true;
  }
  bool RemoveFile(const std::string& path) override {
    removed.push_back(path);
    return !in_use_.count(path) && files_.Remove(path);
  }
  // The file is open in a running program: it can be neither replaced nor deleted.
  void MarkInUse(const std::string& path) { in_use_.insert(path); }

  std::vector<std::string> removed;  // every deletion asked for

 private:
  FakeFiles& files_;
  std::set<std::string> in_use_;
};

class FakeClock final : public integration::ClockPort {
 public:
  explicit FakeClock(std::chrono::year_month_day today) : today(today) {}
  std::chrono::year_month_day Today() override { return today; }
  std::chrono::year_month_day today;
};

// Records every start instead of starting anything.
class FakeProcessStarter final : public integration::ProcessStarter {
 public:
  struct Started {
    std::string application, command_line, working_folder;
  };
  bool Start(const std::string& application, const std::string& command_line,
             const std::string& working_folder) override {
    started.push_back({application, command_line, working_folder});
    return succeed;
  }
  std::vector<Started> started;
  bool succeed = true;
};

class FakeUpdaterHost final : public integration::UpdaterHost {
 public:
  std::uint64_t WindowHandle() override { return handle; }
  void MinimizeApplication() override { ++minimized; }
  std::uint64_t handle = 656;
  int minimized = 0;
};

// The About page's picture: a file "loads" when it is in the FakeFiles folder and its bytes are
// not in `broken`; the display remembers what it shows.
class FakePictureDisplay final : public integration::PictureDisplayPort {
 public:
  explicit FakePictureDisplay(FakeFiles& files) : files_(files) {}
  bool ShowFile(const std::string& path) override {
    if (!files_.ReadAll(path).ok() || broken.count(path)) return false;
    shown = path;
    return true;
  }
  void ShowDesigned() override { shown.clear(); }
  std::string shown;             // the path of the picture shown; empty for the designed one
  std::set<std::string> broken;  // files that are there but are no picture shown here

 private:
  FakeFiles& files_;
};

}  // namespace tovanel::testing
