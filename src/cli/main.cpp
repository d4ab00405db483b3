// lattiko-cli: plays Lattiko's computer players without a window.
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliArguments.h"
#include "cli/Verbs.h"

namespace lattiko::cli {

const char* const kUsage =
    "usage:\n"
    "  lattiko-cli move GAME.ltk [--last-line N] [--rnd R1,R2,...] [--hint]\n"
    "  lattiko-cli play --across A --down D --p1 T1 --p2 T2 [--opening] [--rnd R1,R2,...]\n"
    "  lattiko-cli match --across A --down D --p1 T1 --p2 T2 --games N [--seed S] [--opening]\n"
    "  lattiko-cli soak --games N [--seed S]\n"
    "player types: 1 Computer Average, 2 Computer Intelligent, 3 Computer Cheat\n";

namespace {

struct NamedVerb {
  const char* name;
  Verb run;
};

// One entry per verb; a new verb adds its file and a line here.
constexpr NamedVerb kVerbs[] = {
    {"move", MoveVerb},
    {"play", PlayVerb},
    {"match", MatchVerb},
    {"soak", SoakVerb},
};

int UsageFailure(const std::string& problem) {
  std::cerr << "lattiko-cli: " << problem << "\n" << kUsage;
  return 2;
}

}  // namespace

}  // namespace lattiko::cli

int main(int argc, char** argv) {
  using namespace lattiko::cli;
  if (argc < 2) return UsageFailure("no verb given");
  const std::string verb = argv[1];
  if (verb == "--help" || verb == "-h" || verb == "help") {
    std::cout << kUsage;
    return 0;
  }
  const std::vector<std::string> words(argv + 2, argv + argc);
  for (const NamedVerb& v : kVerbs) {
    if (verb != v.name) continue;
    try {
      return v.run(words, std::cout, std::cerr);
    } catch (const UsageError& e) {
      return UsageFailure(e.what());
    }
  }
  return UsageFailure("unknown verb " + verb);
}
