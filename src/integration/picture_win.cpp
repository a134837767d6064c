/*
 * Turns a picture file, or the JPEG resource, into one owned GDI handle (bitmap, icon or enhanced
 * metafile) and draws it. FromFile reads the whole file, probes its header, turns away anything
 * not Showable before loading, then goes by format; JPEG bytes go through DecodeJpeg into a
 * top-down 32-bit DIB section. Picture is move-only and Free releases whichever handle the variant
 * holds. FittedRect gives the centred rectangle that keeps a picture's proportions.
 */
#include "integration/picture_win.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/codepage_win.h"
#include "integration/jpeg_decoder.h"
#include "settings/file_port_win.h"

namespace tovanel::integration {

namespace {

// The placeable header in front of a Windows metafile: key, handle, bounding box, units per
// inch, reserved word, checksum.
constexpr size_t kPlaceableHeaderSize = 22;

// Signed little-endian 16-bit word at `at`, as the placeable header stores its bounding box; the
// bytes must reach `at + 1`.
int Word16(std::string_view b, size_t at) {
  return std::int16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

}  // namespace

// Leaves `other` holding a null HBITMAP, which Free skips, so no handle is released twice.
Picture::Picture(Picture&& other) noexcept
    : format_(other.format_), size_(other.size_), handle_(std::exchange(other.handle_, Handle{})) {}

Picture& Picture::operator=(Picture&& other) noexcept {
  // Without this, self-assignment would free the handle it keeps.
  if (this != &other) {
    Free();
    format_ = other.format_;
    size_ = other.size_;
    handle_ = std::exchange(other.handle_, Handle{});
  }
  return *this;
}

Picture::~Picture() {
  Free();
}

void Picture::Free() {
  // Only the alternative the variant holds can match, and a null handle is skipped; the reset
  // makes a second call do nothing.
  if (auto* bitmap = std::get_if<HBITMAP>(&handle_); bitmap && *bitmap) DeleteObject(*bitmap);
  if (auto* icon = std::get_if<HICON>(&handle_); icon && *icon) DestroyIcon(*icon);
  if (auto* meta = std::get_if<HENHMETAFILE>(&handle_); meta && *meta) DeleteEnhMetaFile(*meta);
  handle_ = Handle{};
}

std::optional<Picture> Picture::FromJpeg(std::string_view bytes, SIZE fit) {
  std::optional<DecodedPicture> decoded = DecodeJpeg(bytes, fit.cx, fit.cy);
  if (!decoded) return std::nullopt;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = decoded->width;
  // Negative height makes a top-down DIB, so the decoder's rows copy in one block without
  // flipping.
  info.bmiHeader.biHeight = -decoded->height;  // rows from the top, as decoded
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return std::nullopt;
  // 0xFFRRGGBB in memory is the DIB's blue, green, red, alpha byte order.
  std::memcpy(bits, decoded->pixels.data(), decoded->pixels.size() * sizeof(std::uint32_t));
  GdiFlush();
  // The size kept is the decoded one: a 4000 by 3000 photo fitted to 167 by 80 decodes at 1/8, 500
  // by 375, the smallest scale still covering the area.
  return Picture(PictureFormat::kJpeg, SIZE{decoded->width, decoded->height}, bitmap);
}

std::optional<Picture> Picture::FromFile(const std::string& path, SIZE fit) {
  FilePort::ReadResult read = WinFilePort().ReadAll(path);
  if (!read.ok()) return std::nullopt;
  const std::string_view bytes = read.bytes;
  const PictureHeader header = ProbePicture(bytes);
  // Unknown formats and sides beyond kMaxPictureSide are turned away from the header alone, before
  // any loader allocates.
  if (!Showable(header)) return std::nullopt;
  const std::wstring wide = Widen(path);
  const SIZE size{header.width, header.height};
  switch (header.format) {
    case PictureFormat::kJpeg:
      return FromJpeg(bytes, fit);
    case PictureFormat::kBitmap: {
      auto bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, wide.c_str(), IMAGE_BITMAP, 0, 0,
                                                    LR_LOADFROMFILE | LR_CREATEDIBSECTION));
      if (!bitmap) return std::nullopt;
      return Picture(header.format, size, bitmap);
    }
    case PictureFormat::kIcon: {
      // The icon's largest image: the others would only be stretched up.
      auto icon = static_cast<HICON>(LoadImageW(nullptr, wide.c_str(), IMAGE_ICON, header.width,
                                                header.height, LR_LOADFROMFILE));
      if (!icon) return std::nullopt;
      return Picture(header.format, size, icon);
    }
    case PictureFormat::kMetafile: {
      // GDI takes the metafile without its placeable header, and the picture's size in
      // hundredths of a millimetre.
      const int inch = std::uint16_t(Word16(bytes, 14));
      METAFILEPICT picture{};
      picture.mm = MM_ANISOTROPIC;
      // With 1440 units per inch and a box from 0 to 1440, xExt is 1440 × 2540 / 1440 = 2540, one
      // inch; the probe turns away a zero `inch`, so MulDiv never divides by it.
      picture.xExt = MulDiv(std::abs(Word16(bytes, 10) - Word16(bytes, 6)), 2540, inch);
      picture.yExt = MulDiv(std::abs(Word16(bytes, 12) - Word16(bytes, 8)), 2540, inch);
      // The probe needed at least 40 bytes, so the 22-byte header always lies within `bytes`.
      const std::string_view body = bytes.substr(kPlaceableHeaderSize);
      HENHMETAFILE meta = SetWinMetaFileBits(
          UINT(body.size()), reinterpret_cast<const BYTE*>(body.data()), nullptr, &picture);
      if (!meta) return std::nullopt;
      return Picture(header.format, size, meta);
    }
    case PictureFormat::kEnhancedMetafile: {
      HENHMETAFILE meta =
          SetEnhMetaFileBits(UINT(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()));
      if (!meta) return std::nullopt;
      return Picture(header.format, size, meta);
    }
    case PictureFormat::kUnknown:
      break;
  }
  return std::nullopt;
}

