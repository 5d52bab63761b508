// The desktop's pictures folder, its share stand-in and the V4L2 camera code (through scripted system calls).
#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/desktop_share.h"
#include "platform/services/pictures_folder.h"
#include "platform/services/services.h"
#include "platform/services/v4l2_cameras.h"
#include "tests/support/recording_browser.h"

namespace {

TEST(PicturesFolder, TakesTheFirstUsableHint) {
  // The pictures line comes after a remark and another folder's line, so the right key has to be
  // searched for.
  const std::string dirs =
      "# written by "
      "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  struct Case {
    const char* what;
    services::PicturesFolderHints hints;
    const char* expected;
  };
  // Each row gives the override, the output of xdg-user-dir, the text of user-dirs.dirs and the
  // home folder, tried in that order. In the third row the output is the home folder itself, so
  // the search goes on to the file, where $HOME/Bilder becomes /home/u/Bilder. The garbage row
  // passes its length because the zero byte would otherwise end the string.
  const Case cases[] = {
      {"override wins", {"/tmp/shots/", "/home/u/Fotos\n", dirs, "/home/u"}, "/tmp/shots"},
      {"xdg-user-dir", {"", "/home/u/Fotos\n", dirs, "/home/u"}, "/home/u/Fotos"},
      {"xdg-user-dir saying home means none", {"", "/home/u\n", dirs, "/home/u"}, "/home/u/Bilder"},
      {"user-dirs.dirs", {"", std::nullopt, dirs, "/home/u"}, "/home/u/Bilder"},
      {"absolute line", {"", std::nullopt, "XDG_PICTURES_DIR=\"/data/pics\"\n", "/home/u"}, "/data/pics"},
      {"relative override ignored", {"shots", std::nullopt, std::nullopt, "/home/u"}, "/home/u/Pictures"},
      {"unquoted line ignored",
       {"", std::nullopt, "XDG_PICTURES_DIR=$HOME/x\n", "/home/u"},
       "/home/u/Pictures"},
      {"garbage", {"", "", std::string("\xff\0\n", 3), "/home/u"}, "/home/u/Pictures"},
      {"no home at all", {"", std::nullopt, std::nullopt, ""}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(services::ResolvePicturesFolder(c.hints), std::filesystem::path(c.expected)) << c.what;
}

// Holds only the latest text, so a check after a Share sees what that call copied.
class RecordingClipboard : public services::Clipboard {
 public:
  std::string text;
  bool SetText(const std::string& utf8) override {
    text = utf8;
    return true;
  }
  std::string GetText() override { return text; }
};

using test_support::RecordingBrowser;

TEST(DesktopShare, CopiesTextAndLinkAndOpensThePhotosFolder) {
  // The space and the Japanese name make the folder's URL need percent encoding.
  const auto dir = std::filesystem::temp_directory_path() / "bh share test" / "アルバム";
  std::filesystem::create_directories(dir);
  services::Services s;
  // The services take ownership below; these plain pointers stay behind to read what was recorded,
  // and are used only until the empty Install at the end.
  auto* clipboard = new RecordingClipboard;
  auto* browser = new RecordingBrowser;
  s.clipboard.reset(clipboard);
  s.webBrowser.reset(browser);
  services::Install(std::move(s));
  auto share = services::MakeDesktopShareSheet();

  // Only the folder was created, not the PNG: sharing succeeds as long as the photo's folder
  // exists.
  EXPECT_TRUE(
      share->Share("フェアリーをそだてたよ！", "https://example.com/store", (dir / "BH_ss_3.png").string()));
  EXPECT_EQ(clipboard->text, "フェアリーをそだてたよ！\nhttps://example.com/store");
  ASSERT_EQ(browser->opened.size(), 1u);
  EXPECT_EQ(browser->opened[0], services::FileUrl(dir));
  // The line above builds its expected value with FileUrl too, so this one checks the encoding by
  // itself: a space is %20 and ア begins with %E3%82%A2.
  EXPECT_NE(browser->opened[0].find("/bh%20share%20test/%E3%82%A2"), std::string::npos) << browser->opened[0];

  // A photo whose folder is gone still leaves the text on the clipboard, opens nothing and says so; so does
  // a folder that nothing on the desktop can open.
  EXPECT_FALSE(share->Share("t", "u", "/nonexistent/BloomHollow/BH_ss_0.png"));
  EXPECT_EQ(clipboard->text, "t\nu");
  EXPECT_EQ(browser->opened.size(), 1u);
  browser->opens = false;
  EXPECT_FALSE(share->Share("t2", "u", (dir / "BH_ss_3.png").string()));
  EXPECT_EQ(clipboard->text, "t2\nu");
  services::Install({});
  std::filesystem::remove_all(dir.parent_path());
}

// System calls as a scripted camera answers them.
class ScriptedIo : public services::V4l2Io {
 public:
  std::vector<std::string> nodes{"/dev/video0"};
  int openErrno = 0;    // Open fails with it
  int formatErrno = 0;  // VIDIOC_S_FMT fails with it
  // What the driver settles on, whatever format was asked for, since VIDIOC_S_FMT may change the
  // request.
  std::uint32_t givenFormat = V4L2_PIX_FMT_RGB24;
  std::uint32_t capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
  int width = 4, height = 2;
  std::vector<std::vector<std::uint8_t>> frames;  // handed out by Read, in order; then EAGAIN
  int readErrno = EAGAIN;
  // Failed opens are not counted, so equal numbers mean that each opened device was closed.
  int opens = 0, closes = 0;

  // Failures follow the system call convention, -1 with the reason in errno. The descriptor 7 is
  // arbitrary; the other calls ignore it.
  int Open(const std::string&, int) override {
    if (openErrno != 0) {
      errno = openErrno;
      return -1;
    }
    ++opens;
    return 7;
  }
  int Close(int) override {
    ++closes;
    return 0;
  }
  // Answers two requests and refuses the rest with ENOTTY, those for streaming buffers included,
  // so frames can only come through Read.
  int Ioctl(int, unsigned long request, void* arg) override {
    if (request == VIDIOC_QUERYCAP) {
      auto* cap = static_cast<v4l2_capability*>(arg);
      std::strcpy(reinterpret_cast<char*>(cap->card), "Test Camera");
      cap->capabilities = capabilities;
      return 0;
    }
    if (request == VIDIOC_S_FMT) {
      if (formatErrno != 0) {
        errno = formatErrno;
        return -1;
      }
      auto& pix = static_cast<v4l2_format*>(arg)->fmt.pix;
      pix.pixelformat = givenFormat;
      pix.width = width;
      pix.height = height;
      // Three bytes a pixel without padding: 4 x 2 pixels give lines of 12 bytes and a frame of
      // 24.
      pix.bytesperline = width * 3;
      pix.sizeimage = width * height * 3;
      pix.field = V4L2_FIELD_NONE;
      return 0;
    }
    errno = ENOTTY;
    return -1;
  }
  // One call hands out one frame, cut to the buffer if it is longer. A shorter frame returns its
  // own length, which is how the caller can tell that it is incomplete.
  long Read(int, void* buffer, std::size_t size) override {
    if (frames.empty()) {
      errno = readErrno;
      return -1;
    }
    const auto frame = frames.front();
    frames.erase(frames.begin());
    const std::size_t n = std::min(size, frame.size());
    std::memcpy(buffer, frame.data(), n);
    return static_cast<long>(n);
  }
  std::vector<std::string> DeviceNodes() override { return nodes; }
};

TEST(V4l2Cameras, OpeningReportsWhyItCannot) {
  struct Case {
    const char* what;
    int openErrno, formatErrno;
    std::uint32_t format;
    services::CameraError expected;
  };
  // The two numbers are the errno of Open and of VIDIOC_S_FMT, 0 for success. In "busy at format"
  // Open returns 7, then the format call fails with EBUSY, so the device must be closed before
  // DeviceBusy is reported.
  const Case cases[] = {
      {"no device", ENOENT, 0, V4L2_PIX_FMT_RGB24, services::CameraError::NoDevice},
      {"busy at open", EBUSY, 0, V4L2_PIX_FMT_RGB24, services::CameraError::DeviceBusy},
      {"busy at format", 0, EBUSY, V4L2_PIX_FMT_RGB24, services::CameraError::DeviceBusy},
      {"format refused", 0, EINVAL, V4L2_PIX_FMT_RGB24, services::CameraError::UnsupportedFormat},
      {"no conversion to RGB", 0, 0, V4L2_PIX_FMT_YUYV, services::CameraError::UnsupportedFormat},
      {"permission", EACCES, 0, V4L2_PIX_FMT_RGB24, services::CameraError::Failed},
  };
  for (const Case& c : cases) {
    auto io = std::make_shared<ScriptedIo>();
    io->openErrno = c.openErrno;
    io->formatErrno = c.formatErrno;
    io->givenFormat = c.format;
    services::V4l2Cameras cameras(io);
    services::CameraError error = services::CameraError::None;
    EXPECT_EQ(cameras.Open({"cam", "/dev/video0"}, error), nullptr) << c.what;
    EXPECT_EQ(error, c.expected) << c.what;
    // Where Open itself failed both counts are 0; in the other rows a missing close would leave
    // them unequal.
    EXPECT_EQ(io->opens, io->closes) << c.what << ": the device is closed again";
  }
  // The real device code on a machine path that does not exist.
  services::V4l2Cameras real;
  services::CameraError error = services::CameraError::None;
  EXPECT_EQ(real.Open({"none", "/nonexistent/video9"}, error), nullptr);
  EXPECT_EQ(error, services::CameraError::NoDevice);
}

TEST(V4l2Cameras, ListsCaptureNodesAndCopiesWholeFramesUntilClosed) {
  auto io = std::make_shared<ScriptedIo>();
  services::V4l2Cameras cameras(io);
  auto devices = cameras.Devices();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].name, "Test Camera");
  EXPECT_EQ(devices[0].path, "/dev/video0");
  io->capabilities = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;  // the same camera's metadata node
  EXPECT_TRUE(cameras.Devices().empty());
  // The node now offers read and write in place of streaming, which matches the calls ScriptedIo
  // answers.
  io->capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_READWRITE;

