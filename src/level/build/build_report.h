// What the build steps have to say while they run: plain log lines for the
// build window, and whether a step refused the build (nothing may be written
// then). Steps never stop the program; the build driver reads the report
// after each step.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct TBuildReport {
  std::vector<std::string> Lines;
  bool Refused = false;
  std::string Refusal;  // the last line that refused the build

  // A line about something left out or changed; the build goes on.
  void Note(std::string line) { Lines.push_back(std::move(line)); }
  // A line about something the level cannot hold: no file may be written.
  void Refuse(std::string line) {
    Refused = true;
    Refusal = line;
    Lines.push_back(std::move(line));
  }
  void Clear() {
    Lines.clear();
    Refused = false;
    Refusal.clear();
  }
};
