#include "ui/RtfReader.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>
#include <array>
#include <vector>

namespace lattiko {

namespace {

// Deeper groups are still matched but share their parent's state, so a
// hostile file cannot grow the stack without bound.
constexpr size_t kMaxGroupDepth = 512;
constexpr int kMaxWordLength = 32;
constexpr int kMaxParameterDigits = 9;
constexpr int kDefaultHalfPoints = 24;

enum class Destination { Text, ColorTable, Skip };

struct GroupState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = kDefaultHalfPoints;
  int color = 0;
  int unicodeSkip = 1;  // fallback characters after each \u
  Destination destination = Destination::Text;
};

// Windows-1252 for the bytes 0x80 to 0x9F; the others are Latin-1.
char16_t FromCodePage1252(unsigned char byte) {
  static constexpr std::array<char16_t, 32> k80to9F = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  if (byte >= 0x80 && byte <= 0x9F) return k80to9F[byte - 0x80];
  return byte;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Destinations whose text is not shown.
bool IsSkippedDestination(const QByteArray& word) {
  static const std::array<const char*, 24> kSkipped = {
      "fonttbl", "stylesheet", "info",      "pict",     "header",   "headerl",
      "headerr", "headerf",    "footer",    "footerl",  "footerr",  "footerf",
      "footnote", "object",    "themedata", "datastore", "latentstyles", "listtable",
      "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "fldinst", "filetbl"};
  for (const char* name : kSkipped) {
    if (word == name) return true;
  }
  return false;
}

// Paragraph properties; RTF keeps them until \pard.
struct ParagraphState {
  Qt::Alignment alignment = Qt::AlignLeft;
  int leftIndent = 0;  // twips
  int firstIndent = 0;
  int spaceBefore = 0;
  int spaceAfter = 0;
  QList<int> tabs;  // twips from the paragraph's left edge
};

// RTF measures in twips; the document in pixels of a 96 dots-per-inch screen.
qreal TwipsToDocument(int twips) { return twips / 15.0; }

class RtfBuilder {
 public:
  explicit RtfBuilder(QTextDocument& document) : cursor_(&document) {}

  void Parse(const QByteArray& data) {
    const char* p = data.constData();
    const qsizetype n = data.size();
    qsizetype i = 0;
    while (i < n) {
      const char c = p[i];
      if (c == '{') {
        OpenGroup();
        ++i;
      } else if (c == '}') {
        CloseGroup();
        ++i;
      } else if (c == '\\') {
        i = ParseControl(p, n, i + 1);
      } else if (c == '\r' || c == '\n') {
        ++i;  // line breaks of the file are not text
      } else {
        Character(FromCodePage1252(static_cast<unsigned char>(c)));
        ++i;
      }
    }
    Flush();
  }

 private:
  void OpenGroup() {
    Flush();
    fallbackLeft_ = 0;
    if (stack_.size() < kMaxGroupDepth) {
      stack_.push_back(state_);
    } else {
      ++overflow_;
    }
  }

  void CloseGroup() {
    Flush();
    fallbackLeft_ = 0;
    if (overflow_ > 0) {
      --overflow_;
    } else if (!stack_.empty()) {
      if (state_.destination == Destination::ColorTable) colorTableDone_ = true;
      state_ = stack_.back();
      stack_.pop_back();
    }
  }

  // Parses the control after a backslash at i; returns the index after it.
  qsizetype ParseControl(const char* p, qsizetype n, qsizetype i) {
    if (i >= n) return i;
    const char c = p[i];
    if (IsLetter(c)) {
      QByteArray word;
      while (i < n && IsLetter(p[i])) {
        if (word.size() < kMaxWordLength) word.append(p[i]);
        ++i;
      }
      bool hasParameter = false;
      bool negative = false;
      long parameter = 0;
      if (i < n && p[i] == '-' && i + 1 < n && IsDigit(p[i + 1])) {
        negative = true;
        ++i;
      }
      int digits = 0;
      while (i < n && IsDigit(p[i])) {
        if (digits < kMaxParameterDigits) parameter = parameter * 10 + (p[i] - '0');
        ++digits;
        hasParameter = true;
        ++i;
      }
      if (negative) parameter = -parameter;
      if (i < n && p[i] == ' ') ++i;  // the delimiter space belongs to the word
      Word(word, hasParameter, static_cast<int>(parameter));
      return i;
    }
    if (c == '\'') {
      // Two hex digits; an escape cut short shows nothing.
      int byte = 0;
      int digits = 0;
      ++i;
      while (digits < 2 && i < n && HexValue(p[i]) >= 0) {
        byte = byte * 16 + HexValue(p[i]);
        ++digits;
        ++i;
      }
      if (digits == 2) Character(FromCodePage1252(static_cast<unsigned char>(byte)));
      return i;
    }
    Symbol(c);
    return i + 1;
  }

  void Symbol(char c) {
    if (c == '*') {
      // An ignorable destination: we know none worth showing.
      state_.destination = Destination::Skip;
      return;
    }
    if (c == '\\' || c == '{' || c == '}') {
      Character(static_cast<char16_t>(c));
    } else if (c == '~') {
      Character(0x00A0);
    } else if (c == '_') {
      Character(0x2011);
    } else if (c == '\r' || c == '\n') {
      Paragraph();
    }
    // "\-" (optional hyphen) and unknown symbols show nothing.
  }

  void Word(const QByteArray& word, bool hasParameter, int parameter) {
    if (state_.destination == Destination::Skip) return;
    if (fallbackLeft_ > 0) {
      --fallbackLeft_;  // a control word stands for one fallback character
      return;
    }
    const bool on = !hasParameter || parameter != 0;
    if (state_.destination == Destination::ColorTable) {
      const int value = std::clamp(parameter, 0, 255);
      int* channel = word == "red" ? &red_ : word == "green" ? &green_ : word == "blue" ? &blue_ : nullptr;
      if (channel != nullptr) {
        *channel = value;
        colorSet_ = true;
      }
      return;
    }
    if (IsSkippedDestination(word)) {
      Flush();
      state_.destination = Destination::Skip;
    } else if (word == "colortbl") {
      Flush();
      state_.destination = Destination::ColorTable;
      if (!colorTableDone_) colors_.clear();
      ResetColorEntry();
    } else if (word == "par" || word == "sect" || word == "page") {
      Paragraph();
    } else if (word == "line") {
      Character(0x2028);
    } else if (word == "tab") {
      Character(u'\t');
    } else if (word == "b") {
      SetFormat([&] { state_.bold = on; });
    } else if (word == "i") {
      SetFormat([&] { state_.italic = on; });
    } else if (word == "ul") {
      SetFormat([&] { state_.underline = on; });
    } else if (word == "ulnone") {
      SetFormat([&] { state_.underline = false; });
    } else if (word == "fs") {
      SetFormat([&] { state_.halfPoints = hasParameter ? std::clamp(parameter, 2, 400) : kDefaultHalfPoints; });
    } else if (word == "cf") {
      SetFormat([&] { state_.color = std::max(0, parameter); });
    } else if (word == "plain") {
      SetFormat([&] {
        state_.bold = state_.italic = state_.underline = false;
        state_.halfPoints = kDefaultHalfPoints;
        state_.color = 0;
      });
    } else if (word == "pard") {
      SetParagraph([&] { paragraph_ = ParagraphState{}; });
    } else if (word == "ql") {
      SetParagraph([&] { paragraph_.alignment = Qt::AlignLeft; });
    } else if (word == "qc") {
      SetParagraph([&] { paragraph_.alignment = Qt::AlignHCenter; });
    } else if (word == "qr") {
      SetParagraph([&] { paragraph_.alignment = Qt::AlignRight; });
    } else if (word == "qj") {
      SetParagraph([&] { paragraph_.alignment = Qt::AlignJustify; });
    } else if (word == "li") {
      SetParagraph([&] { paragraph_.leftIndent = std::clamp(parameter, 0, 30000); });
    } else if (word == "fi") {
      SetParagraph([&] { paragraph_.firstIndent = std::clamp(parameter, -30000, 30000); });
    } else if (word == "sb") {
      SetParagraph([&] { paragraph_.spaceBefore = std::clamp(parameter, 0, 30000); });
    } else if (word == "sa") {
      SetParagraph([&] { paragraph_.spaceAfter = std::clamp(parameter, 0, 30000); });
    } else if (word == "tx" && hasParameter) {
      SetParagraph([&] {
        if (paragraph_.tabs.size() < 64)
          paragraph_.tabs.append(std::clamp(parameter, 0, 30000));
      });
    } else if (word == "u" && hasParameter) {
      Character(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter));
      fallbackLeft_ = state_.unicodeSkip;
    } else if (word == "uc" && hasParameter) {
      state_.unicodeSkip = std::clamp(parameter, 0, 16);
    } else if (word == "emdash") {
      Character(0x2014);
    } else if (word == "endash") {
      Character(0x2013);
    } else if (word == "bullet") {
      Character(0x2022);
    } else if (word == "lquote") {
      Character(0x2018);
    } else if (word == "rquote") {
      Character(0x2019);
    } else if (word == "ldblquote") {
      Character(0x201C);
    } else if (word == "rdblquote") {
      Character(0x201D);
    }
    // Every other word is skipped.
  }

  void Character(char16_t c) {
    if (fallbackLeft_ > 0) {
      --fallbackLeft_;
      return;
    }
    if (state_.destination == Destination::Skip) return;
    if (state_.destination == Destination::ColorTable) {
      if (c == u';') {
        colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
        ResetColorEntry();
      }
      return;
    }
    pending_.append(QChar(c));
  }

  void Paragraph() {
    if (state_.destination != Destination::Text) return;
    Flush();
    cursor_.insertBlock();
  }

  template <typename Change>
  void SetFormat(Change change) {
    Flush();
    change();
  }

  template <typename Change>
  void SetParagraph(Change change) {
    if (state_.destination != Destination::Text) return;
    Flush();
    change();
    QTextBlockFormat format;
    format.setAlignment(paragraph_.alignment);
    format.setLeftMargin(TwipsToDocument(paragraph_.leftIndent));
    format.setTextIndent(TwipsToDocument(paragraph_.firstIndent));
    format.setTopMargin(TwipsToDocument(paragraph_.spaceBefore));
    format.setBottomMargin(TwipsToDocument(paragraph_.spaceAfter));
    // Qt measures tab stops from where the first line starts (after the indents).
    QList<QTextOption::Tab> tabs;
    const int lineStart = paragraph_.leftIndent + paragraph_.firstIndent;
    for (int tab : paragraph_.tabs) {
      if (tab > lineStart) tabs.append(QTextOption::Tab(TwipsToDocument(tab - lineStart), QTextOption::LeftTab));
    }
    format.setTabPositions(tabs);
    cursor_.setBlockFormat(format);
  }

  void Flush() {
    if (pending_.isEmpty()) return;
    QTextCharFormat format;
    format.setFontWeight(state_.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state_.italic);
    format.setFontUnderline(state_.underline);
    format.setFontPointSize(state_.halfPoints / 2.0);
    if (state_.color > 0 && static_cast<size_t>(state_.color) < colors_.size() &&
        colors_[static_cast<size_t>(state_.color)].isValid()) {
      format.setForeground(colors_[static_cast<size_t>(state_.color)]);
    }
    cursor_.insertText(pending_, format);
    pending_.clear();
  }

  void ResetColorEntry() {
    red_ = green_ = blue_ = 0;
    colorSet_ = false;
  }

  QTextCursor cursor_;
  ParagraphState paragraph_;
  GroupState state_;
  std::vector<GroupState> stack_;
  size_t overflow_ = 0;
  int fallbackLeft_ = 0;
  QString pending_;
  std::vector<QColor> colors_;
  bool colorTableDone_ = false;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorSet_ = false;
};

}  // namespace

bool ReadRtf(const QByteArray& rtf, QTextDocument& document) {
  document.clear();
  if (!rtf.startsWith("{\\rtf")) return false;
  RtfBuilder builder(document);
  builder.Parse(rtf);
  return true;
}

}  // namespace lattiko
