#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "integration/picture_probe.h"

// The About page's pictures as GDI objects: JPEG through our decoder, bitmap and icon files
// through the platform's image loader, Windows and enhanced metafiles through GDI's metafile
// functions (a Windows metafile becomes an enhanced one).
namespace tovanel::integration {

// The resource (RCDATA) that holds the designed picture, a JPEG our build draws.
inline constexpr wchar_t kDesignedPictureResource[] = L"ABOUT_PICTURE";

class Picture {
 public:
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture();

  // The picture of a file; nullopt when it is missing or unreadable, of no format shown here,
  // larger than kMaxPictureSide on a side, or fails to load. `fit` is the size (in the
  // screen's pixels) it will be drawn at: a large JPEG is decoded no larger than needed.
  static std::optional<Picture> FromFile(const std::string& path, SIZE fit);
  // A JPEG picture from its bytes.
  static std::optional<Picture> FromJpeg(std::string_view bytes, SIZE fit);
  // The designed picture, from the executable's resource.
  static std::optional<Picture> Designed(SIZE fit);

  PictureFormat format() const { return format_; }
  // The picture's own size (a metafile's at 96 DPI; a JPEG's as decoded).
  SIZE size() const { return size_; }
  // Draws the picture stretched over `area`.
  void Draw(HDC dc, const RECT& area) const;

 private:
  using Handle = std::variant<HBITMAP, HICON, HENHMETAFILE>;
  Picture(PictureFormat format, SIZE size, Handle handle)
      : format_(format), size_(size), handle_(handle) {}
  void Free();

  PictureFormat format_ = PictureFormat::kUnknown;
  SIZE size_{};
  Handle handle_{};
};

// The rectangle of `area` that a picture of `size` takes when it keeps its proportions and is
// centred (the picture dialog's preview).
RECT FittedRect(SIZE size, const RECT& area);

}  // namespace tovanel::integration
