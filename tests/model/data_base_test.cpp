/*
 * Checks how CSV text becomes rows of string cells, how cells become numbers, and how the named
 * tables are read from the resources. Split and the number parsers are fed literal text, so they
 * need no files. The reader tests use the packaged tables first, then a temporary resource root
 * whose content they control. Rows keep the header at index 0, so data starts at index 1.
 */
#include "model/data_base.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/resource_root.h"

namespace {

using Rows = TableRows;

// The format is simpler than usual CSV: quotes do not protect a comma and stay in the cell, blanks
// are kept, and a final comma makes one more empty cell. Only lines with no characters at all
// vanish.
TEST(DataBaseSplit, SplitsLinesAndCellsExactly) {
  struct Case {
    const char* name;
    std::string text;
    Rows rows;
  };
  const Case cases[] = {
      {"LF line ends", "id,name\n1,もも\n", {{"id", "name"}, {"1", "もも"}}},
      {"CR LF line ends", "id,name\r\n1,もも\r\n", {{"id", "name"}, {"1", "もも"}}},
      {"CR line ends, no final line end", "id,name\r1,もも", {{"id", "name"}, {"1", "もも"}}},
      {"blank lines vanish", "a\n\n\r\n\rb\n\n", {{"a"}, {"b"}}},
      {"a line of blanks stays", "a\n  \nb", {{"a"}, {"  "}, {"b"}}},
      {"empty cells stay", "1,,x,", {{"1", "", "x", ""}}},
      {"a comma in quotes still splits", "1,\"a,b\",c", {{"1", "\"a", "b\"", "c"}}},
      {"cells are not trimmed", " a , b\t", {{" a ", " b\t"}}},
      {"header only", "id,name\n", {{"id", "name"}}},
      {"empty text", "", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataBase::Split(c.text), c.rows) << c.name;
}

TEST(DataBaseCells, ParsesNumbersInTheCLocale) {
  EXPECT_EQ(DataBase::Int("12"), 12);
  EXPECT_EQ(DataBase::Int(" -3 "), -3);
  EXPECT_EQ(DataBase::Int("+7"), 7);
  // Compared exactly, without a tolerance: the parsed value must be the same float the literal
  // gives.
  EXPECT_EQ(DataBase::Float("-3.91"), -3.91f);
  EXPECT_EQ(DataBase::Float("0.5"), 0.5f);
  EXPECT_EQ(DataBase::Float("200"), 200.0f);
  // The whole cell has to be one number. An empty cell is an error, not 0, and digits outside
  // ASCII do not count.
  for (const char* bad : {"", " ", "x", "1.5", "1 2", "+-1", "１"}) {
    EXPECT_THROW(DataBase::Int(bad), std::invalid_argument) << '"' << bad << '"';
  }
  EXPECT_THROW(DataBase::Float("0,5"), std::invalid_argument);
}

TEST(DataBaseRead, EveryReaderGivesItsTableFreshOnEveryCall) {
  DataBase data;
  EXPECT_EQ(data.Zukan_list().size(), 83u);
  EXPECT_EQ(data.Zukan_list().at(1).at(2), "kurione1");
  EXPECT_EQ(data.Kabegami_list().at(1).at(2), "haikei1");
  EXPECT_EQ(data.Sonota_list().at(2).at(2), "sokusinzai");
  for (const Rows& rows : {data.Gohan_list(), data.Acce_list(), data.Interior_list()}) {
    // Stops here if a table is short, because the lines below index row 1 unchecked.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "id");
    EXPECT_EQ(rows[1][0], "1");
  }

  // A caller owns its rows: changing them changes nothing for the next call.
  Rows rows = data.Gohan_list();
  rows[1][1] = "changed";
  EXPECT_NE(data.Gohan_list()[1][1], "changed");
}

TEST(DataBaseRead, TableReadAgainSeesTheNewTextAndAMissingTableIsNamed) {
  ResourceRoot root;
  root.Write("database/acce_db.csv", "id,name\r\n1,リボン\r\n");
  DataBase data;
  EXPECT_EQ(data.Acce_list(), (Rows{{"id", "name"}, {"1", "リボン"}}));
  // Same DataBase object, new text: a table cached at the first read would still have 2 rows
  // instead of 3.
  root.Write("database/acce_db.csv", "id,name\n1,リボン\n2,ぼうし\n");
  EXPECT_EQ(data.Acce_list().size(), 3u);

  try {
    // Only acce_db was written under this root, so this table cannot be found.
    data.Sonota_list();
    ADD_FAILURE() << "no error for a table that is not packaged";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("sonota_db"), std::string::npos) << error.what();
  }
}

}  // namespace
