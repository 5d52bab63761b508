/*
 * Clamps the trip length on each read and leaves the save itself unchanged.
 */
#include "model/tanken_list.h"

#include <algorithm>

#include "model/save_data.h"
#include "model/save_keys.h"

namespace trip {

int StoredLength() {
  return std::clamp(SaveData::GetInt(save_keys::tanken_time_v, 0), 0, kLong);
}

}  // namespace trip
