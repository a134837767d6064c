#pragma once
#include <windows.h>

#include "app/artwork.h"
#include "base/unique_handle_win.h"

// The program's drawn pictures as GDI objects.
namespace tovanel::app {

// A 32-bit top-down DIB section holding the premultiplied pixels, for alpha blending.
UniqueBitmap BitmapOf(const Image& image);
// Blends a bitmap made by BitmapOf onto `dc` with its top-left corner at (x, y).
void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height);
// An icon with the picture's alpha channel.
UniqueIcon IconOf(const Image& image);

}  // namespace tovanel::app
