#include "platform/engine/drawn_value.h"

#include "platform/engine/engine_state.h"

namespace engine {

void CountDrawChange() {
  NoteDrawChange();
}

}  // namespace engine
