/*
 * Each render condenses a fresh state capture into one text line and compares it with the last one
 * written.
 */
#include "app/StateTrace.h"

#include "game/economy/CoinsCounter.h"
#include "game/flow/SaveStateReport.h"
#include "platform/store/Json.h"

namespace app {

StateTrace::StateTrace(const std::filesystem::path& file) : out_(file) {}

void StateTrace::Render() {
  const platform::JsonRecord state = game::SaveStateReport::Capture();
  const float money = state.contains("money") ? state["money"].get<float>() : 0.0f;
  std::string line = std::to_string(game::CoinsCounter::StoredAmount(money)) + " " +
                     platform::ToCompactJson(game::SaveStateReport::Purchases(state));
  // The first render always writes: last_ starts empty, while line holds at least the space.
  if (line == last_) return;
  out_ << line << '\n';
  last_ = std::move(line);
}

}  // namespace app
