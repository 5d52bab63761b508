#pragma once

// Helper programs of the desktop (zenity, xdg-open): found on the PATH and run without a shell.

#include <chrono>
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

// How a program that hands something on (xdg-open) ended: exited with a code, or still running after the
// wait, having handed it to a program that stays in the foreground.
struct HandOverResult {
  bool started = false;  // false when the program could not be run at all
  bool exited = false;   // false: still running when the wait ended
  int exitCode = -1;     // when exited
};

// Runs a program with an argument vector (no shell; its output goes where the game's goes) and waits up to
// `wait` for it to exit. One still running then is left to run and reaped when it ends.
HandOverResult HandOver(const std::vector<std::string>& argv, std::chrono::milliseconds wait);

// True when a program of that name is an executable file in one of the PATH folders.
bool OnPath(const std::string& program);

}  // namespace services
