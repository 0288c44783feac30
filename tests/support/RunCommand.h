#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct CommandResult {
  int exitCode = -1;
  std::string output;  // standard output; add " 2>&1" to the command for the errors too
};

// Runs a shell command built by the test from fixed strings and paths of its
// own, and waits for it.
inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
    result.output.append(buffer.data(), read);
  }
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Runs the game's executable with the arguments, errors included in the output.
inline CommandResult RunLanehold(const std::string& arguments) {
  return RunCommand(std::string(LANEHOLD_EXE) + " " + arguments + " 2>&1");
}

}  // namespace testing_support
