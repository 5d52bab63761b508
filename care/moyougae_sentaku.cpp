/*
 * Reads the pressed row's tag and either applies its wallpaper straight away or starts the
 * inherited step, which ends in Act with the interior to place.
 */
#include "care/moyougae_sentaku.h"

#include "care/moyougae_start.h"
#include "model/item_data.h"
#include "platform/engine/game_object.h"
#include "scenekit/scene_rules.h"

void MoyougaeSentaku::OnPointerDown(engine::PointerEventData&) {
  if (const auto* tag = GetComponent<ItemData>()) {
    category = tag->category;
    id = tag->id;
  }
  t_script = &scene_rules::Need<MoyougaeStart>("startscript");
  if (category == MoyougaeStart::kKabegami) {
    t_script->Choose_Kabegami(id);
    return;
  }
  if (const auto* tag = GetComponent<ItemData>()) Interior = tag->Object_o;
  BeginStep(*t_script);
}

void MoyougaeSentaku::Act() {
  // t_script stays null until a press finds the controller.
  if (t_script) t_script->Place(*gameObject(), id, Interior);
}
