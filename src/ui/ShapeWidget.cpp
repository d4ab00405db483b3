#include "ui/ShapeWidget.h"

#include <QPainter>

namespace lattiko {

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {}

void ShapeWidget::SetFillColor(const QColor& color) {
  if (color == fill_) return;
  fill_ = color;
  update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), fill_);
  // The outline keeps a swatch visible when its colour matches the window's.
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace lattiko
