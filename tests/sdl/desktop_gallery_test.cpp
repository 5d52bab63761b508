// The desktop gallery: numbering, atomic stores that never replace a photo, reading back and scaling down.
#include "platform/sdl/desktop_gallery.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tests/support/full_disk.h"

namespace {

namespace fs = std::filesystem;

// One flat colour in three channels, without alpha.
engine::Texture Picture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  engine::Texture t;
  t.width = w;
  t.height = h;
  t.channels = 3;
  for (int i = 0; i < w * h; ++i)
    t.pixels.insert(t.pixels.end(), {r, g, b});
  return t;
}

class DesktopGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(0), 0);
    // The process id keeps test runs going on at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("bh-gallery-" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  // SetUp only clears root and doesn't make it, and fs::permissions throws on a missing path, so
  // each test has to create something under root.
  void TearDown() override {
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }
  // Sorted, because a directory is listed in no fixed order. Throws if the folder doesn't exist.
  static std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path root;
};

TEST_F(DesktopGalleryTest, StoresInTheFirstFreeNumberAndReadsThePictureBack) {
  sdl::DesktopGallery gallery(root / "Pictures");
  const fs::path album = root / "Pictures" / "BloomHollow";
  EXPECT_EQ(gallery.GetAlbumPath("BloomHollow"), album.string());
  EXPECT_FALSE(gallery.IsMediaPickerBusy());

  // The folder is made; 1 is taken, then a gap at 2 is filled before 4.
  EXPECT_EQ(gallery.SaveImageToGallery(Picture(6, 4, 255, 0, 0), "BloomHollow", "BH_ss_{0}.png"),
            (album / "BH_ss_1.png").string());
  // Not a picture at all: a number counts as taken because the file name exists, whatever is in
  // it.
  std::ofstream(album / "BH_ss_3.png") << "someone else's";
  EXPECT_EQ(gallery.SaveImageToGallery(Picture(6, 4, 0, 0, 255), "BloomHollow", "BH_ss_{0}.png"),
            (album / "BH_ss_2.png").string());
  EXPECT_EQ(gallery.SaveImageToGallery(Picture(6, 4, 0, 255, 0), "BloomHollow", "BH_ss_{0}.png"),
            (album / "BH_ss_4.png").string());
  // Nothing half-written is left beside the photos, and the one in the way was not touched.
  EXPECT_EQ(Names(album),
            (std::vector<std::string>{"BH_ss_1.png", "BH_ss_2.png", "BH_ss_3.png", "BH_ss_4.png"}));
  std::ifstream other(album / "BH_ss_3.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "someone else's");

  // The limit of 2000 is far above 6x4, so the size stays. The picture was stored with three
  // channels and comes back with four, alpha 255.
  auto back = gallery.LoadImageAtPath((album / "BH_ss_2.png").string(), 2000);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width, 6);
  EXPECT_EQ(back->height, 4);
  ASSERT_EQ(back->channels, 4);
  EXPECT_EQ((std::vector<int>{back->pixels[0], back->pixels[1], back->pixels[2], back->pixels[3]}),
            (std::vector<int>{0, 0, 255, 255}));
  // Larger than the limit: scaled down keeping its shape.
  auto small = gallery.LoadImageAtPath((album / "BH_ss_1.png").string(), 3);
  // The longer side, 6, is brought down to 3, and 4 is halved with it to 2.
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->width, 3);
  EXPECT_EQ(small->height, 2);
  EXPECT_EQ(small->pixels[0], 255);
}

