/*
 * Stamps the moments a watched object is enabled and disabled, and compares them with the present
 * time to tell whether it still shields what lay under it or may already take a press.
 */
#include "scenekit/panel_watch.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

void PanelWatch::On(engine::GameObject* object) {
  if (object && !object->GetComponent<PanelWatch>()) object->AddComponent<PanelWatch>();
}

bool PanelWatch::Covers(const engine::GameObject* object) {
  if (!object) return false;
  if (object->activeInHierarchy()) return true;
  const PanelWatch* watch = object->GetComponent<PanelWatch>();
  // A panel hidden at 5.0 seconds still covers at 5.1 and no longer at 5.3.
  return watch && engine::Time::timeAsDouble() - watch->hiddenAt_ < kSettleSeconds;
}

bool PanelWatch::Settled(const engine::GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  const PanelWatch* watch = object->GetComponent<PanelWatch>();
  return !watch || engine::Time::timeAsDouble() - watch->shownAt_ >= kSettleSeconds;
}

void PanelWatch::OnEnable() {
  shownAt_ = engine::Time::timeAsDouble();
}

void PanelWatch::OnDisable() {
  hiddenAt_ = engine::Time::timeAsDouble();
}
