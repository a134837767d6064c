/*
 * Each picture is drawn as code: a list of layers, each an inside-test over the unit square with a
 * colour and opacity. Render samples every pixel 16 times and composites the layers bottom to top
 * into premultiplied ARGB. Disk, RoundedRect, Convex, Union, Minus and Arrow build the
 * inside-tests by composing closures. EncodeIco packs rendered images into an icon file, turning
 * premultiplied pixels back into straight BGRA and adding a transparency mask.
 */
#include "app/artwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace tovanel::app {
namespace {

// A picture is a stack of shapes in a unit square (0..1 both ways, y downwards), each with a
// colour; a later shape covers an earlier one. Every pixel is sampled on a 4 by 4 grid, which
// gives smooth edges at any size.
using Inside = std::function<bool(double x, double y)>;
// An opacity below 1 lets the layers beneath show through in proportion; 1.0 covers them fully.
struct Layer {
  Inside inside;
  std::uint32_t rgb;
  double opacity = 1.0;
};

// This gives 16 samples per pixel, so coverage moves in sixteenths: a pixel half covered gets
// alpha lround(0.5 * 255) = 128.
constexpr int kGrid = 4;

Image Render(int size, const std::vector<Layer>& layers) {
  Image image{size, size, std::vector<std::uint32_t>(size_t(size) * size_t(size), 0)};
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double a = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < kGrid; ++sy) {
        for (int sx = 0; sx < kGrid; ++sx) {
          // Samples sit at the centres of the 4 by 4 sub-cells: for px 0 and size 16, sx 0 gives x
          // = 0.125 / 16 ≈ 0.0078.
          double x = (px + (sx + 0.5) / kGrid) / size, y = (py + (sy + 0.5) / kGrid) / size;
          // Composite the layers at this sample, bottom to top ("over").
          double sa = 0, sr = 0, sg = 0, sb = 0;
          for (const Layer& layer : layers) {
            if (!layer.inside(x, y)) continue;
            // The running colour stays premultiplied: one layer with red 255 and opacity 0.7 over
            // nothing gives sr 178.5 and sa 0.7.
            double la = layer.opacity;
            sr = ((layer.rgb >> 16) & 0xFF) * la + sr * (1 - la);
            sg = ((layer.rgb >> 8) & 0xFF) * la + sg * (1 - la);
            sb = (layer.rgb & 0xFF) * la + sb * (1 - la);
            sa = la + sa * (1 - la);
          }
          // A sample outside every layer adds zero, so it lowers the pixel's alpha and colour
          // together.
          a += sa, r += sr, g += sg, b += sb;
        }
      }
      constexpr double n = kGrid * kGrid;
      auto byte = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
      // Alpha is scaled from 0..1 to a byte, but the colour sums are already in byte units, so
      // they are only divided by the sample count.
      image.pixels[size_t(py) * size_t(size) + size_t(px)] =
          byte(a / n * 255) << 24 | byte(r / n) << 16 | byte(g / n) << 8 | byte(b / n);
    }
  }
  return image;
}

