/*
 * Turns tab-separated dialogue text into a table indexed by theme and species, each cell a list of
 * lines already cut into literal text and slot references. Load feeds every file through Parse
 * into one shared table, then FillGaps mends the whole, and Game keeps the result. A malformed row
 * costs only itself: Parse logs it and goes on. Names and enum values are matched by array
 * position, in both directions.
 */
#include "home/dialogue_data.h"

#include <charconv>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace {

// The position is the Theme value, so an entry moved here without the enum would file lines under
// the wrong theme. A name too many fails to compile, but one too few would leave an empty view at
// the end.
constexpr std::array<std::string_view, DialogueData::kThemes> kThemeNames = {
    "Ftalk",           "Ftalk_food",         "Ftalk_surukoto",
    "Ftalk_place",     "Ftalk_foodsurukoto", "Ftalk_surukotoplace",
    "Ftalk_placefood", "Ftalk_morning",      "Ftalk_daytime",
    "Ftalk_night",     "Ftalk_nadenade",     "Ftalk_tokubetu"};

// Same rule as the themes: position is the Slot value, and these are the spellings accepted
// between braces.
constexpr std::array<std::string_view, DialogueData::kSlots> kSlotNames = {
    "food",    "surukoto", "place",   "master", "fairy",    "aisatu", "itadaki",
    "gotisou", "itteki",   "tadaima", "okaeri", "arigatou", "oisii"};

// Splits a line's text into fragments and slot references; nullopt with the reason on a fault.
std::optional<DialogueData::Line> ParseText(std::string_view text, std::string& why) {
  // "a{food}b" becomes three parts: "a", the food slot, "b". Working byte by byte suits UTF-8,
  // since no byte of a multi-byte character equals one of the ASCII marks tested here.
  DialogueData::Line line;
  std::string fragment;
  auto flush = [&] {
    if (!fragment.empty()) line.push_back({std::nullopt, std::move(fragment)});
    // A moved-from string has no guaranteed content, so it is cleared before the next fragment
    // builds up.
    fragment.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A backslash before any other character, or at the very end, stays in the text as it is.
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      fragment += '\n';
      ++i;
    } else if (c == '{') {
      const std::size_t close = text.find('}', i + 1);
      if (close == std::string_view::npos) {
        why = "unclosed {";
        return std::nullopt;
      }
      const std::string_view name = text.substr(i + 1, close - i - 1);
      const auto slot = DialogueData::SlotNamed(name);
      if (!slot) {
        why = "unknown slot {" + std::string(name) + "}";
        return std::nullopt;
      }
      // The text gathered so far must go in before the slot to keep the order; between two
      // adjacent slots there is none and no empty part is added.
      flush();
      line.push_back({slot, {}});
      // The loop's own increment then steps past the closing brace.
      i = close;
    } else if (c == '}') {
      why = "stray }";
      return std::nullopt;
    } else if (c == '\t') {
      why = "tab inside the text";
      return std::nullopt;
    } else {
      fragment += c;
    }
  }
  flush();
  if (line.empty()) {
    why = "empty text";
    return std::nullopt;
  }
  return line;
}

}  // namespace

// Either index out of range throws std::out_of_range; a negative species turns into a huge
// unsigned value and throws too.
const std::vector<DialogueData::Line>& DialogueData::Entry(Theme theme, int species) const {
  return lines_.at(static_cast<std::size_t>(theme)).at(static_cast<std::size_t>(species));
}

std::vector<DialogueData::Line>& DialogueData::MutableEntry(Theme theme, int species) {
  return lines_.at(static_cast<std::size_t>(theme)).at(static_cast<std::size_t>(species));
}

