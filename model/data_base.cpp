/*
 * Turns a packaged table's text into rows of string cells, and single cells into numbers. Read_csv
 * loads the text and hands it to Split, which leaves the cells as they are; blanks are trimmed and
 * bad numbers refused only when a cell goes through Int or Float.
 */
#include "model/data_base.h"

#include <charconv>
#include <cstring>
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
  // from_chars takes no leading plus, so "+5" is cut to "5"; "+-5" keeps its plus and is refused
  // instead of being read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "12a" stops at the "a" and throws, as does "1.5" read
  // as an int. A value out of the type's range sets ec and throws too.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument("table cell is not a number: \"" + std::string(cell) + "\"");
  }
  return value;
}

}  // namespace

TableRows DataBase::Split(std::string_view text) {
  // One pass: each line is found with one scan for its break, each cell with one scan for its comma.
  // Empty lines are skipped.
  TableRows rows;
  const char* p = text.data();
  const char* const end = p + text.size();
  std::size_t width = 0;  // cells of the row before: rows of a table are alike
  while (p < end) {
    const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (lineEnd == nullptr) lineEnd = end;
    // A CR before the LF ends the line first. In "a\r\nb" the next pass then starts on the LF,
    // finds an empty line and skips it, so CR LF adds no row.
    if (const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(lineEnd - p)))
      lineEnd = static_cast<const char*>(cr);
    if (lineEnd != p) {
      std::vector<std::string> cells;
      cells.reserve(width);
      // Stops after the cell with no comma behind it, so a trailing comma yields a last empty
      // cell: "a,,b," gives "a", "", "b" and "".
      for (const char* cell = p;;) {
        const auto* comma =
            static_cast<const char*>(std::memchr(cell, ',', static_cast<std::size_t>(lineEnd - cell)));
        const char* const cellEnd = comma != nullptr ? comma : lineEnd;
        cells.emplace_back(cell, static_cast<std::size_t>(cellEnd - cell));
        if (comma == nullptr) break;
        cell = comma + 1;
      }
      width = cells.size();
      rows.push_back(std::move(cells));
    }
    p = lineEnd + 1;  // past the line break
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
