#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/device_cameras.h"
#include "platform/services/gallery.h"
#include "platform/services/share_sheet.h"

namespace test_support {

// A gallery over a real folder, for scene tests without an image library: a picture is stored as the
// line "picture W H C" followed by its raw pixels, and read back from the same form. It numbers files as
// the desktop gallery does and records every call.
class FolderGallery : public services::Gallery {
 public:
  explicit FolderGallery(std::filesystem::path pictures) : pictures_(std::move(pictures)) {}

  bool failSaves = false;                          // stores nothing, as a full or read-only folder does
  int busyAnswers = 0;                             // IsMediaPickerBusy answers true this many more times
  int busyQuestions = 0;                           // how often it was asked
  std::vector<std::string> saved;                  // files stored, in order
  std::vector<std::pair<std::string, int>> loads;  // path and maxSize of every load

  // Writes a picture file of w x h pixels (3 channels, all of one grey) as SaveImageToGallery would.
  static void WritePicture(const std::filesystem::path& file, int w, int h, std::uint8_t grey = 128);
  // Reads a picture file back; nullptr when it is not one.
  static std::shared_ptr<engine::Texture> ReadPicture(const std::filesystem::path& file);

  std::string SaveImageToGallery(const engine::Texture& picture, const std::string& album,
                                 const std::string& filenamePattern) override;
  std::string GetAlbumPath(const std::string& album) override { return (pictures_ / album).string(); }
  bool IsMediaPickerBusy() override {
    ++busyQuestions;
    if (busyAnswers <= 0) return false;
    --busyAnswers;
    return true;
  }
  std::shared_ptr<engine::Texture> LoadImageAtPath(const std::string& path, int maxSize) override;

 private:
  std::filesystem::path pictures_;
};

// A share sheet that keeps what it was given.
class RecordingShareSheet : public services::ShareSheet {
 public:
  struct Shared {
    std::string text, url, imagePath;
  };
  std::vector<Shared> shared;
  bool Share(const std::string& text, const std::string& url, const std::string& imagePath) override {
    shared.push_back({text, url, imagePath});
    return true;
  }
};

// Cameras that feed known frames: each queued frame is handed out by one Update, in order.
class FakeCameras : public services::DeviceCameras {
 public:
  std::vector<services::CameraDevice> devices;
  services::CameraError openError = services::CameraError::None;  // Open fails with it when set
  std::vector<std::string> opened;                                // paths opened, in order
  // Cameras open now (the count outlives this object, for cameras closed after it).
  int open() const { return *open_; }
  // Frames the next opened camera hands out (RGB rows from the top).
  std::deque<engine::Texture> frames;

  std::vector<services::CameraDevice> Devices() override { return devices; }
  std::unique_ptr<services::LiveCamera> Open(const services::CameraDevice& device,
                                             services::CameraError& error) override;

 private:
  std::shared_ptr<int> open_ = std::make_shared<int>(0);
};

}  // namespace test_support
