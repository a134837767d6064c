// e2ectl drag: a real OLE drag from this process onto a point of another program's window.
//
//   e2ectl drag CLASS X Y [options]   drop at client point X Y of the top-level window of CLASS
//   e2ectl drag - X Y [options]       drop at screen point X Y
//
// Formats offered, in the order given (which is the order of the data object's list):
//   --url TEXT            "UniformResourceLocator": the address in the ANSI code page
//   --url-stream TEXT     the same, listed as a stream and handed out as one even when global
//                         memory is asked for
//   --html FILE           "HTML Format": the bytes of FILE
//   --filecontents TEXT   "FileContents" (\r, \n and \\ in TEXT stand for CR, LF, backslash)
//   --hdrop PATH          the dropped-file list (wide names); repeat for more files
//   --fgd NAME            "FileGroupDescriptor" of one file (8-bit name)
//   --fgdw NAME           "FileGroupDescriptorW" of one file
//   --text TEXT           CF_TEXT (escapes as for --filecontents)
//   --other NAME          a registered format NAME nobody reads
// Drag:
//   --keys ctrl,shift     the modifier keys held (any of ctrl, shift; "none")
//   --effects LIST        the effects the source allows (copy, move, link; default all)
//   --ms N                cancel when the drop has not happened after N ms (default 20000)
//
// Prints every request the target made of the data object ("list" for the list of formats,
// "get NAME INDEX MEDIA" for a block), then "effect E" with the drop's effect (copy, move,
// link, none). Exit code 0 when the drop was released over the point, 1 when the drag was
// cancelled or timed out, 2 for a usage error, 3 when the drag could not start.
#include "drag_verb.h"

#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "drag_data_object.h"

