// lattiko-cli play: one whole game between two computer players.
#include <memory>
#include <ostream>

#include "cli/CliArguments.h"
#include "cli/ComputerGame.h"
#include "cli/Verbs.h"

namespace lattiko::cli {

namespace {

int Play(const Arguments& args, std::ostream& out, std::ostream& err) {
  if (!args.Plain().empty()) throw UsageError("play takes no file or word: " + args.Plain().front());
  const ComputerGameSetup setup = ReadComputerGameSetup(args);
  if (setup.type1 == kEngine || setup.type2 == kEngine) throw UsageError("an engine plays in match only");
  const auto rnd = args.Value("rnd");
  std::unique_ptr<RandomSource> random;
  if (rnd) {
    random = Replayed(ParseRandomList(*rnd));
  } else {
    random = SeededFromClock();
  }
  auto h = std::make_unique<HeadlessGame>(std::move(random), HeadlessField{}, HeadlessSound::Off);

  const ExpertSeats experts(setup);
  ComputerGameRecord record;
  try {
    record = PlayComputerGame(*h, setup, experts.Players());
  } catch (const GameStalled& stalled) {
    err << "lattiko-cli: the game stopped: " << stalled.what() << "\n";
    return 1;
  }

  out << TranscriptOf(setup, record, false);
  return 0;
}

std::vector<VerbOption> PlayOptions() {
  std::vector<VerbOption> options = ComputerGameOptions();
  options.push_back({"rnd", "R1,R2,...", false, "random numbers in [0, 1) for the whole game, used in turn"});
  return options;
}

}  // namespace

const Verb kPlayVerb{"play", "", "one game between two computer players: prints every line and the score",
                     PlayOptions(), Play};

}  // namespace lattiko::cli
