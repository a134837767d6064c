/*
 * Resolves link references against a base address and converts between Windows paths and "file:"
 * addresses. ResolveAddress trims the reference and returns Windows paths and absolute references
 * directly. Otherwise Split breaks both base and reference into scheme, authority, path, query and
 * fragment. The paths are merged and normalized by RemoveDotSegments, and Join reassembles the
 * result on the base's scheme and authority. PathFromFileAddress decodes through PercentDecode,
 * which relies on HexValue.
 */
#include "links/html_address.h"

#include <vector>

namespace tovanel::html {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A drive letter with a colon and either slash, or a leading double backslash (a UNC path).
bool IsWindowsPath(std::string_view text) {
  return (text.size() >= 3 && IsLetter(text[0]) && text[1] == ':' &&
          (text[2] == '\\' || text[2] == '/')) ||
         text.substr(0, 2) == "\\\\";
}

// The length of the scheme of an absolute address ("http" of "http://x"), 0 when it has none.
size_t SchemeLength(std::string_view text) {
  if (text.empty() || !IsLetter(text[0])) return 0;
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == ':') return i;
    if (!(IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return 0;
  }
  return 0;
}

struct Parts {
  std::string_view scheme, authority, path, query, fragment;  // query and fragment with ?/#
  bool has_authority = false;
};

Parts Split(std::string_view address) {
  Parts parts;
  size_t scheme = SchemeLength(address);
  if (scheme > 0) {
    parts.scheme = address.substr(0, scheme);
    address.remove_prefix(scheme + 1);
  }
  if (size_t hash = address.find('#'); hash != std::string_view::npos) {
    parts.fragment = address.substr(hash);
    address = address.substr(0, hash);
  }
  if (size_t question = address.find('?'); question != std::string_view::npos) {
    parts.query = address.substr(question);
    address = address.substr(0, question);
  }
  if (address.substr(0, 2) == "//") {
    parts.has_authority = true;
    size_t slash = address.find('/', 2);
    parts.authority = address.substr(2, slash == std::string_view::npos ? std::string_view::npos
                                                                        : slash - 2);
    // An authority with nothing after it leaves the path empty.
    address = slash == std::string_view::npos ? std::string_view() : address.substr(slash);
  }
  parts.path = address;
  return parts;
}

// Resolves "." and ".." segments of an absolute path.
std::string RemoveDotSegments(std::string_view path) {
  std::vector<std::string_view> segments;
  size_t start = 0;
  bool trailing_slash = false;
  // Using <= visits the empty segment after a trailing slash. A leading '/' yields an empty first
  // segment, which the size check at pop keeps, so ".." never climbs above the root: "/a/b/../c"
  // gives "/a/c".
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    bool last = slash == std::string_view::npos;
    if (segment == "..") {
      if (segments.size() > 1) segments.pop_back();
      // A final "." or ".." makes the result end in '/': "/a/b/.." gives "/a/".
      trailing_slash = last;
    } else if (segment == ".") {
      trailing_slash = last;
    } else {
      segments.push_back(segment);
      trailing_slash = false;
    }
    if (last) break;
    start = slash + 1;
  }
  std::string out;
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) out += '/';
    out += segments[i];
  }
  if (trailing_slash) out += '/';
  // Guarantees a leading slash, so "/a/.." gives "/".
  if (out.empty() || out[0] != '/') out.insert(out.begin(), '/');
  return out;
}

