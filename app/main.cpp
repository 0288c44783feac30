// The lanehold executable. Until the desktop window exists it runs the game
// headless: `lanehold --headless --frames N [--data-dir DIR] [--seed S]`.
#include <cstdio>
#include <string>

#include "app/AppOptions.h"
#include "app/HeadlessGame.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = app::AppOptions::Parse(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "lanehold: %s\n%s", error.c_str(), app::AppOptions::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(app::AppOptions::Usage(), stdout);
    return 0;
  }
  return app::RunHeadless(*options);
}