Inside Disk(double cx, double cy, double radius) {
  // Squared distances are compared, so no square root is needed; the rim itself counts as inside.
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

Inside RoundedRect(double left, double top, double right, double bottom, double radius) {
  return [=](double x, double y) {
    if (x < left || x > right || y < top || y > bottom) return false;
    // dx is how far x reaches into a corner column past the straight edges and is zero in the
    // middle band. With left 0.02 and radius 0.2, x 0.1 gives dx 0.12, and only where dx and dy
    // are both positive does the corner circle trim the shape.
    double dx = std::max({left + radius - x, 0.0, x - (right - radius)});
    double dy = std::max({top + radius - y, 0.0, y - (bottom - radius)});
    return dx * dx + dy * dy <= radius * radius;
  };
}

// A convex polygon given clockwise (in y-down coordinates).
Inside Convex(std::vector<std::pair<double, double>> points) {
  return [points = std::move(points)](double x, double y) {
    for (size_t i = 0; i < points.size(); ++i) {
      auto [x0, y0] = points[i];
      auto [x1, y1] = points[(i + 1) % points.size()];
      // A negative cross product puts the point on the outer side of this edge; zero, a point on
      // the edge, counts as inside.
      if ((x1 - x0) * (y - y0) - (y1 - y0) * (x - x0) < 0) return false;
    }
    return true;
  };
}

Inside Union(std::vector<Inside> parts) {
  return [parts = std::move(parts)](double x, double y) {
    // any_of stops at the first part that holds.
    return std::any_of(parts.begin(), parts.end(), [&](const Inside& p) { return p(x, y); });
  };
}

Inside Minus(Inside shape, Inside hole) {
  // Both closures are captured by copy, so the result outlives its arguments.
  return [=](double x, double y) { return shape(x, y) && !hole(x, y); };
}

// A right-pointing arrow head with a shaft, mirrored for the left-pointing one.
Inside Arrow(double cx, double cy, double scale, bool right) {
  double s = right ? 1 : -1;
  // s mirrors only dx, so the left arrow is the right one flipped about cx. Scale 0.9 around 0.5
  // puts the tip at 0.5 + 0.45 * 0.9 = 0.905.
  auto at = [=](double dx, double dy) { return std::pair{cx + s * dx * scale, cy + dy * scale}; };
  std::vector<std::pair<double, double>> head = {at(0.05, -0.42), at(0.45, 0), at(0.05, 0.42)};
  std::vector<std::pair<double, double>> shaft = {at(-0.42, -0.16), at(0.1, -0.16), at(0.1, 0.16),
                                                  at(-0.42, 0.16)};
  if (!right) {  // mirroring turns the winding round
    std::reverse(head.begin(), head.end());
    std::reverse(shaft.begin(), shaft.end());
  }
  // Head and shaft overlap between dx 0.05 and 0.1, so their union leaves no gap.
  return Union({Convex(head), Convex(shaft)});
}

}  // namespace

Image DrawTrayImage(int size, bool active) {
  // A page with a turned-over corner and a forward arrow on a rounded tile.
  std::uint32_t tile = active ? 0x1E6FD9 : 0x8A8A8A, tile_edge = active ? 0x124A99 : 0x5E5E5E;
  std::uint32_t arrow = active ? 0xF28C1C : 0x6E6E6E, folded = active ? 0xC8D6E8 : 0xD2D2D2;
  // The page's top-right corner is cut along (0.62,0.16)–(0.76,0.30), and the fold triangle fills
  // the inner side of that cut.
  Inside page = Convex({{0.26, 0.16}, {0.62, 0.16}, {0.76, 0.30}, {0.76, 0.86}, {0.26, 0.86}});
  Inside fold = Convex({{0.62, 0.16}, {0.76, 0.30}, {0.62, 0.30}});
  // The layers are stacked in order: the edge tile, the inner tile inset by 0.04, the white page,
  // the fold and the arrow on top; active changes only the colours.
  return Render(size, {
                          {RoundedRect(0.02, 0.02, 0.98, 0.98, 0.2), tile_edge},
                          {RoundedRect(0.06, 0.06, 0.94, 0.94, 0.17), tile},
                          {page, 0xFFFFFF},
                          {fold, folded},
                          {Arrow(0.52, 0.58, 0.36, true), arrow},
                      });
}

Image DrawLampGlyph(int size, bool active) {
  std::uint32_t rim = active ? 0x137A24 : 0x707070, body = active ? 0x2FCB46 : 0xB4B4B4;
  // The white disk at 0.7 opacity lets 30% of the body show through, placed up and left of centre.
  return Render(size, {
                          {Disk(0.5, 0.5, 0.40), rim},
                          {Disk(0.5, 0.5, 0.32), body},
                          {Disk(0.40, 0.38, 0.11), 0xFFFFFF, 0.7},
                      });
}

Image DrawArrowGlyph(int size, bool next) {
  return Render(size, {{Arrow(0.5, 0.5, 0.9, next), 0x1F4E9A}});
}

