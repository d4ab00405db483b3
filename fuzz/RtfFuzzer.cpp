// Feeds arbitrary bytes to the help viewer's RTF reader.
#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ui/RtfReader.h"

// Fontconfig keeps its caches for the life of the process, allocated when
// the first document is laid out; they are not the reader's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The document needs fonts, and fonts a GUI application; no screen is needed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(*argc, *argv);
  // Loads the font database once, before the leak checks of the inputs.
  QTextDocument warmUp;
  warmUp.setPlainText("warm up");
  warmUp.setTextWidth(400);
  (void)warmUp.size();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QTextDocument document;
  const bool read = lattiko::ReadRtf(rtf, document);
  if (!read && !document.isEmpty()) {
    std::fprintf(stderr, "finding: data that is not RTF left text in the document\n");
    std::abort();
  }
  // Laying the document out is what the viewer does next.
  document.setTextWidth(400);
  (void)document.size();
  return 0;
}
