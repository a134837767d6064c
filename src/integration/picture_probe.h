#pragma once
#include <string_view>

// What a picture file is, read from its first bytes alone: its format and its size in pixels,
// so that a file the About page cannot or should not show is turned away before anything is
// decoded.
namespace tovanel::integration {

enum class PictureFormat { kUnknown, kJpeg, kBitmap, kIcon, kMetafile, kEnhancedMetafile };

struct PictureHeader {
  PictureFormat format = PictureFormat::kUnknown;
  // In pixels; for the two metafile formats the size they are drawn at 96 DPI. The icon
  // format's is its largest image.
  int width = 0, height = 0;
};

// Pictures larger than this on either side are not shown (they would cost hundreds of
// megabytes for a 167 by 80 area).
inline constexpr int kMaxPictureSide = 16384;

// The format by the file's signature (JPEG, "BM" bitmap, icon directory, placeable Windows
// metafile, enhanced metafile) and the size its header gives. kUnknown for anything else,
// including a header that is cut short or gives no usable size.
PictureHeader ProbePicture(std::string_view bytes);

// A format the page shows, at least one pixel and at most kMaxPictureSide on each side.
bool Showable(const PictureHeader& header);

}  // namespace tovanel::integration
