#include "model/data_base.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/engine/resources.h"

namespace {

std::string_view TrimBlanks(std::string_view cell) {
  const char* blanks = " \t\r\n";
  std::size_t first = cell.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return cell.substr(first, cell.find_last_not_of(blanks) - first + 1);
}

template <class T>
T ParseNumber(std::string_view cell) {
  std::string_view text = TrimBlanks(cell);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument("table cell is not a number: \"" + std::string(cell) + "\"");
  }
  return value;
}

}  // namespace

TableRows DataBase::Split(std::string_view text) {
  // One pass over the characters: a comma ends a cell, a line break ends a row, empty lines are skipped.
  TableRows rows;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* const line = p;
    const char* cell = p;
    std::vector<std::string> cells;
    for (; p < end && *p != '\r' && *p != '\n'; ++p) {
      if (*p == ',') {
        cells.emplace_back(cell, p);
        cell = p + 1;
      }
    }
    if (p != line) {
      cells.emplace_back(cell, p);
      rows.push_back(std::move(cells));
    }
    ++p;  // the line break
  }
  return rows;
}

int DataBase::Int(std::string_view cell) {
  return ParseNumber<int>(cell);
}

float DataBase::Float(std::string_view cell) {
  return ParseNumber<float>(cell);
}

TableRows DataBase::Read_csv(const std::string& file) {
  std::optional<std::string> text = engine::Resources::LoadText("database/" + file);
  if (!text) throw std::runtime_error("data table \"" + file + "\" is not packaged");
  return Split(*text);
}
