#pragma once

// Reader of the game's catalogue: the six packaged tables under "database/". Every call loads and splits
// the table again; nothing is kept. Row 0 is the header, and column 0 of every data row is its row index.

#include <string>
#include <string_view>
#include <vector>

// Rows of text cells, in the order of the table's text.
using TableRows = std::vector<std::vector<std::string>>;

class DataBase {
 public:
  TableRows Zukan_list() const { return Read_csv("zukan_db"); }        // species
  TableRows Gohan_list() const { return Read_csv("gohan_db"); }        // foods
  TableRows Acce_list() const { return Read_csv("acce_db"); }          // accessories
  TableRows Interior_list() const { return Read_csv("interior_db"); }  // room objects
  TableRows Kabegami_list() const { return Read_csv("kabegami_db"); }  // wallpapers
  TableRows Sonota_list() const { return Read_csv("sonota_db"); }      // special goods

  // Splits table text into rows: lines end at every CR and every LF, empty lines are dropped (a line of
  // blanks stays), and every comma separates two cells. No quoting, no trimming.
  static TableRows Split(std::string_view text);

  // A number cell, as the tables write it: decimal text in the C locale, blanks around it allowed.
  // Throws std::invalid_argument naming the cell when it is not a number.
  static int Int(std::string_view cell);
  static float Float(std::string_view cell);

 private:
  // The rows of "database/" + file; throws std::runtime_error naming the table when it is not packaged.
  static TableRows Read_csv(const std::string& file);
};
