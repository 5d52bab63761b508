#pragma once

// Helper programs of the desktop (zenity, xdg-open): found on the PATH and run without a shell.

#include <functional>
#include <string>
#include <vector>

namespace services {

// What a finished helper program reported.
struct ProgramResult {
  bool started = false;  // false when the program could not be run at all
  int exitCode = -1;
  std::string output;  // its standard output
};

// Runs a program with an argument vector (no shell), waits for it and returns its standard output.
using ProgramRunner = std::function<ProgramResult(const std::vector<std::string>& argv)>;
ProgramResult RunProgram(const std::vector<std::string>& argv);

// True when a program of that name is an executable file in one of the PATH folders.
bool OnPath(const std::string& program);

}  // namespace services
