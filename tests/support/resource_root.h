/*
 * Points BLOOMHOLLOW_RESOURCES at a folder under the test's data folder, which Write fills, then
 * sets the variable back and deletes the folder on destruction.
 */
#pragma once

// A resource root of a test's own, in place of the packaged resources while it lives.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ResourceRoot {
 public:
  ResourceRoot() {
    const char* previous = std::getenv("BLOOMHOLLOW_RESOURCES");
    if (previous != nullptr) previous_ = previous;
    // BLOOMHOLLOW_DATA_DIR must already be set. The folder name is fixed, so two live instances
    // would share one folder.
    root_ = std::filesystem::path(std::getenv("BLOOMHOLLOW_DATA_DIR")) / "test-resources";
    std::filesystem::create_directories(root_ / "database");
    setenv("BLOOMHOLLOW_RESOURCES", root_.c_str(), 1);
  }
  ~ResourceRoot() {
    setenv("BLOOMHOLLOW_RESOURCES", previous_.c_str(), 1);
    std::filesystem::remove_all(root_);
  }
  ResourceRoot(const ResourceRoot&) = delete;
  ResourceRoot& operator=(const ResourceRoot&) = delete;

  void Write(const std::string& path, const std::string& text) {
    // Opening a file creates no folders: only the root and database/ exist beforehand.
    std::ofstream(root_ / path, std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
  std::string previous_;
};
