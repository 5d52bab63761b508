#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Every test program runs headless, with its own fresh data folder, so no test ever touches a real save.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  std::string dir = (std::filesystem::temp_directory_path() / "bloomhollow-test-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return 2;
  setenv("BLOOMHOLLOW_DATA_DIR", dir.c_str(), 1);
  setenv("BLOOMHOLLOW_PICTURES_DIR", (dir + "/Pictures").c_str(), 1);
  setenv("BLOOMHOLLOW_RESOURCES", BLOOMHOLLOW_TEST_RESOURCES, 0);
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}
