/*
 * Copies the pressed row's id and prefab from its ItemData, then begins the palette step; Act
 * later passes them to KisekaeStart's Put_On.
 */
#include "care/kisekae_sentaku.h"

#include "care/kisekae_start.h"
#include "model/item_data.h"
#include "platform/engine/game_object.h"
#include "scenekit/scene_rules.h"

void KisekaeSentaku::OnPointerDown(engine::PointerEventData&) {
  if (const auto* tag = GetComponent<ItemData>()) {
    id = tag->id;
    Accessory = tag->Object_o;
  }
  t_script = &scene_rules::Need<KisekaeStart>("startscript");
  BeginStep(*t_script);
}

void KisekaeSentaku::Act() {
  if (t_script) t_script->Put_On(*gameObject(), id, Accessory);
}
