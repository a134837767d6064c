/*
 * Turns the program's drawn pictures into GDI objects. Both kinds start from the same 32-bit
 * top-down DIB section. BitmapOf copies the premultiplied pixels unchanged, for DrawBitmap's
 * per-pixel alpha blend. IconOf first converts each pixel back to straight colour and pairs it
 * with an all-zero mask.
 */
#include "app/image_win.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tovanel::app {

namespace {

// Yields a null bitmap if creation fails; *bits receives the section's pixel memory.
UniqueBitmap DibSection(int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as the picture's rows are
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return UniqueBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

}  // namespace

UniqueBitmap BitmapOf(const Image& image) {
  void* bits = nullptr;
  UniqueBitmap bitmap = DibSection(image.width, image.height, &bits);
  // Copies pixels.size() words, one per pixel. A failed creation returns the null bitmap with
  // nothing copied.
  if (bitmap && bits)
    std::memcpy(bits, image.pixels.data(), image.pixels.size() * sizeof(std::uint32_t));
  return bitmap;
}

void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height) {
  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  HGDIOBJ old = SelectObject(source, bitmap);
  // The constant alpha of 255 leaves the source's own per-pixel alpha in charge of the blend.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, x, y, width, height, source, 0, 0, width, height, blend);
  SelectObject(source, old);
  DeleteDC(source);
}

UniqueIcon IconOf(const Image& image) {
  // Icons take straight (not premultiplied) colour beside the alpha channel.
  void* bits = nullptr;
  UniqueBitmap colour = DibSection(image.width, image.height, &bits);
  if (!colour || !bits) return UniqueIcon();
  auto* out = static_cast<std::uint32_t*>(bits);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    std::uint32_t p = image.pixels[i], a = p >> 24;
    auto straight = [&](int shift) {
      std::uint32_t c = (p >> shift) & 0xFF;
      // Undoes premultiplication with rounding. For example, a=128 and c=64 give (16320+64)/128 =
      // 128. A zero alpha gives colour 0, and min caps at 255 any channel that exceeds its alpha.
      return a == 0 ? 0u : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    out[i] = a << 24 | straight(16) << 16 | straight(8) << 8 | straight(0);
  }
  // The mask is all zero: the alpha channel decides what shows.
  std::vector<std::uint8_t> zero(size_t((image.width + 15) / 16 * 2) * size_t(image.height), 0);
  UniqueBitmap mask(CreateBitmap(image.width, image.height, 1, 1, zero.data()));
  // TRUE marks an icon rather than a cursor, so the hotspot fields are ignored.
  ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
  return UniqueIcon(CreateIconIndirect(&info));
}

}  // namespace tovanel::app
