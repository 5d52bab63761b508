#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// The test main gives every program its own data folder; later tests rely on it.
TEST(TestEnvironment, DataFolderIsFreshTemporaryFolder) {
  const char* dir = std::getenv("BLOOMHOLLOW_DATA_DIR");
  ASSERT_NE(dir, nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}
