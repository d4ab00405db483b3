// Solves a list of positions, each with a fresh table of one fixed size, and
// prints each one's value and positions searched and the totals. Run under
// valgrind by bench/solver-set, which adds the instructions spent in the
// solves; the values are checked against the list, so a faster solver that
// changes a value fails here.
//
// A list has one position a line: "ACROSS DOWN VALUE : LINE LINE ...", the
// game's lines in the order they were drawn, VALUE the net boxes still to be
// won by the player to move with perfect play; "#" starts a comment.
#include <chrono>
#include <sys/resource.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/HeadlessGame.h"
#include "solver/Solver.h"
#include "solver/SolverTestSupport.h"

namespace {

struct ListedPosition {
  int across = 0, down = 0, value = 0;
  std::vector<int> lines;
};

bool ReadList(const std::string& path, std::vector<ListedPosition>& out) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "lattiko_solver_set: cannot read " << path << "\n";
    return false;
  }
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (const size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream line(text);
    ListedPosition p;
    std::string colon;
    if (!(line >> p.across >> p.down >> p.value >> colon) || colon != ":" || p.across < 1 || p.down < 1 ||
        p.across > 16 || p.down > 16) {
      std::cerr << "lattiko_solver_set: " << path << ":" << number << ": not \"ACROSS DOWN VALUE : LINES\"\n";
      return false;
    }
    const int lineCount = (p.down + 1) * p.across + (p.across + 1) * p.down;
    std::vector<bool> seen(static_cast<size_t>(lineCount) + 1, false);
    for (int n; line >> n;) {
      if (n < 1 || n > lineCount || seen[static_cast<size_t>(n)]) {
        std::cerr << "lattiko_solver_set: " << path << ":" << number << ": line " << n << " is not a new line\n";
        return false;
      }
      seen[static_cast<size_t>(n)] = true;
      p.lines.push_back(n);
    }
    if (!line.eof()) {
      std::cerr << "lattiko_solver_set: " << path << ":" << number << ": a line number is not a number\n";
      return false;
    }
    out.push_back(p);
  }
  return true;
}

// The processor time of every thread of this process so far.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int Usage() {
  std::cerr << "usage: lattiko_solver_set LIST [--table-mb N] [--threads N] [--defer-from LINES]"
               " [--defer-plies LINES]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lattiko;
  if (argc < 2) return Usage();
  std::size_t tableMegabytes = 256;
  int threads = 1;
  int deferFrom = solver::SolveLimits{}.deferFrom;
  int deferPlies = solver::SolveLimits{}.deferPlies;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return Usage();
    const long n = std::strtol(argv[++i], nullptr, 10);
    if (n < 0 || n > 65536) return Usage();
    if (option == "--defer-from") {
      deferFrom = static_cast<int>(n);
    } else if (option == "--defer-plies") {
      deferPlies = static_cast<int>(n);
    } else if (n == 0) {
      return Usage();
    } else if (option == "--table-mb") {
      tableMegabytes = static_cast<std::size_t>(n);
    } else if (option == "--threads") {
      threads = static_cast<int>(n);
    } else {
      return Usage();
    }
  }
  std::vector<ListedPosition> list;
  if (!ReadList(argv[1], list)) return 2;

  HeadlessGame game(Replayed({0.0f}), {800, 600});
  std::uint64_t totalNodes = 0;
  double totalSeconds = 0, totalProcessor = 0;
  bool allAgree = true;
  for (size_t i = 0; i < list.size(); ++i) {
    const ListedPosition& p = list[i];
    game.NewGrid(p.across, p.down);
    GameState& s = game.g();
    s.CurrentPlayer = 1;
    for (const int line : p.lines) {
      if (testing::DrawForTest(s, line, s.CurrentPlayer) == 0) s.CurrentPlayer = 3 - s.CurrentPlayer;
    }
    solver::Solver solver(tableMegabytes << 20);
    solver.MakeTableNow();  // its pages in memory before the clock starts
    solver::SolveLimits limits;
    limits.threads = threads;
    limits.deferFrom = deferFrom;
    limits.deferPlies = deferPlies;
    limits.bestLines = solver::SolveLimits::BestLines::None;
    const double processorBefore = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    const solver::SolveResult r = solver.Solve(s, limits);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double processor = ProcessorSeconds() - processorBefore;
    totalProcessor += processor;
    const bool agrees = r.solved && r.value == p.value;
    allAgree = allAgree && agrees;
    totalNodes += r.nodes;
    totalSeconds += seconds;
    std::printf("position %zu: %dx%d undrawn %d value %d%s nodes %llu seconds %.3f processor %.3f\n", i + 1, p.across,
                p.down, s.LineCount - s.LinesDrawn, r.value, agrees ? "" : " (WRONG)",
                static_cast<unsigned long long>(r.nodes), seconds, processor);
  }
  std::printf("total: positions %zu nodes %llu seconds %.3f processor %.3f\n", list.size(),
              static_cast<unsigned long long>(totalNodes), totalSeconds, totalProcessor);
  return allAgree ? 0 : 1;
}
