#pragma once

// Where the game keeps its files: the save file, preferences and room screenshots.

#include <filesystem>

// The app's company and product names; the save file's name joins them.
inline constexpr char kCompanyName[] = "nelvaStudio";
inline constexpr char kProductName[] = "BloomHollow";

// $BLOOMHOLLOW_DATA_DIR when set, else $XDG_DATA_HOME/nelvaStudio/BloomHollow, else
// ~/.local/share/nelvaStudio/BloomHollow. Only looks the folder up; whoever writes there creates it.
std::filesystem::path PersistentDataFolder();
