#pragma once
#include <QImage>
#include <QWidget>

#include "platform/RasterSurface.h"

namespace lattiko {

// The playing field: shows the game's raster and reports the pointer in
// twips. It keeps no picture of its own; the raster is the picture.
class FieldWidget : public QWidget {
  Q_OBJECT
 public:
  explicit FieldWidget(RasterSurface& raster, QWidget* parent = nullptr);

  // Gives the raster the widget's size in pixels (what was painted stays).
  void SyncRasterSize();
  // The arrow or hourglass the game chose.
  void SyncPointer();

 signals:
  void pointerMoved(float xTwips, float yTwips);
  void pressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  RasterSurface& raster_;
  QImage image_;
  PointerShape shownPointer_ = PointerShape::Arrow;
};

}  // namespace lattiko