namespace tovanel::e2ectl {
namespace {

std::string Ansi(const std::wstring& text) {
  int n =
      WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Unescape(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\\' && i + 1 < text.size()) {
      wchar_t next = text[i + 1];
      if (next == L'r' || next == L'n' || next == L'\\') {
        out += next == L'r' ? L'\r' : next == L'n' ? L'\n' : L'\\';
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (!file) return false;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return true;
}

CLIPFORMAT Registered(const wchar_t* name) {
  return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(name));
}

template <class Struct>
std::string BytesOf(const Struct& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string FileGroupDescriptor(const std::wstring& name) {
  FILEGROUPDESCRIPTORA group{};
  group.cItems = 1;
  group.fgd[0].dwFlags = FD_LINKUI;
  std::string ansi = Ansi(name);
  std::strncpy(group.fgd[0].cFileName, ansi.c_str(), MAX_PATH - 1);
  return BytesOf(group);
}

std::string FileGroupDescriptorW(const std::wstring& name) {
  FILEGROUPDESCRIPTORW group{};
  group.cItems = 1;
  group.fgd[0].dwFlags = FD_LINKUI;
  std::wcsncpy(group.fgd[0].cFileName, name.c_str(), MAX_PATH - 1);
  return BytesOf(group);
}

std::string DropFiles(const std::vector<std::wstring>& paths) {
  DROPFILES header{};
  header.pFiles = sizeof header;
  header.fWide = TRUE;
  std::string bytes = BytesOf(header);
  for (const std::wstring& path : paths)
    bytes.append(reinterpret_cast<const char*>(path.c_str()), (path.size() + 1) * sizeof(wchar_t));
  bytes.append(sizeof(wchar_t), '\0');
  return bytes;
}

DWORD ParseEffects(const std::wstring& list) {
  DWORD effects = 0;
  if (list.find(L"copy") != std::wstring::npos) effects |= DROPEFFECT_COPY;
  if (list.find(L"move") != std::wstring::npos) effects |= DROPEFFECT_MOVE;
  if (list.find(L"link") != std::wstring::npos) effects |= DROPEFFECT_LINK;
  return effects;
}

std::string EffectName(DWORD effect) {
  std::string name;
  auto add = [&](DWORD bit, const char* word) {
    if (effect & bit) name += (name.empty() ? "" : "|") + std::string(word);
  };
  add(DROPEFFECT_COPY, "copy");
  add(DROPEFFECT_MOVE, "move");
  add(DROPEFFECT_LINK, "link");
  return name.empty() ? "none" : name;
}

// Holds the modifier keys in this thread's key state, which Wine's DoDragDrop reads
// (GetKeyboardState) for the key state it passes to the target; restores it when it goes.
class HeldKeys {
 public:
  HeldKeys(bool ctrl, bool shift) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::memcpy(state, saved_, sizeof state);
    auto press = [&](int key, bool down) { state[key] = down ? 0x80 : 0; };
    press(VK_CONTROL, ctrl);
    press(VK_LCONTROL, ctrl);
    press(VK_SHIFT, shift);
    press(VK_LSHIFT, shift);
    press(VK_LBUTTON, true);  // a drag is made with the button held
    SetKeyboardState(state);
  }
  ~HeldKeys() { SetKeyboardState(saved_); }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  BYTE saved_[256];
};

// Gives back the one reference a Create function handed over.
template <class T>
struct Owned {
  T* raw;
  ~Owned() {
    if (raw) raw->Release();
  }
};

int Usage() {
  std::fprintf(stderr,
               "usage: e2ectl drag CLASS|- X Y [--url T] [--url-stream T] [--html FILE] "
               "[--filecontents T] [--hdrop PATH]... [--fgd NAME] [--fgdw NAME] [--text T] "
               "[--other NAME] [--keys ctrl,shift] [--effects copy,move,link] [--ms N]\n");
  return 2;
}

}  // namespace

int RunDragVerb(int argc, wchar_t** argv) {
  if (argc < 5) return Usage();
  const std::wstring window_class = argv[2];
  POINT target{_wtoi(argv[3]), _wtoi(argv[4])};
  if (window_class != L"-") {
    HWND window = FindWindowW(window_class.c_str(), nullptr);
    if (!window) {
      std::fprintf(stderr, "e2ectl: no window of that class\n");
      return 1;
    }
    ClientToScreen(window, &target);
  }

  std::vector<OfferedEntry> entries;
  std::vector<std::wstring> files;
  size_t files_entry = 0;
  bool ctrl = false, shift = false;
  DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  DWORD limit_ms = 20000;
  for (int i = 5; i < argc; ++i) {
    const std::wstring option = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::wstring value = argv[++i];
    OfferedEntry entry;
    if (option == L"--url" || option == L"--url-stream") {
      entry.format = Registered(L"UniformResourceLocator");
      entry.bytes = Ansi(value) + '\0';
      if (option == L"--url-stream") {
        entry.media = TYMED_ISTREAM;
        entry.answer_as_stream = true;
      }
    } else if (option == L"--html") {
      entry.format = Registered(L"HTML Format");
      if (!ReadWholeFile(value, entry.bytes)) {
        std::fprintf(stderr, "e2ectl: cannot read the HTML file\n");
        return 2;
      }
    } else if (option == L"--filecontents") {
      entry.format = Registered(L"FileContents");
      entry.index = 0;
      entry.bytes = Ansi(Unescape(value));
    } else if (option == L"--hdrop") {
      files.push_back(value);
      if (files.size() > 1) continue;
      entry.format = CF_HDROP;
      files_entry = entries.size();
    } else if (option == L"--fgd") {
      entry.format = Registered(L"FileGroupDescriptor");
      entry.bytes = FileGroupDescriptor(value);
    } else if (option == L"--fgdw") {
      entry.format = Registered(L"FileGroupDescriptorW");
      entry.bytes = FileGroupDescriptorW(value);
    } else if (option == L"--text") {
      entry.format = CF_TEXT;
      entry.bytes = Ansi(Unescape(value)) + '\0';
    } else if (option == L"--other") {
      entry.format = Registered(value.c_str());
      entry.bytes = "x";
    } else if (option == L"--keys") {
      ctrl = value.find(L"ctrl") != std::wstring::npos;
      shift = value.find(L"shift") != std::wstring::npos;
      continue;
    } else if (option == L"--effects") {
      allowed = ParseEffects(value);
      continue;
    } else if (option == L"--ms") {
      limit_ms = DWORD(_wtoi(value.c_str()));
      continue;
    } else {
      return Usage();
    }
    entries.push_back(std::move(entry));
  }
  if (!files.empty()) entries[files_entry].bytes = DropFiles(files);

  if (FAILED(OleInitialize(nullptr))) return 3;
  std::vector<std::string> requests;
  DropOutcome outcome;
  DWORD effect = DROPEFFECT_NONE;
  HRESULT result;
  {
    Owned<IDataObject> data{CreateOfferedDataObject(std::move(entries), &requests)};
    Owned<IDropSource> source{
        CreateScriptedDropSource({target, GetTickCount64() + limit_ms}, &outcome)};
    HeldKeys keys(ctrl, shift);
    result = DoDragDrop(data.raw, source.raw, allowed, &effect);
  }
  OleUninitialize();
  for (const std::string& line : requests) std::printf("%s\n", line.c_str());
  std::printf("effect %s\n", EffectName(effect).c_str());
  if (outcome.timed_out) std::fprintf(stderr, "e2ectl: the drop did not happen in time\n");
  if (result != DRAGDROP_S_DROP && result != DRAGDROP_S_CANCEL) return 3;
  return result == DRAGDROP_S_DROP && outcome.reached_target ? 0 : 1;
}

}  // namespace tovanel::e2ectl
