#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/WorldSystem.h"

namespace app {

// Writes, at the end of every frame where it changed, the state a purchase
// stores: the wallet as stored (a whole number) and what was bought, one
// line "<wallet> <purchases as JSON>". A restart after a crash must find one
// of these states; the kill tests compare against it.
class StateTrace : public platform::WorldSystem {
 public:
  explicit StateTrace(const std::filesystem::path& file);
  bool ok() const { return static_cast<bool>(out_); }
  void Render() override;

 private:
  std::ofstream out_;
  std::string last_;
};

}  // namespace app
