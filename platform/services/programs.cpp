/*
 * Looks programs up on the PATH and starts them directly with posix_spawnp, without a shell.
 * RunProgram collects the standard output and waits for the end; HandOver waits for a limited time
 * and then leaves the child running. Both describe the outcome in their result, which keeps its
 * default values when nothing could be spawned.
 */
#include "platform/services/programs.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace services {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    // Empty entries are skipped below. "/a:/b" gives "/a" and "/b"; then start is 6, past the size
    // of 5, and the loop ends.
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

ProgramResult RunProgram(const std::vector<std::string>& argv) {
  ProgramResult result;
  if (argv.empty()) return result;
  int out[2];
  if (pipe(out) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed before reading, or read would not see the end of the
  // output. Reading comes before waitpid, since a child that fills the pipe waits for a reader.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return result;
  }
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0)
    result.output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // posix_spawnp reports a missing program as exit code 127 of the child.
  result.started = result.exitCode != 127;
  return result;
}

HandOverResult HandOver(const std::vector<std::string>& argv, std::chrono::milliseconds wait) {
  HandOverResult result;
  if (argv.empty()) return result;
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return result;
  result.started = true;
  const auto until = std::chrono::steady_clock::now() + wait;
  // The pauses grow 2, 4, 8, 16, 32, 50, 50 ms, so a quick failure shows early and a long wait
  // costs little.
  for (auto step = std::chrono::milliseconds(2);; step = std::min(step * 2, std::chrono::milliseconds(50))) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      result.exited = true;
      result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      // posix_spawnp reports a program it could not run as exit code 127 of the child.
      result.started = result.exitCode != 127;
      return result;
    }
    if (done < 0 && errno != EINTR) return result;  // not ours to wait for: nothing known
    // Tested after waitpid, so even a wait of 0 checks the child once.
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(step);
  }
  // Still running: the handler it started stays in the foreground. Reap it whenever it ends.
  std::thread([pid] {
    // The thread outlives this call and needs only the copied pid; without its wait the ended
    // child would remain a zombie.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return result;
}

}  // namespace services
