/*
 * Applies the stored choice on enabling, since the event reports only later changes, then follows
 * that event.
 */
#include "game/presentation/BattleHints.h"

#include "game/presentation/BattleHintsSetting.h"
#include "platform/core/GameObject.h"

namespace game {

void BattleHints::OnEnable() {
  Show(BattleHintsSetting::Enabled());
  Listen(BattleHintsSetting::OnChanged, [this](bool on) { Show(on); });
}

void BattleHints::Show(bool on) {
  if (hints) hints->SetActive(on);
}

}  // namespace game
