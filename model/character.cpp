#include "model/character.h"

#include <cstddef>

#include "model/data_base.h"
#include "platform/engine/log.h"

namespace {

// True when a "zukan_db" row has a name to match and a species number (1 or more) in column 0.
bool Readable(const std::vector<std::string>& row, int& id) {
  if (row.size() < 2) return false;
  try {
    id = DataBase::Int(row[0]);
  } catch (const std::exception&) {
    return false;
  }
  return id >= 1;
}

// Tells of the rows a lookup passed over, once for a table: the lookup runs with every speech line.
void TellUnreadable(std::size_t count, const std::vector<std::string>* first) {
  if (count == 0) return;
  static std::string told;  // the first unreadable row last told
  std::string row;
  for (const std::string& cell : *first)
    row += (row.empty() ? "" : ",") + cell;
  if (row == told) return;
  told = row;
  engine::Log::Warning("zukan_db: " + std::to_string(count) +
                       " row(s) without a name or a species number passed over, the first \"" +
                       row.substr(0, 80) + "\"");
}

}  // namespace

int Character::Species_id(const std::string& s_name) {
  return Species_id(s_name, DataBase().Zukan_list());
}

int Character::Species_id(const std::string& s_name, const TableRows& rows) {
  std::size_t unreadable = 0;
  const std::vector<std::string>* first = nullptr;
  for (std::size_t row = 1; row < rows.size(); ++row) {
    int id = 0;
    if (!Readable(rows[row], id)) {
      if (unreadable++ == 0) first = &rows[row];
      continue;
    }
    if (rows[row][1] == s_name) {
      TellUnreadable(unreadable, first);
      return id - 1;
    }
  }
  TellUnreadable(unreadable, first);
  return 1;
}
