#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// One kill-time table, appended to: the header goes in only while the file is
// empty, so runs add their rows below the ones before. Fields are written so
// any spreadsheet reads them the same: a field holding a comma or a quote is
// quoted, and numbers use "." whatever the locale.
class KillTimeCsv {
 public:
  static constexpr std::string_view kHeader = "Level,Zombie,Soldier,TimeToKill";
  // Written in place of a time when the soldiers can never kill the zombie.
  static constexpr std::string_view kNever = "never";
  // Closes the rows of one zombie.
  static constexpr std::string_view kZombieEnd = ", , ,";

  // Opens `path` for appending, made if missing; false (and a logged error)
  // when it cannot be.
  bool Open(const std::filesystem::path& path);
  void Row(int level, std::string_view zombie, std::string_view soldiers, std::optional<float> seconds);
  void EndZombie();
  // False when a write failed (full disk, say), with a logged error.
  bool Close();

  // The field as written: quoted, inner quotes doubled, when it needs it.
  static std::string Field(std::string_view text);
  // Shortest text that reads back as `value`, always with ".".
  static std::string Number(float value);

 private:
  std::filesystem::path path_;
  std::ofstream out_;
};

}  // namespace game
