/*
 * Maps between command-line arguments, addresses and local files, and loads pages.
 * AddressOfArgument turns an argument into an address, LocalFileOf turns an address back into a
 * path, and Load reads, decodes and parses the file at that path. Publish must run before the
 * other calls for the web-address mapping to apply; it sets folder_ and base_url_, which both
 * directions share together with their trailing separators. An address that maps to no readable
 * file still gives a LoadedPage with only its address set.
 */
#include "page_source.h"

#include <windows.h>

#include "base/text.h"
#include "com_support.h"
#include "links/html_address.h"

namespace tovanel::testbrowser {
namespace {

std::optional<std::string> ReadBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A missing or unopenable file gives nullopt, which Load turns into a page with no content.
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  bool ok = true;
  // Reads until ReadFile reports zero bytes at end of file, or fails; a failure part-way discards
  // everything read so far.
  while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr)) && got > 0)
    bytes.append(buffer, got);
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}

// The page's text as UTF-8. Pages are UTF-8 unless they are not valid UTF-8; then the code
// page they declare (or the system's) decodes them, as an old Chinese site in GBK needs.
std::string DecodePage(const std::string& bytes) {
  if (html::IsUtf8(bytes)) return bytes;
  std::string charset = html::DeclaredCharset(bytes);
  if (charset == "utf-8" || charset == "utf8") return bytes;  // damaged bytes become U+FFFD
  // An undeclared or unlisted charset falls back to the system's ANSI code page.
  UINT code_page = CP_ACP;
  if (charset == "gb2312" || charset == "gbk" || charset == "gb18030" || charset == "x-gbk")
    code_page = 936;
  else if (charset == "big5")
    code_page = 950;
  else if (charset == "iso-8859-1" || charset == "windows-1252")
    code_page = 1252;
  // Two passes: the first call measures the UTF-16 length, the second fills the buffer of that
  // size.
  int n = MultiByteToWideChar(code_page, 0, bytes.data(), int(bytes.size()), nullptr, 0);
  std::wstring wide(size_t(n), L'\0');
  MultiByteToWideChar(code_page, 0, bytes.data(), int(bytes.size()), wide.data(), n);
  return ToUtf8(wide);
}

bool HasScheme(std::wstring_view text) {
  size_t colon = text.find(L':');
  // "about:blank" has its colon at 5 and counts as an address; "C:\pages\a.html" has it at 1 and
  // counts as a path.
  if (colon == std::wstring_view::npos || colon < 2) return false;  // "C:" is a drive
  for (size_t i = 0; i < colon; ++i) {
    wchar_t c = text[i];
    if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
          c == L'+' || c == L'-' || c == L'.'))
      return false;
  }
  return true;
}

std::wstring FullPath(std::wstring_view path) {
  std::wstring in(path);
  // With no buffer the call returns the length including the terminator; the second call returns
  // it without, hence the resize.
  DWORD n = GetFullPathNameW(in.c_str(), 0, nullptr, nullptr);
  // On failure the path is used exactly as given.
  if (n == 0) return in;
  std::wstring out(n, L'\0');
  n = GetFullPathNameW(in.c_str(), n, out.data(), nullptr);
  out.resize(n);
  return out;
}

}  // namespace

void PageSource::Publish(std::wstring folder, std::string base_url) {
  folder_ = FullPath(folder);
  // Trailing separators let AddressOfArgument and LocalFileOf compare prefixes and concatenate
  // without adding joins.
  if (!folder_.empty() && folder_.back() != L'\\') folder_ += L'\\';
  base_url_ = std::move(base_url);
  if (!base_url_.empty() && base_url_.back() != '/') base_url_ += '/';
}

std::string PageSource::AddressOfArgument(std::wstring_view argument) const {
  std::string address;
  if (HasScheme(argument)) {
    address = ToUtf8(argument);
  } else {
    address = html::FileAddressFromPath(ToUtf8(FullPath(argument)));
  }
  // A local file inside the published folder is shown under the web address.
  if (!base_url_.empty()) {
    if (auto path = html::PathFromFileAddress(address)) {
      std::wstring wide = ToWide(*path);
      if (wide.size() > folder_.size() &&
          CompareStringOrdinal(wide.c_str(), int(folder_.size()), folder_.c_str(),
                               int(folder_.size()), TRUE) == CSTR_EQUAL) {
        std::string rest = html::FileAddressFromPath(ToUtf8(wide.substr(folder_.size())));
        // FileAddressFromPath gave "file:///rest": keep the escaped relative part.
        address = base_url_ + rest.substr(std::string_view("file:///").size());
      }
    }
  }
  return address;
}

std::optional<std::wstring> PageSource::LocalFileOf(const std::string& address) const {
  if (!base_url_.empty() && address.size() > base_url_.size() &&
      EqualsIgnoreAsciiCase(std::string_view(address).substr(0, base_url_.size()), base_url_)) {
    std::string rest = address.substr(base_url_.size());
    // Query and fragment are cut off before decoding, so they never become part of the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string relative = html::PercentDecode(rest);
    for (char& c : relative)
      if (c == '/') c = '\\';
    if (relative.find("..") != std::string::npos) return std::nullopt;  // stays inside
    return folder_ + ToWide(relative);
  }
  // Addresses outside the published site use the plain file mapping; any other address gives
  // nullopt and so a blank page.
  if (auto path = html::PathFromFileAddress(address)) return ToWide(*path);
  return std::nullopt;
}

std::shared_ptr<const LoadedPage> PageSource::Load(const std::string& address) const {
  auto loaded = std::make_shared<LoadedPage>();
  loaded->address = address;
  if (auto path = LocalFileOf(address)) {
    if (auto bytes = ReadBytes(*path)) {
      loaded->markup = DecodePage(*bytes);
      // The decoded markup is kept beside the parsed page, which is built from it.
      loaded->page = html::ParsePage(loaded->markup);
    }
  }
  return loaded;
}

}  // namespace tovanel::testbrowser
