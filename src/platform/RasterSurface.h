#pragma once
#include <functional>
#include <vector>

#include "platform/Color.h"

namespace lattiko {

enum class PointerShape { Arrow, Hourglass };

// The playing field's picture: a retained pixel buffer addressed in twips.
// The same buffer is what tests read back and what the desktop widget shows.
class RasterSurface {
 public:
  RasterSurface(int twipsPerPixelX, int twipsPerPixelY, int widthPixels = 0, int heightPixels = 0);

  // Changes the inner size; what was painted inside the new size stays.
  void Resize(int widthPixels, int heightPixels);

  void Clear();
  void SetBackColor(Color color);  // clears to the new colour at once
  Color BackColor() const { return backColor_; }

  void SetPixel(double x, double y, Color color);
  // One pixel wide, both end pixels included; the same end points always
  // cover the same pixels.
  void DrawSegment(double x1, double y1, double x2, double y2, Color color);
  // Filled rectangle between two opposite corners, both included.
  void DrawRectangle(double x1, double y1, double x2, double y2, Color color);
  // The colour last painted at that pixel; the back colour outside the area.
  Color ReadPixel(double x, double y) const;

  float InnerWidth() const { return static_cast<float>(width_) * twipsX_; }
  float InnerHeight() const { return static_cast<float>(height_) * twipsY_; }

  void SetPointer(PointerShape shape);
  PointerShape Pointer() const { return pointer_; }

  int WidthPixels() const { return width_; }
  int HeightPixels() const { return height_; }
  int TwipsPerPixelX() const { return twipsX_; }
  int TwipsPerPixelY() const { return twipsY_; }
  Color PixelAt(int px, int py) const { return pixels_[static_cast<size_t>(py) * width_ + px]; }
  const std::vector<Color>& Pixels() const { return pixels_; }

  // Told after every change of the picture or the pointer, so a window can
  // schedule a repaint.
  std::function<void()> onChanged;

 private:
  int ToPixelX(double x) const;
  int ToPixelY(double y) const;
  void Plot(int px, int py, Color color);
  void Changed();

  int twipsX_;
  int twipsY_;
  int width_ = 0;
  int height_ = 0;
  Color backColor_ = kPaletteBlack;
  PointerShape pointer_ = PointerShape::Arrow;
  std::vector<Color> pixels_;
};

}  // namespace lattiko
