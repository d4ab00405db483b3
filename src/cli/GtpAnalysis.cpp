#include "cli/GtpAnalysis.h"

#include <algorithm>
#include <string>

#include "solver/LineValues.h"
#include "solver/SolverPosition.h"

namespace lattiko::cli {

namespace {

// The table of one analysis: as the expert's, enough for small boards.
constexpr std::size_t kMaxTableBytes = std::size_t{128} << 20;

}  // namespace

LineValues ValuesOfLines(const GameState& s, double seconds) {
  solver::SolveLimits limits;
  limits.seconds = seconds;
  const std::size_t tableBytes = std::min(solver::TableBytesFor(s.LineCount - s.LinesDrawn), kMaxTableBytes);
  const solver::LineValues analysis = solver::AnalyseLines(s, limits, tableBytes);
  LineValues result;
  if (analysis.tooLarge) {
    result.failure = "more than " + std::to_string(solver::kMaxSolverLines) + " lines are undrawn";
  } else if (!analysis.solved) {
    result.failure = "the values were not found within the time limit";
  } else {
    for (const solver::LineValue& v : analysis.lines) result.values.emplace_back(v.line, v.lower);
    std::sort(result.values.begin(), result.values.end());
  }
  return result;
}

}  // namespace lattiko::cli
