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
  TableRows rows;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    if (!line.empty()) {
      std::vector<std::string> cells;
      std::size_t from = 0;
      for (;;) {
        std::size_t comma = line.find(',', from);
        cells.emplace_back(line.substr(from, comma == std::string_view::npos ? line.npos : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
      }
      rows.push_back(std::move(cells));
    }
    begin = end + 1;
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
