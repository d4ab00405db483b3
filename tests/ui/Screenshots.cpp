// Grabs pictures of the game's windows into a folder, for a look by eye:
//   lattiko_screenshots <folder>   (run where the help texts are, offscreen)
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTimer>

#include "DesktopHarness.h"
#include "FastClockPump.h"
#include "ui/frmDefineGrid.h"
#include "ui/frmDefinePlayers.h"
#include "ui/frmFileOpen.h"
#include "ui/frmFileSave.h"
#include "platform/qt/QtMessageBox.h"
#include "ui/WindowRules.h"
#include "ui/frmHelp.h"

using namespace lattiko;

namespace {

void Save(QWidget* widget, const QString& folder, const QString& name) {
  QCoreApplication::processEvents();
  widget->grab().save(folder + "/" + name + ".png");
}

// Shows a real message box and grabs it once it is up.
void SaveMessage(const std::string& text, const std::string& title, MessageButtons buttons, MessageIcon icon,
                 const QString& folder, const QString& name) {
  QtMessageBox box;
  QTimer::singleShot(300, [&] {
    if (QWidget* shown = QApplication::activeModalWidget()) {
      shown->grab().save(folder + "/" + name + ".png");
      shown->close();
    }
  });
  box.Show(text, title, buttons, icon);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString(argv[1]) : QDir::currentPath();
  lattiko::testing::DesktopHarness h;
  Game& g = h.g();
  frmLattikoMain& window = *h.window;
  window.resize(window.width(), window.height());
  Save(&window, folder, "01-start-up");
  for (const char* name : {"mnuFile", "mnuGame", "mnuOptions", "mnuHelp"}) {
    QMenu* menu = window.findChild<QMenu*>(name);
    menu->popup(window.mapToGlobal(QPoint(0, 0)));
    Save(menu, folder, QString("00-") + name);
    menu->hide();
  }

  // A person against the computer: the person's moves are made by the picture taker.
  g.PlayerType[1] = Humanoid;
  g.PlayerType[2] = ComputerIntelligent;
  g.BoxesAcross = 10;
  g.BoxesDown = 8;
  int turns = 0;
  bool pausedShot = false;
  h.pump.onIdle = [&] {
    ++turns;
    if (turns == 12) {
      window.RunMenuCommand("mnuHint");
      Save(&window, folder, "03-hint");
    }
    if (turns == 20 && !pausedShot) {
      pausedShot = true;
      Save(&window, folder, "02-game-against-computer");
    }
    // Play the hint's line, or any free line near the pointer.
    window.RunMenuCommand("mnuHint");
    if (g.GhostLine > 0) FieldPressed(g);
  };
  window.RunMenuCommand("mnuAuto");
  Save(&window, folder, "04-winner");

  window.RunMenuCommand("mnuDraw");
  Save(&window, folder, "05-set-up");

  window.RunMenuCommand("mnuGrid");
  Save(window.gridDialog, folder, "10-grid-dialog");
  window.gridDialog->close();
  window.RunMenuCommand("mnuPlayers");
  Save(window.playersDialog, folder, "11-players-dialog");
  window.playersDialog->close();
  window.RunMenuCommand("mnuSave");
  Save(window.saveDialog, folder, "12-save-dialog");
  window.saveDialog->close();
  window.RunMenuCommand("mnuOpen");
  Save(window.openDialog, folder, "13-open-dialog");
  window.openDialog->close();
  window.RunMenuCommand("mnuLattikoHelp");
  Save(window.helpWindow, folder, "14-help");
  window.helpWindow->rtfHelp->find("Drawing a line");
  window.helpWindow->rtfHelp->find("Exchange");
  Save(window.helpWindow, folder, "14b-help-commands");
  window.helpWindow->close();
  QCoreApplication::processEvents();
  window.RunMenuCommand("mnuHistory");
  Save(window.helpWindow, folder, "15-history");
  window.helpWindow->close();
  SaveMessage(AboutText(kAboutLines), kAboutTitle, MessageButtons::Ok, MessageIcon::None, folder, "20-about");
  SaveMessage(kResizeWarningText, kResizeWarningTitle, MessageButtons::Ok, MessageIcon::Exclamation, folder,
              "21-resize-warning");
  SaveMessage(kExitText, kExitTitle, MessageButtons::YesNo, MessageIcon::Question, folder, "22-exit");
  return 0;
}
