#include <QApplication>
#include <QScreen>

#include "core/GameDriver.h"
#include "platform/FileSystem.h"
#include "platform/SeededRandomSource.h"
#include "platform/qt/QtColorChooser.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/sdl/SdlWavePlayer.h"
#include "ui/frmLattikoMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Lattiko");
  QApplication::setApplicationVersion("3.2");
  QApplication::setDesktopFileName("lattiko");

  using namespace lattiko;
  const ScreenInfo screen = ScreenInfoOf(QGuiApplication::primaryScreen());
  // The field's raster is built with the screen's twips per pixel.
  GameState measured;
  SetTwipsPerPixel(measured, screen);
  RasterSurface field(measured.TwipsPerPixelX, measured.TwipsPerPixelY);
  QtEventPump events;
  QtMessageBox messages;
  SdlWavePlayer wave;
  DiskFileSystem files;
  SeededRandomSource random;
  QtColorChooser colors;

  Game game(Services{field, events, messages, wave, files, random});
  SetTwipsPerPixel(game, screen);

  frmLattikoMain window(game, events, colors);
  messages.SetParent(&window);
  colors.SetParent(&window);
  window.Load(screen);
  return QApplication::exec();
}
