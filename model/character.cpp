#include "model/character.h"

#include "model/data_base.h"

int Character::Species_id(const std::string& s_name) {
  return Species_id(s_name, DataBase().Zukan_list());
}

int Character::Species_id(const std::string& s_name, const TableRows& rows) {
  for (std::size_t row = 1; row < rows.size(); ++row) {
    if (rows[row].at(1) == s_name) return DataBase::Int(rows[row].at(0)) - 1;
  }
  return 1;
}
