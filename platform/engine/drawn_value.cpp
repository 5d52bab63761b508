/*
 * Reports a drawn field's change, without a place while its component is not yet on an object.
 */
#include "platform/engine/drawn_value.h"

#include "platform/engine/engine_state.h"
#include "platform/engine/frame_code.h"
#include "platform/engine/game_object.h"

namespace engine {

ENGINE_EVERY_FRAME void CountDrawChange(const Component* at) {
  if (at && at->gameObject())
    NoteDrawChange(at->transform());
  else
    NoteDrawChange();
}

}  // namespace engine