std::optional<Picture> Picture::Designed(SIZE fit) {
  HMODULE module = GetModuleHandleW(nullptr);
  // Type 10 is RT_RCDATA; module resources need no unlocking or freeing, so the bytes are decoded
  // where they lie.
  HRSRC found = FindResourceW(module, kDesignedPictureResource, MAKEINTRESOURCEW(10));  // RCDATA
  if (!found) return std::nullopt;
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return std::nullopt;
  return FromJpeg(std::string_view(static_cast<const char*>(data), SizeofResource(module, found)),
                  fit);
}

void Picture::Draw(HDC dc, const RECT& area) const {
  const int width = area.right - area.left, height = area.bottom - area.top;
  // Stretch mode, brush origin and the memory DC's selection are put back afterwards, leaving `dc`
  // as it was.
  if (auto* bitmap = std::get_if<HBITMAP>(&handle_); bitmap && *bitmap) {
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    HGDIOBJ old = SelectObject(memory, *bitmap);
    // Halftone gives a smooth picture when it is made smaller.
    const int old_mode = SetStretchBltMode(dc, HALFTONE);
    POINT old_origin{};
    // After HALFTONE is set the brush origin must be reset, or the halftone pattern is misaligned.
    SetBrushOrgEx(dc, 0, 0, &old_origin);
    BITMAP info{};
    GetObjectW(*bitmap, sizeof info, &info);
    StretchBlt(dc, area.left, area.top, width, height, memory, 0, 0, info.bmWidth,
               std::abs(info.bmHeight), SRCCOPY);
    SetBrushOrgEx(dc, old_origin.x, old_origin.y, nullptr);
    SetStretchBltMode(dc, old_mode);
    SelectObject(memory, old);
    DeleteDC(memory);
  } else if (auto* icon = std::get_if<HICON>(&handle_); icon && *icon) {
    DrawIconEx(dc, area.left, area.top, *icon, width, height, 0, nullptr, DI_NORMAL);
  } else if (auto* meta = std::get_if<HENHMETAFILE>(&handle_); meta && *meta) {
    PlayEnhMetaFile(dc, *meta, &area);
  }
}

RECT FittedRect(SIZE size, const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  // An empty size or area gives the area unchanged, never a division by zero.
  if (size.cx <= 0 || size.cy <= 0 || width <= 0 || height <= 0) return area;
  // Width first, height when that is too tall: 200 by 100 in a 120 by 96 area is 120 by 60 at top
  // 18; 100 by 200 there is 48 by 96 at left 36.
  int fitted_width = width, fitted_height = MulDiv(size.cy, width, size.cx);
  if (fitted_height > height) {
    fitted_height = height;
    fitted_width = MulDiv(size.cx, height, size.cy);
  }
  const int left = area.left + (width - fitted_width) / 2;
  const int top = area.top + (height - fitted_height) / 2;
  return RECT{left, top, left + fitted_width, top + fitted_height};
}

}  // namespace tovanel::integration
