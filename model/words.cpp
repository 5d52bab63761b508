/*
 * Chooses a slot's vocabulary key by exact comparison: a flag of 2 still gives the shared set.
 */
#include "model/words.h"

#include "model/save_data.h"
#include "model/save_keys.h"

std::string Words::Key_for(int slot) {
  if (SaveData::GetFloat(save_keys::tango_kobetu(slot), 0) == 1.0f) return save_keys::Words_of(slot);
  return save_keys::Words;
}
