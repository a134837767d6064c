// Draws the About page's designed picture and writes it as a JPEG file: the build runs this on
// the build machine and embeds the result in tovanel.exe. The drawing is plain arithmetic on
// fixed shapes, so every run gives the same picture.
//
//   draw_about_picture OUTPUT.jpg
//
// The picture is drawn at twice the page's 167 by 80 pixels, so that it stays sharp on a screen
// at 200 %: an open book whose right page is turning, and the next-page arrow, on a green ground.
#include <cmath>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 334, kHeight = 160;

struct Colour {
  float r, g, b;
};

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float Clamp01(float v) {
  return v < 0 ? 0 : v > 1 ? 1 : v;
}

// Coverage of a shape at a pixel from its signed distance (negative inside), one pixel of
// smoothing at the edge.
float Coverage(float distance) {
  return Clamp01(0.5f - distance);
}

float Circle(float x, float y, float cx, float cy, float radius) {
  return std::hypot(x - cx, y - cy) - radius;
}

// A line from (ax, ay) to (bx, by) with round ends.
float Segment(float x, float y, float ax, float ay, float bx, float by, float half_width) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float t = Clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
  return std::hypot(px - dx * t, py - dy * t) - half_width;
}

// The quadrilateral a-b-c-d (clockwise on screen), convex: the largest of its edges' distances.
float Quad(float x, float y, const float (&p)[8]) {
  float distance = -1e9f;
  for (int i = 0; i < 4; ++i) {
    const float ax = p[2 * i], ay = p[2 * i + 1];
    const float bx = p[(2 * i + 2) % 8], by = p[(2 * i + 3) % 8];
    const float ex = bx - ax, ey = by - ay, length = std::hypot(ex, ey);
    // How far the point lies outside this edge (negative on its inner side): for a clockwise
    // edge on a y-down screen the inner side is to the right of the direction of travel.
    const float outside = ((x - ax) * ey - (y - ay) * ex) / length;
    distance = std::fmax(distance, outside);
  }
  return distance;
}

Colour Pixel(float x, float y) {
  // The ground: deep green at the left to light green at the right, a little lighter below.
  Colour colour = Mix({0.09f, 0.42f, 0.33f}, {0.50f, 0.80f, 0.62f}, x / kWidth);
  colour = Mix(colour, {0.85f, 0.95f, 0.88f}, 0.18f * y / kHeight);
  // Soft light circles.
  const float glow[][3] = {{40, 30, 26}, {300, 130, 34}, {250, 22, 14}, {95, 140, 12}};
  for (const auto& g : glow)
    colour = Mix(colour, {1, 1, 1}, 0.10f * Coverage(Circle(x, y, g[0], g[1], g[2])));
  // The book's shadow, then its two pages.
  const float shadow[8] = {64, 46, 206, 46, 212, 138, 58, 138};
  colour = Mix(colour, {0.02f, 0.20f, 0.14f}, 0.25f * Clamp01(0.5f - Quad(x, y, shadow) / 6));
  const float left_page[8] = {62, 40, 132, 48, 132, 130, 62, 124};
  const float right_page[8] = {132, 48, 202, 40, 202, 124, 132, 130};
  const Colour paper{0.99f, 0.98f, 0.94f}, ink{0.55f, 0.60f, 0.58f};
  colour = Mix(colour, paper, Coverage(Quad(x, y, left_page)));
  colour = Mix(colour, Mix(paper, {0.90f, 0.90f, 0.86f}, Clamp01((x - 132) / 140)),
               Coverage(Quad(x, y, right_page)));
  // Lines of text on both pages.
  for (int line = 0; line < 6; ++line) {
    const float top = 62 + 11.0f * line;
    colour = Mix(colour, ink, 0.8f * Coverage(Segment(x, y, 72, top, 122, top + 4, 1.3f)));
    if (line < 5)
      colour = Mix(colour, ink, 0.8f * Coverage(Segment(x, y, 142, top + 4, 192, top, 1.3f)));
  }
  // The turning page: a leaf lifted from the spine, its edge curving over.
  const float leaf[8] = {132, 48, 176, 30, 184, 106, 132, 130};
  colour = Mix(colour, {0.96f, 0.97f, 0.99f}, 0.92f * Coverage(Quad(x, y, leaf)));
  colour = Mix(colour, {0.70f, 0.74f, 0.76f}, Coverage(Segment(x, y, 176, 30, 184, 106, 1.0f)));
  // The spine.
  colour = Mix(colour, {0.35f, 0.40f, 0.38f}, Coverage(Segment(x, y, 132, 48, 132, 130, 1.2f)));
  // The next-page arrow: a white chevron with a darker outline.
  const float arrow[][4] = {{238, 48, 280, 80}, {280, 80, 238, 112}};
  for (const auto& a : arrow)
    colour = Mix(colour, {0.05f, 0.30f, 0.22f},
                 0.5f * Coverage(Segment(x, y, a[0], a[1], a[2], a[3], 13)));
  for (const auto& a : arrow)
    colour = Mix(colour, {1, 1, 1}, Coverage(Segment(x, y, a[0], a[1], a[2], a[3], 10)));
  return colour;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_about_picture OUTPUT.jpg\n");
    return 2;
  }
  std::vector<unsigned char> rgb(size_t(kWidth) * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Colour c = Pixel(x + 0.5f, y + 0.5f);
      unsigned char* p = &rgb[(size_t(y) * kWidth + x) * 3];
      p[0] = (unsigned char)std::lround(Clamp01(c.r) * 255);
      p[1] = (unsigned char)std::lround(Clamp01(c.g) * 255);
      p[2] = (unsigned char)std::lround(Clamp01(c.b) * 255);
    }
  }
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = &rgb[size_t(info.next_scanline) * kWidth * 3];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(out) == 0 ? 0 : 1;
}
