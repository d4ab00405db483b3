#include "ai/TraceChain.h"

#include <algorithm>

namespace lattiko {

// The trial is played on the game's own tables: every change is logged with
// the value it replaced and undone when the trace ends, so a trace costs what
// it walks rather than a copy of both tables.
class TrialOverlay {
 public:
  TrialOverlay(GameState& s, TraceWork& work) : s_(s), boxUndo_(work.boxUndo_), lineUndo_(work.lineUndo_) {
    boxUndo_.clear();
    lineUndo_.clear();
  }
  ~TrialOverlay() {
    for (auto it = lineUndo_.rbegin(); it != lineUndo_.rend(); ++it) s_.LineTable[it->first].LineDrawn = it->second;
    for (auto it = boxUndo_.rbegin(); it != boxUndo_.rend(); ++it) s_.BoxTable[it->first].BoxSides = it->second;
  }
  TrialOverlay(const TrialOverlay&) = delete;
  TrialOverlay& operator=(const TrialOverlay&) = delete;

  int Sides(int box) const { return s_.BoxTable[box].BoxSides; }
  int Drawn(int line) const { return s_.LineTable[line].LineDrawn; }
  void AddSide(int box) {
    boxUndo_.emplace_back(box, s_.BoxTable[box].BoxSides);
    s_.BoxTable[box].BoxSides += 1;
  }
  void MarkDrawn(int line) {
    lineUndo_.emplace_back(line, s_.LineTable[line].LineDrawn);
    s_.LineTable[line].LineDrawn = line;
  }
  const BoxRecord& Box(int box) const { return s_.BoxTable[box]; }
  const LineRecord& Line(int line) const { return s_.LineTable[line]; }

 private:
  GameState& s_;
  std::vector<std::pair<int, int>>& boxUndo_;
  std::vector<std::pair<int, int>>& lineUndo_;
};

bool TraceWork::Knows(const GameState& s) const {
  return known_ && boxData_ == s.BoxList.data() && listAData_ == s.LineListA.data() &&
         listBData_ == s.LineListB.data() && boxCount_ == s.BoxCount && lineCount_ == s.LineCount &&
         boxSize_ == s.BoxList.size() && listASize_ == s.LineListA.size() && listBSize_ == s.LineListB.size();
}

void TraceWork::Remember(const GameState& s) {
  known_ = true;
  boxData_ = s.BoxList.data();
  listAData_ = s.LineListA.data();
  listBData_ = s.LineListB.data();
  boxCount_ = s.BoxCount;
  lineCount_ = s.LineCount;
  boxSize_ = s.BoxList.size();
  listASize_ = s.LineListA.size();
  listBSize_ = s.LineListB.size();
  boxEnd_ = std::max(s.BoxList[0], 0);
  listAEnd_ = std::max(s.LineListA[0], 0);
  listBEnd_ = std::max(s.LineListB[0], 0);
}

namespace {

// Follows the chain outward from box c, reached over line t: every box found
// with three sides is completed by its open side, which leads on to the next.
void Walk(GameState& s, TrialOverlay& trial, int c, int t, std::vector<int>& list) {
  for (;;) {
    // When all four sides are marked, t is the line that completes c and was
    // traced itself: it is taken but not listed.
    for (int side : trial.Box(c).Sides()) {
      if (trial.Drawn(side) == 0) {
        t = side;
        list[0] += 1;
        list[list[0]] = t;
        break;
      }
    }
    trial.MarkDrawn(t);
    const LineRecord& line = trial.Line(t);
    for (int box : {line.LineBoxAboveLeft, line.LineBoxBelowRight}) {
      if (box == 0) continue;
      trial.AddSide(box);
      if (trial.Sides(box) == 4) {
        s.BoxList[0] += 1;
        s.BoxList[s.BoxList[0]] = box;
      }
    }
    int next;
    if (line.LineBoxAboveLeft != c && line.LineBoxAboveLeft != 0) {
      next = line.LineBoxAboveLeft;
    } else if (line.LineBoxBelowRight != c && line.LineBoxBelowRight != 0) {
      next = line.LineBoxBelowRight;
    } else {
      return;
    }
    c = next;
    if (trial.Sides(c) != 3) return;
  }
}

void ClearTo(std::vector<int>& list, int end) { std::fill(list.begin(), list.begin() + end + 1, 0); }

}  // namespace

void TraceChain(GameState& s, int line) {
  TraceWork work;
  TraceChain(s, line, work);
}

void TraceChain(GameState& s, int line, TraceWork& work) {
  if (work.Knows(s)) {
    ClearTo(s.BoxList, work.boxEnd_);
    ClearTo(s.LineListA, work.listAEnd_);
    ClearTo(s.LineListB, work.listBEnd_);
  } else {
    ClearTo(s.BoxList, s.BoxCount);
    ClearTo(s.LineListA, s.LineCount);
    ClearTo(s.LineListB, s.LineCount);
  }

  {
    TrialOverlay trial(s, work);
    trial.MarkDrawn(line);
    const int p = trial.Line(line).LineBoxAboveLeft;
    const int q = trial.Line(line).LineBoxBelowRight;
    // A line that completes a box changes no count here: the walk counts it.
    // The sentinel's count may grow, but it is never walked from.
    if (trial.Sides(p) < 3 && trial.Sides(q) < 3) {
      trial.AddSide(p);
      trial.AddSide(q);
    }

    if (trial.Sides(p) == 3) Walk(s, trial, p, line, s.LineListA);
    if (trial.Sides(q) == 3) {
      Walk(s, trial, q, line, s.LineListB);
    } else if (trial.Sides(q) == 4) {
      // The first walk came round and completed the box across the line: a ring.
      const int lastTaken = s.LineListA[s.LineListA[0]];
      for (int side : trial.Box(q).Sides()) {
        if (side == lastTaken) {
          s.LineListB[0] = -1;
          break;
        }
      }
    }
  }
  work.Remember(s);
}

void ListTracedChain(GameState& s, int line) {
  s.LineListA[0] += 1;
  s.LineListA[s.LineListA[0]] = line;
  const int b = s.LineListB[0];
  for (int i = 1; i <= b; ++i) s.LineListA[s.LineListA[0] + i] = s.LineListB[i];
  if (b > 0) s.LineListA[0] += b;
}

void ListTracedChain(GameState& s, int line, TraceWork& work) {
  ListTracedChain(s, line);
  if (work.Knows(s)) work.listAEnd_ = std::max(work.listAEnd_, s.LineListA[0]);
}

}  // namespace lattiko
