#include <QApplication>
#include <QScreen>

#include "ui/DesktopGame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Lattiko");
  QApplication::setApplicationVersion("3.2");
  QApplication::setDesktopFileName("lattiko");

  using namespace lattiko;
  DesktopGame desktop(ScreenInfoOf(QGuiApplication::primaryScreen()));
  return QApplication::exec();
}