// A refused store returns an empty path and a refused read returns null; neither throws.
TEST_F(DesktopGalleryTest, RefusesWhatItCannotStoreOrRead) {
  fs::create_directories(root / "ro");
  sdl::DesktopGallery gallery(root / "ro");
  // The folder can still be listed and entered, but no album can be made in it.
  fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() != 0) {  // root writes anywhere
    EXPECT_EQ(gallery.SaveImageToGallery(Picture(2, 2, 1, 2, 3), "BloomHollow", "BH_ss_{0}.png"), "");
  }
  // Writable again, since the later cases store into this same folder and must fail for their own
  // reasons.
  fs::permissions(root / "ro", fs::perms::owner_all, fs::perm_options::add);
  std::ofstream(root / "a file") << "x";  // a pictures "folder" that is a file: no album can be made in it
  EXPECT_EQ(sdl::DesktopGallery(root / "a file").SaveImageToGallery(Picture(2, 2, 1, 2, 3), "A", "p{0}.png"),
            "");
  // An album has to be one plain folder name: nothing, the parent folder and a nested path are
  // turned down.
  for (const char* album : {"", "..", "a/b"})
    EXPECT_EQ(gallery.SaveImageToGallery(Picture(2, 2, 1, 2, 3), album, "BH_ss_{0}.png"), "") << album;
  EXPECT_EQ(gallery.SaveImageToGallery(Picture(2, 2, 1, 2, 3), "A", "BH_ss_{0}.bmp"), "");
  EXPECT_EQ(gallery.SaveImageToGallery(engine::Texture{}, "A", "BH_ss_{0}.png"), "");
  EXPECT_EQ(sdl::DesktopGallery({}).SaveImageToGallery(Picture(2, 2, 1, 2, 3), "A", "BH_ss_{0}.png"), "");

  // Files that are no picture, are cut short, or claim an absurd size.
  const fs::path dir = root / "ro" / "bad";
  // Also the folder of the album "bad", so the photo stored below lands here as whole_1.png.
  fs::create_directories(dir);
  std::ofstream(dir / "text.png") << "not a picture";
  ASSERT_FALSE(gallery.SaveImageToGallery(Picture(8, 8, 9, 9, 9), "bad", "whole_{0}.png").empty());
  const auto whole = fs::file_size(dir / "whole_1.png");
  // Half of a good file: it starts as a proper picture and fails only further on.
  fs::copy_file(dir / "whole_1.png", dir / "cut.png");
  fs::resize_file(dir / "cut.png", whole / 2);
  // The header covers the first 24 of 33 zero bytes, so a tiny file claims enormous sides with no
  // pixels behind them.
  std::string huge(33, '\0');
  const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0,    0,    13,
                                  'I',  'H', 'D', 'R', 0x7f, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff};
  huge.replace(0, sizeof header, reinterpret_cast<const char*>(header), sizeof header);
  std::ofstream(dir / "huge.png", std::ios::binary) << huge;
  // Exists and has the right ending, but is no file to read.
  fs::create_directory(dir / "folder.png");
  for (const char* name : {"text.png", "cut.png", "huge.png", "folder.png", "missing.png"})
    EXPECT_EQ(gallery.LoadImageAtPath((dir / name).string(), 2000), nullptr) << name;
}

TEST_F(DesktopGalleryTest, APhotoOnAFullDiskIsNotStoredAndLeavesNothingBehind) {
  sdl::DesktopGallery gallery(root / "Pictures");
  const fs::path album = root / "Pictures" / "BloomHollow";
  // Made beforehand, so that Names can list it even when nothing gets stored.
  fs::create_directories(album);
  // No room at all, and some room but less than the photo needs.
  engine::Texture noisy = Picture(200, 200, 0, 0, 0);
  // Noise hardly compresses: 200 x 200 x 3 is 120000 bytes, so the PNG stays well above the 8192
  // allowed, where a flat picture might fit. The fixed seed gives the same pixels on each run.
  std::minstd_rand noise(7);
  for (std::uint8_t& p : noisy.pixels)
    p = static_cast<std::uint8_t>(noise() >> 8);
  for (auto [room, picture] : {std::pair{rlim_t{0}, Picture(6, 4, 1, 2, 3)}, {rlim_t{8192}, noisy}}) {
    {
      // The limit holds only within this block. With 0 bytes the first write already fails; with
      // 8192 it fails partway, when there is a partial file to clear away.
      testing_support::FullDisk full(room);
      EXPECT_EQ(gallery.SaveImageToGallery(picture, "BloomHollow", "BH_ss_{0}.png"), "") << room;
    }
    EXPECT_TRUE(Names(album).empty()) << room;
  }
  // With room again, the next photo is still number 1.
  EXPECT_EQ(gallery.SaveImageToGallery(noisy, "BloomHollow", "BH_ss_{0}.png"),
            (album / "BH_ss_1.png").string());
  // The failed tries used up no number and left no file that the later store could trip over.
  EXPECT_EQ(Names(album), (std::vector<std::string>{"BH_ss_1.png"}));
}

}  // namespace
