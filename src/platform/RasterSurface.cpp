#include "platform/RasterSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lattiko {

RasterSurface::RasterSurface(int twipsPerPixelX, int twipsPerPixelY, int widthPixels, int heightPixels)
    : twipsX_(std::max(1, twipsPerPixelX)), twipsY_(std::max(1, twipsPerPixelY)) {
  Resize(widthPixels, heightPixels);
}

void RasterSurface::Resize(int widthPixels, int heightPixels) {
  widthPixels = std::max(0, widthPixels);
  heightPixels = std::max(0, heightPixels);
  if (widthPixels == width_ && heightPixels == height_) return;
  std::vector<Color> resized(static_cast<size_t>(widthPixels) * heightPixels, backColor_);
  const int keepWidth = std::min(width_, widthPixels);
  const int keepHeight = std::min(height_, heightPixels);
  for (int y = 0; y < keepHeight; ++y) {
    std::copy_n(pixels_.begin() + static_cast<long>(y) * width_, keepWidth,
                resized.begin() + static_cast<long>(y) * widthPixels);
  }
  pixels_.swap(resized);
  width_ = widthPixels;
  height_ = heightPixels;
  Changed();
}

void RasterSurface::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), backColor_);
  Changed();
}

void RasterSurface::SetBackColor(Color color) {
  backColor_ = color;
  Clear();
}

int RasterSurface::ToPixelX(double x) const { return static_cast<int>(std::floor(x / twipsX_)); }
int RasterSurface::ToPixelY(double y) const { return static_cast<int>(std::floor(y / twipsY_)); }

void RasterSurface::Plot(int px, int py, Color color) {
  if (px < 0 || py < 0 || px >= width_ || py >= height_) return;
  pixels_[static_cast<size_t>(py) * width_ + px] = color;
}

void RasterSurface::SetPixel(double x, double y, Color color) {
  Plot(ToPixelX(x), ToPixelY(y), color);
  Changed();
}

void RasterSurface::DrawSegment(double x1, double y1, double x2, double y2, Color color) {
  // Bresenham from the first end point: deterministic for given end points.
  int x = ToPixelX(x1), y = ToPixelY(y1);
  const int xEnd = ToPixelX(x2), yEnd = ToPixelY(y2);
  const int dx = std::abs(xEnd - x), dy = -std::abs(yEnd - y);
  const int stepX = x < xEnd ? 1 : -1, stepY = y < yEnd ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Plot(x, y, color);
    if (x == xEnd && y == yEnd) break;
    const int doubled = 2 * error;
    if (doubled >= dy) { error += dy; x += stepX; }
    if (doubled <= dx) { error += dx; y += stepY; }
  }
  Changed();
}

void RasterSurface::DrawRectangle(double x1, double y1, double x2, double y2, Color color) {
  const int left = std::max(0, std::min(ToPixelX(x1), ToPixelX(x2)));
  const int right = std::min(width_ - 1, std::max(ToPixelX(x1), ToPixelX(x2)));
  const int top = std::max(0, std::min(ToPixelY(y1), ToPixelY(y2)));
  const int bottom = std::min(height_ - 1, std::max(ToPixelY(y1), ToPixelY(y2)));
  for (int py = top; py <= bottom; ++py) {
    for (int px = left; px <= right; ++px) pixels_[static_cast<size_t>(py) * width_ + px] = color;
  }
  Changed();
}

Color RasterSurface::ReadPixel(double x, double y) const {
  const int px = ToPixelX(x), py = ToPixelY(y);
  if (px < 0 || py < 0 || px >= width_ || py >= height_) return backColor_;
  return PixelAt(px, py);
}

void RasterSurface::SetPointer(PointerShape shape) {
  pointer_ = shape;
  Changed();
}

void RasterSurface::Changed() {
  if (onChanged) onChanged();
}

}  // namespace lattiko