int DialogueData::Parse(std::string_view text, std::string_view fileName) {
  int skipped = 0;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(start, end - start);
    // For a last row without a newline this lands one past the size, which ends the loop.
    start = end + 1;
    // Counted before comments and blank rows are passed over, so logged numbers match the file.
    ++number;
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (row.empty() || row.front() == '#') continue;

    auto skip = [&](const std::string& why) {
      engine::Log::Warning(std::string(fileName) + ":" + std::to_string(number) + ": " + why);
      ++skipped;
    };
    const std::size_t tab1 = row.find('\t');
    // Without a first tab the second search is left out, as npos + 1 wraps to 0 and would search
    // from the start.
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : row.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) {
      skip("expected <table> TAB <species index> TAB <text>");
      continue;
    }
    const std::string_view themeName = row.substr(0, tab1);
    const auto theme = ThemeNamed(themeName);
    if (!theme) {
      skip("unknown table \"" + std::string(themeName) + "\"");
      continue;
    }
    const std::string_view index = row.substr(tab1 + 1, tab2 - tab1 - 1);
    int species = -1;
    const auto [ptr, ec] = std::from_chars(index.data(), index.data() + index.size(), species);
    // The pointer test refuses trailing characters such as "12x"; "-1" parses as a number and
    // falls to the range test.
    if (ec != std::errc() || ptr != index.data() + index.size() || species < 0 || species >= kSpecies) {
      skip("species index \"" + std::string(index) + "\" is not 0 to 81");
      continue;
    }
    std::string why;
    auto line = ParseText(row.substr(tab2 + 1), why);
    if (!line) {
      skip(why);
      continue;
    }
    // Appending keeps file order and lets several files add to one entry.
    MutableEntry(*theme, species).push_back(std::move(*line));
  }
  return skipped;
}

void DialogueData::FillGaps() {
  const Line neutral = {{std::nullopt, std::string(kNeutralLine)}};
  // One log line per kind of gap, listing the species.
  auto report = [](const std::string& what, const std::string& species) {
    if (!species.empty()) engine::Log::Warning("dialogue: " + what + " for species" + species);
  };
  // Only these two themes get a line when empty; apart from the situations handled below, other
  // themes may stay empty.
  for (Theme theme : {Theme::Ftalk, Theme::Ftalk_nadenade}) {
    std::string mended;
    for (int sp = 0; sp < kSpecies; ++sp) {
      auto& entry = MutableEntry(theme, sp);
      if (!entry.empty()) continue;
      entry.push_back(neutral);
      mended.append(" ").append(std::to_string(sp));
    }
    report(
        "no " + std::string(ThemeName(theme)) + " line, \"" + std::string(kNeutralLine) + "\" said instead",
        mended);
  }
  std::string padded, cut;
  for (int sp = 0; sp < kSpecies; ++sp) {
    auto& situations = MutableEntry(Theme::Ftalk_tokubetu, sp);
    if (situations.size() == kSituations) continue;
    (situations.size() < kSituations ? padded : cut).append(" ").append(std::to_string(sp));
    // The position in the entry is the situation id, so padding goes on the end: with five lines,
    // ids 5 and 6 get the neutral one.
    situations.resize(kSituations, neutral);
  }
  report("fewer than 7 Ftalk_tokubetu lines, padded with \"" + std::string(kNeutralLine) + "\"", padded);
  report("more than 7 Ftalk_tokubetu lines, the rest dropped", cut);
}

DialogueData DialogueData::Load() {
  DialogueData data;
  for (std::string_view file : kFiles) {
    const std::string path = "dialogue/" + std::string(file) + ".txt";
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
      engine::Log::Warning("dialogue: " + path + " is missing");
      continue;
    }
    data.Parse(*text, path);
  }
  // Runs after the last file; any earlier, a species whose lines come later would keep a neutral
  // line ahead of its own.
  data.FillGaps();
  return data;
}

const DialogueData& DialogueData::Game() {
  // A function-local static is initialised once, even when threads race to the first call.
  static const DialogueData data = Load();
  return data;
}

std::optional<DialogueData::Theme> DialogueData::ThemeNamed(std::string_view name) {
  for (std::size_t i = 0; i < kThemeNames.size(); ++i)
    if (kThemeNames[i] == name) return static_cast<Theme>(i);
  return std::nullopt;
}

std::string_view DialogueData::ThemeName(Theme theme) {
  return kThemeNames.at(static_cast<std::size_t>(theme));
}

std::optional<DialogueData::Slot> DialogueData::SlotNamed(std::string_view name) {
  for (std::size_t i = 0; i < kSlotNames.size(); ++i)
    if (kSlotNames[i] == name) return static_cast<Slot>(i);
  return std::nullopt;
}

std::string_view DialogueData::SlotName(Slot slot) {
  return kSlotNames.at(static_cast<std::size_t>(slot));
}
