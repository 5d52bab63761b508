#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The folder of each library that a test program may link.
const std::map<std::string, std::string>& LibraryFolders() {
  static const std::map<std::string, std::string> folders{{"bh_engine", "platform/engine"},
                                                          {"bh_services", "platform/services"},
                                                          {"bh_sdl", "platform/sdl"},
                                                          {"bh_model", "model"},
                                                          {"bh_scenekit", "scenekit"},
                                                          {"bh_home", "home"},
                                                          {"bh_care", "care"},
                                                          {"bh_collection", "collection"},
                                                          {"bh_settings", "settings"},
                                                          {"bh_test_support", "tests/support"},
                                                          {"bh_test_fresh_state", "tests/support"}};
  return folders;
}

// The folder an include path or a source path belongs to ("platform/engine", "home", "tests/care", ...), or
// "" for one outside the game's folders (a system or library header, generated config).
std::string FolderOf(const std::string& path) {
  const auto slash = path.find('/');
  if (slash == std::string::npos) return "";
  std::string top = path.substr(0, slash);
  if (top == "platform" || top == "tests") {
    const auto next = path.find('/', slash + 1);
    if (next == std::string::npos) return "";
    top = path.substr(0, next);
    if (top.rfind("tests/", 0) == 0) return top;
  }
  return Allowed().count(top) ? top : "";
}

// Which folders each test folder's sources may include from: its own, the support's, and those of the
// libraries its program links (named on its links_<folder> line in tests/CMakeLists.txt) with what they may
// include in turn. Another test folder's fixtures only come with its library: a care test that ends on the
// home scene may use the home fixture, since it links the home scenes.
std::map<std::string, std::set<std::string>> TestsAllowed(const fs::path& root) {
  static const std::regex links(R"re(set\(links_(\w+)([^)]*)\))re");
  static const std::regex word(R"re(\w+)re");
  std::ifstream in(root / "tests" / "CMakeLists.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<std::string, std::set<std::string>> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), links); it != std::sregex_iterator(); ++it) {
    std::set<std::string>& allowed = out["tests/" + (*it)[1].str()];
    allowed = {"tests/support", "platform/engine", "platform/services"};  // what the driver brings
    const std::string libs = (*it)[2].str();
    for (auto w = std::sregex_iterator(libs.begin(), libs.end(), word); w != std::sregex_iterator(); ++w) {
      const auto folder = LibraryFolders().find(w->str());
      if (folder == LibraryFolders().end()) continue;
      allowed.insert(folder->second);
      if (folder->second.find('/') == std::string::npos) allowed.insert("tests/" + folder->second);
      if (const auto below = Allowed().find(folder->second); below != Allowed().end())
        allowed.insert(below->second.begin(), below->second.end());
    }
  }
  return out;
}

struct Violation {
  std::string file;
  std::string include;
};

// Every include of a project header, quoted or in angle brackets, in the game's sources and in the tests,
// that points up or sideways. A test folder without a links_<folder> line may include nothing of the game.
std::vector<Violation> Violations(const fs::path& root) {
  static const std::regex include(R"re(^\s*#\s*include\s*["<]([^">]+)[">])re");
  std::map<std::string, std::set<std::string>> rules = Allowed();
  std::vector<Violation> out;
  if (fs::is_directory(root / "tests")) {
    const auto tests = TestsAllowed(root);
    rules.insert(tests.begin(), tests.end());
    for (const auto& entry : fs::directory_iterator(root / "tests"))
      if (entry.is_directory()) rules.insert({"tests/" + entry.path().filename().string(), {}});
    // The fresh state puts back what the store, the scroll views and the home scene's touch keep for the
    // whole process.
    rules["tests/support"] = {"platform/engine", "platform/services", "model", "scenekit", "home"};
  }
  for (const auto& [folder, allowed] : rules) {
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
  for (const char* folder : {"care", "model", "home", "tests/care", "tests/scenekit", "tests/misc"})
    fs::create_directories(root / folder);
  std::ofstream(root / "care" / "a.cpp") << "#include \"care/b.h\"\n#include \"home/talks.h\"\n";
  std::ofstream(root / "model" / "b.h") << "  #  include \"scenekit/ui_kit.h\"\n#include <vector>\n";
  std::ofstream(root / "home" / "c.cpp")
      << "#include \"scenekit/ui_kit.h\"\n#include \"save_cipher_config.h\"\n#include <care/scenes.h>\n";
  std::ofstream(root / "tests" / "CMakeLists.txt")
      << "set(links_care bh_care bh_home bh_test_fresh_state)\nset(links_scenekit bh_scenekit)\n";
  // A test may include what its program links, and what that may include; not another test's fixture.
  std::ofstream(root / "tests" / "care" / "d_test.cpp")
      << "#include \"home/scenes.h\"\n#include \"model/save_data.h\"\n#include \"tests/care/fixture.h\"\n"
         "#include \"tests/support/game_driver.h\"\n#include <gtest/gtest.h>\n#include "
         "\"tests/home/fixture.h\"\n"
         "#include \"collection/shop_start.h\"\n";
  std::ofstream(root / "tests" / "scenekit" / "e_test.cpp")
      << "#include \"scenekit/menu_list.h\"\n#include \"model/data_base.h\"\n"
         "#include \"tests/care/fixture.h\"\n#include <care/scenes.h>\n";
  std::ofstream(root / "tests" / "misc" / "f_test.cpp") << "#include \"model/save_data.h\"\n";
  std::vector<std::string> seen;
  for (const Violation& v : Violations(root))
    seen.push_back(v.file + " " + v.include);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "care/a.cpp home/talks.h", "home/c.cpp care/scenes.h", "model/b.h scenekit/ui_kit.h",
                      "tests/care/d_test.cpp collection/shop_start.h",
                      "tests/misc/f_test.cpp model/save_data.h", "tests/scenekit/e_test.cpp care/scenes.h",
                      "tests/scenekit/e_test.cpp tests/care/fixture.h"}));
  fs::remove_all(root);
}

}  // namespace
