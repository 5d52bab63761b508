/*
 * Pairs the save key of each ownership list with the table it counts. ReadTableSizes turns the
 * pairs into row counts, and Extend pads the stored lists to those counts. Sizes and keys are
 * matched by position alone, so both depend on one order, which is checked at compile time.
 */
#include "model/owned_lists.h"

#include <string_view>
#include <vector>

#include "model/save_data.h"

namespace owned_lists {
namespace {

using Table = TableRows (DataBase::*)() const;

struct Counted {
  std::string_view key;
  Table table;
};
// The table of each ownership list, in the order of save_keys::owned_lists.
constexpr std::array<Counted, save_keys::owned_lists.size()> kCounted{{
    {save_keys::zukan_list, &DataBase::Zukan_list},
    {save_keys::gohan_number, &DataBase::Gohan_list},
    {save_keys::acce_number, &DataBase::Acce_list},
    {save_keys::interior_number, &DataBase::Interior_list},
    {save_keys::kabegami_number, &DataBase::Kabegami_list},
    {save_keys::accessory_use_number, &DataBase::Acce_list},
    {save_keys::interior_use_number, &DataBase::Interior_list},
}};

constexpr bool InKeyOrder() {
  for (std::size_t i = 0; i < kCounted.size(); ++i)
    if (kCounted[i].key != save_keys::owned_lists[i]) return false;
  return true;
}
static_assert(InKeyOrder(), "kCounted must follow save_keys::owned_lists");

}  // namespace

TableSizes ReadTableSizes(const DataBase& tables) {
  TableSizes sizes{};
  for (std::size_t i = 0; i < kCounted.size(); ++i) {
    // Two lists count the same table: it is read once.
    std::size_t earlier = 0;
    // Ends at i when no earlier entry has the same table. For accessory_use_number it stops at
    // index 2, the acce_number entry.
    while (earlier < i && kCounted[earlier].table != kCounted[i].table)
      ++earlier;
    sizes[i] = earlier < i ? sizes[earlier] : (tables.*kCounted[i].table)().size();
  }
  return sizes;
}

void Extend(const TableSizes& sizes) {
  for (std::size_t i = 0; i < kCounted.size(); ++i) {
    const std::string key(kCounted[i].key);
    std::vector<int> counts = SaveData::GetList<int>(key, {});
    const bool wallpapers = kCounted[i].key == save_keys::kabegami_number;
    // The <= leaves one entry more than the rows: 10 rows give 11 entries. Longer lists and
    // existing counts stay as they are.
    while (counts.size() <= sizes[i])
      counts.push_back(wallpapers && counts.empty() ? 1 : 0);
    SaveData::SetList(key, counts);
  }
}

}  // namespace owned_lists
