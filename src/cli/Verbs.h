#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace lattiko::cli {

// Each verb takes the words after its name and returns the exit status:
// 0 done, 1 a file or game that cannot be used, 2 a usage error (thrown as
// UsageError and reported by main).
using Verb = int (*)(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

int MoveVerb(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);
int PlayVerb(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);
int MatchVerb(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);
int SoakVerb(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// The usage lines of every verb.
extern const char* const kUsage;

}  // namespace lattiko::cli