  // The 24 bytes count from 0 to 23, so a shifted or swapped byte would show in the comparison.
  std::vector<std::uint8_t> frame(4 * 2 * 3);
  for (std::size_t i = 0; i < frame.size(); ++i)
    frame[i] = static_cast<std::uint8_t>(i);
  io->frames = {frame, std::vector<std::uint8_t>(5, 9)};  // a whole frame, then a short one
  services::CameraError error = services::CameraError::None;
  auto camera = cameras.Open(devices[0], error);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(error, services::CameraError::None);
  // Fetched once, before the first Update: the checks below need later frames to arrive in this
  // same texture.
  const auto texture = camera->texture();
  EXPECT_TRUE(camera->Update());
  EXPECT_EQ(texture->width, 4);
  EXPECT_EQ(texture->height, 2);
  EXPECT_EQ(texture->channels, 3);
  EXPECT_EQ(texture->pixels, frame);
  // An Update that brings no picture must leave the version alone as well as the pixels.
  const auto version = texture->version;
  EXPECT_FALSE(camera->Update());  // the short frame keeps the last picture
  EXPECT_FALSE(camera->Update());  // nothing new: EAGAIN, no wait
  EXPECT_EQ(texture->version, version);
  EXPECT_EQ(texture->pixels, frame);
  io->readErrno = EIO;  // unplugged: no more reads
  EXPECT_FALSE(camera->Update());
  // Listing the devices may have opened and closed the node too, so the count is compared with its
  // value just before. Taken after the failed read, it also shows that the device stays open until
  // the camera is destroyed.
  const int closesBefore = io->closes;
  camera.reset();
  EXPECT_EQ(io->closes, closesBefore + 1);
}

}  // namespace