Image DrawSettingsGlyph(int size) {
  std::vector<Inside> parts = {Disk(0.5, 0.5, 0.30)};
  for (int i = 0; i < 8; ++i) {
    // Eight teeth, one every 45 degrees.
    double angle = i * std::numbers::pi / 4, c = std::cos(angle), s = std::sin(angle);
    // A tooth: a small square reaching from the rim outwards, turned to its angle.
    auto at = [=](double along, double across) {
      // (along, across) is rotated by the angle about the centre; along starts at 0.2, inside the
      // 0.30 body, so each tooth overlaps the body.
      return std::pair{0.5 + c * along - s * across, 0.5 + s * along + c * across};
    };
    parts.push_back(Convex({at(0.2, -0.08), at(0.44, -0.08), at(0.44, 0.08), at(0.2, 0.08)}));
  }
  // The hole is cut after the union, so it removes the middle of the body only.
  return Render(size, {{Minus(Union(std::move(parts)), Disk(0.5, 0.5, 0.12)), 0x505A66}});
}

std::vector<std::uint8_t> EncodeIco(const std::vector<Image>& images) {
  std::vector<std::uint8_t> out;
  // The icon format stores its numbers little-endian, low byte first.
  auto u16 = [&](unsigned v) { out.push_back(std::uint8_t(v)), out.push_back(std::uint8_t(v >> 8)); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  u16(0), u16(1), u16(unsigned(images.size()));  // reserved, type icon, count
  // Image data follow the 6-byte header and a 16-byte directory entry per image; with two images,
  // the first image begins at 38.
  std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
  // Mask rows hold 1 bit per pixel padded to 4 bytes: width 16 gives 4, width 48 gives 8.
  auto mask_stride = [](int width) { return std::uint32_t((width + 31) / 32 * 4); };
  for (const Image& img : images) {
    // For a 16 by 16 image: 40 header bytes + 1024 colour bytes + 64 mask bytes = 1128.
    std::uint32_t bytes = 40 + std::uint32_t(img.width * img.height * 4) +
                          mask_stride(img.width) * std::uint32_t(img.height);
    // The directory's one-byte size writes 256 or more as 0.
    out.push_back(std::uint8_t(img.width >= 256 ? 0 : img.width));
    out.push_back(std::uint8_t(img.height >= 256 ? 0 : img.height));
    out.push_back(0), out.push_back(0);  // no palette, reserved
    u16(1), u16(32);                      // planes, bits per pixel
    u32(bytes), u32(offset);
    offset += bytes;
  }
  for (const Image& img : images) {
    // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
    u32(40), u32(std::uint32_t(img.width)), u32(std::uint32_t(img.height * 2));
    // Uncompressed (zero), with the size, resolution and colour-count fields left zero.
    u16(1), u16(32), u32(0), u32(0), u32(0), u32(0), u32(0), u32(0);
    for (int y = img.height - 1; y >= 0; --y) {  // bottom-up, straight (not premultiplied) BGRA
      for (int x = 0; x < img.width; ++x) {
        std::uint32_t p = img.at(x, y), a = p >> 24;
        auto straight = [&](int shift) {
          std::uint32_t c = (p >> shift) & 0xFF;
          // This undoes premultiplication with rounding: c 128 at a 128 gives 255, and a fully
          // transparent pixel gets colour 0.
          return std::uint8_t(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        };
        out.push_back(straight(0)), out.push_back(straight(8)), out.push_back(straight(16));
        out.push_back(std::uint8_t(a));
      }
    }
    for (int y = img.height - 1; y >= 0; --y) {  // the mask: set where fully transparent
      std::vector<std::uint8_t> row(mask_stride(img.width), 0);
      for (int x = 0; x < img.width; ++x)
        if ((img.at(x, y) >> 24) == 0) row[size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
      out.insert(out.end(), row.begin(), row.end());
    }
  }
  return out;
}

}  // namespace tovanel::app