std::string Join(const Parts& base, std::string_view path, std::string_view query,
                 std::string_view fragment) {
  std::string out(base.scheme);
  out += ':';
  if (base.has_authority) {
    out += "//";
    out += base.authority;
  }
  out += path;
  out += query;
  out += fragment;
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ResolveAddress(std::string_view base, std::string_view reference) {
  while (!reference.empty() && (reference.front() == ' ' || reference.front() == '\t' ||
                                reference.front() == '\n' || reference.front() == '\r'))
    reference.remove_prefix(1);
  while (!reference.empty() && (reference.back() == ' ' || reference.back() == '\t' ||
                                reference.back() == '\n' || reference.back() == '\r'))
    reference.remove_suffix(1);
  if (IsWindowsPath(reference)) return FileAddressFromPath(reference);
  if (SchemeLength(reference) > 0) return std::string(reference);
  Parts b = Split(base);
  // A base without a scheme, or with neither an authority nor an absolute path, gives nothing to
  // merge with.
  if (b.scheme.empty() || (!b.has_authority && (b.path.empty() || b.path[0] != '/')))
    return std::string(reference);  // nothing to resolve against (about:blank, say)
  // Backslashes count as slashes in the path part of a relative reference.
  std::string ref(reference);
  // Only the part before the first '?' or '#' is converted.
  for (char& c : ref) {
    if (c == '?' || c == '#') break;
    if (c == '\\') c = '/';
  }
  Parts r = Split(ref);
  // A reference starting "//" keeps only the base's scheme.
  if (r.has_authority)
    return std::string(b.scheme) + ":" + ref;
  if (r.path.empty()) {
    if (!r.query.empty()) return Join(b, b.path.empty() ? "/" : b.path, r.query, r.fragment);
    return Join(b, b.path.empty() ? "/" : b.path, b.query, r.fragment);
  }
  if (r.path[0] == '/') return Join(b, RemoveDotSegments(r.path), r.query, r.fragment);
  // The base path up to and including its last '/' plus the reference path: "/d/page.html" and
  // "img/x.png" give "/d/img/x.png".
  std::string merged(b.path.substr(0, b.path.rfind('/') == std::string_view::npos
                                          ? 0
                                          : b.path.rfind('/') + 1));
  if (merged.empty()) merged = "/";
  merged += r.path;
  return Join(b, RemoveDotSegments(merged), r.query, r.fragment);
}

std::string FileAddressFromPath(std::string_view windows_path) {
  std::string out = "file:";
  std::string_view path = windows_path;
  if (path.substr(0, 2) == "\\\\" || path.substr(0, 2) == "//") {
    out += "//";
    path.remove_prefix(2);
  } else {
    out += "///";
  }
  for (char c : path) {
    switch (c) {
      case '\\': out += '/'; break;
      case ' ': out += "%20"; break;
      case '%': out += "%25"; break;
      case '#': out += "%23"; break;
      case '?': out += "%3F"; break;
      default: out += c;
    }
  }
  return out;
}

std::optional<std::string> PathFromFileAddress(std::string_view address) {
  // The four scheme characters are compared after OR-ing in 0x20, so "FILE:" matches too.
  if (address.size() < 5 || address[4] != ':') return std::nullopt;
  for (size_t i = 0; i < 4; ++i)
    if (char(address[i] | 0x20) != "file"[i]) return std::nullopt;
  address.remove_prefix(5);
  // Query and fragment are cut before decoding, so an escaped "%23" survives as '#'.
  address = address.substr(0, address.find_first_of("?#"));
  std::string decoded = PercentDecode(address);
  std::string_view rest = decoded;
  std::string out;
  size_t slashes = 0;
  while (slashes < rest.size() && (rest[slashes] == '/' || rest[slashes] == '\\')) ++slashes;
  rest.remove_prefix(slashes);
  // Accepts "C:" or "C|"; the bar is turned into a colon in the loop below.
  bool drive = rest.size() >= 2 && IsLetter(rest[0]) && (rest[1] == ':' || rest[1] == '|');
  if (!drive && slashes == 2) out = "\\\\";  // file://server/share
  for (size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (drive && i == 1) c = ':';
    out += c == '/' ? '\\' : c;
  }
  if (!drive && slashes != 2) out.insert(out.begin(), '\\');
  return out;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both hex digits must be present: "%41" gives "A", and a trailing "%4" stays as it is.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace tovanel::html
