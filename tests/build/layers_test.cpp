#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Which top folders each folder's sources may include from: dependencies point downward only, and the
// scene folders are siblings that never include each other.
const std::map<std::string, std::set<std::string>>& Allowed() {
  static const std::set<std::string> below_scenes{"scenekit", "model", "platform/engine",
                                                  "platform/services"};
  static const std::map<std::string, std::set<std::string>> allowed{
      {"platform/engine", {}},
      {"platform/services", {"platform/engine"}},
      {"platform/sdl", {"platform/engine", "platform/services"}},
      {"model", {"platform/engine", "platform/services"}},
      {"scenekit", {"model", "platform/engine", "platform/services"}},
      {"home", below_scenes},
      {"care", below_scenes},
      {"collection", below_scenes},
      {"settings", below_scenes},
      {"app",
       {"home", "care", "collection", "settings", "scenekit", "model", "platform/engine", "platform/services",
        "platform/sdl"}},
  };
  return allowed;
}

// The folder an include path or a source path belongs to ("platform/engine", "home", ...), or "" for one
// outside the game's folders (a system header, generated config).
std::string FolderOf(const std::string& path) {
  const auto slash = path.find('/');
  if (slash == std::string::npos) return "";
  std::string top = path.substr(0, slash);
  if (top == "platform") {
    const auto next = path.find('/', slash + 1);
    if (next == std::string::npos) return "";
    top = path.substr(0, next);
  }
  return Allowed().count(top) ? top : "";
}

struct Violation {
  std::string file;
  std::string include;
};

// Every quoted include of the game's sources that points up or sideways.
std::vector<Violation> Violations(const fs::path& root) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
      std::vector<Violation>
          out;
  for (const auto& [folder, allowed] : Allowed()) {
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h" && ext != ".in") continue;
      std::ifstream in(entry.path());
      std::string line;
      std::smatch m;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = FolderOf(m[1].str());
        if (target.empty() || target == folder || allowed.count(target)) continue;
        out.push_back({fs::relative(entry.path(), root).string(), m[1].str()});
      }
    }
  }
  return out;
}

TEST(Layers, NoIncludePointsUpOrSidewaysBetweenFolders) {
  const std::vector<Violation> found = Violations(BLOOMHOLLOW_SOURCE_DIR);
  for (const Violation& v : found)
    ADD_FAILURE() << v.file << " includes \"" << v.include << "\"";
}

TEST(Layers, TheCheckSeesASidewaysAndAnUpwardInclude) {
  const fs::path root = fs::temp_directory_path() /
                        ("bh-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(root);
  for (const char* folder : {"care", "model", "home"})
    fs::create_directories(root / folder);
  std::ofstream(root / "care" / "a.cpp") << "#include \"care/b.h\"\n#include \"home/talks.h\"\n";
  std::ofstream(root / "model" / "b.h") << "  #  include \"scenekit/ui_kit.h\"\n#include <vector>\n";
  std::ofstream(root / "home" / "c.cpp")
      << "#include \"scenekit/ui_kit.h\"\n#include \"save_cipher_config.h\"\n";
  std::vector<std::string> seen;
  for (const Violation& v : Violations(root))
    seen.push_back(v.file + " " + v.include);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"care/a.cpp home/talks.h", "model/b.h scenekit/ui_kit.h"}));
  fs::remove_all(root);
}

}  // namespace
