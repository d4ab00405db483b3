// lattiko-cli play: one whole game between two computer players.
#include <memory>
#include <ostream>

#include "cli/CliArguments.h"
#include "cli/ComputerGame.h"
#include "cli/Verbs.h"

namespace lattiko::cli {

int PlayVerb(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  const Arguments args(words, {"across", "down", "p1", "p2", "rnd"}, {"opening"});
  if (!args.Plain().empty()) throw UsageError("play takes no file or word: " + args.Plain().front());
  const ComputerGameSetup setup = ReadComputerGameSetup(args);
  const auto rnd = args.Value("rnd");
  auto h = rnd ? std::make_unique<HeadlessGame>(ParseRandomList(*rnd)) : std::make_unique<HeadlessGame>();

  ComputerGameRecord record;
  try {
    record = PlayComputerGame(*h, setup);
  } catch (const GameStalled& stalled) {
    err << "lattiko-cli: the game stopped: " << stalled.what() << "\n";
    return 1;
  }

  out << "first: " << record.first << "\n";
  out << "opening:";
  for (int line : record.opening) out << " " << line;
  out << "\n";
  for (const auto& [player, line] : record.moves) out << "move: " << player << " " << line << "\n";
  out << "score: " << record.score1 << " " << record.score2 << "\n";
  return 0;
}

}  // namespace lattiko::cli
