#pragma once

// The fairy's dialogue lines as read from resources/dialogue/*.txt: for every theme and species index the
// lines in their order, each a sequence of literal fragments and slot references. Talks joins them with the
// slot values of the moment.
//
// File format, one dialogue line per text line (UTF-8; "#" comments and empty lines are ignored):
//   <theme><TAB><species index><TAB><text>
// where the text writes a slot as {master} and a row break of the bubble as the two characters \n.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DialogueData {
 public:
  static constexpr int kSpecies = 82;

  // The twelve themes, in the order of the Talks table fields.
  enum class Theme {
    Ftalk,
    Ftalk_food,
    Ftalk_surukoto,
    Ftalk_place,
    Ftalk_foodsurukoto,
    Ftalk_surukotoplace,
    Ftalk_placefood,
    Ftalk_morning,
    Ftalk_daytime,
    Ftalk_night,
    Ftalk_nadenade,
    Ftalk_tokubetu,
  };
  static constexpr int kThemes = 12;

  // The thirteen slots, in the order of the Talks slot fields.
  enum class Slot {
    food,
    surukoto,
    place,
    master,
    fairy,
    aisatu,
    itadaki,
    gotisou,
    itteki,
    tadaima,
    okaeri,
    arigatou,
    oisii
  };
  static constexpr int kSlots = 13;

  // Number of lines in every situation entry (ids 0 to 6).
  static constexpr int kSituations = 7;
  // What an empty general or stroking entry says, and a missing situation line.
  static constexpr std::string_view kNeutralLine = "…";

  // The family files under resources/dialogue/, without ".txt".
  static constexpr std::array<std::string_view, 6> kFiles = {"kurione", "nido", "piyo",
                                                             "powan",   "poni", "doran"};

  // One part of a line: a literal fragment (slot empty) or a slot reference.
  struct Part {
    std::optional<Slot> slot;
    std::string text;
    bool operator==(const Part&) const = default;
  };
  using Line = std::vector<Part>;

  // The lines of one theme for one species index, in their order.
  const std::vector<Line>& Entry(Theme theme, int species) const;

  // Adds the lines of one file's text. A malformed line is skipped with a log line "<file>:<line>: <why>".
  // Returns the number of skipped lines.
  int Parse(std::string_view text, std::string_view fileName);

  // Makes the data safe to speak from: an empty general or stroking entry gets the neutral line, and a
  // situation entry is padded with it (or cut) to exactly seven lines. Each mending is logged.
  void FillGaps();

  // Reads the six family files through the engine's resources and fills the gaps; a missing file is logged.
  static DialogueData Load();
  // The game's lines, loaded on first use and kept for the process.
  static const DialogueData& Game();

  static std::optional<Theme> ThemeNamed(std::string_view name);
  static std::string_view ThemeName(Theme theme);
  static std::optional<Slot> SlotNamed(std::string_view name);
  static std::string_view SlotName(Slot slot);

 private:
  std::vector<Line>& MutableEntry(Theme theme, int species);

  std::array<std::array<std::vector<Line>, kSpecies>, kThemes> lines_;
};
