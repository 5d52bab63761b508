/*
 * Draws a textured quad in front of a background sprite and checks the resulting command: its
 * place in the list, its texture, and its position and size in screen pixels.
 */
#include <gtest/gtest.h>

#include "tests/support/game_driver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

TEST(Quad, DrawsItsMaterialsTextureOneWorldUnitTimesItsScale) {
  GameDriver d;  // 1080 x 1920: a world unit is 192 pixels
  auto photo = std::make_shared<Texture>();
  photo->width = 1080;
  photo->height = 1920;
  photo->channels = 3;
  photo->pixels.assign(1080 * 1920 * 3, 50);
  d.LoadScene("preview", [&](Scene& s) {
    auto* back = s.CreateGameObject("haikei")->AddComponent<SpriteRenderer>();
    auto t = std::make_shared<Texture>();
    t->width = t->height = 10;
    back->sprite = Sprite::FromTexture(t);
    back->sortingOrder = -300;
    CreateQuad()->name = "blank";  // no texture yet: nothing drawn
    GameObject* quad = CreateQuad();
    quad->transform().SetPosition({0, 0, -6.59f});
    // Gives the quad the photo's proportions: 192 x 1920 / 1080 is about 341.3 pixels high.
    quad->transform().SetLocalScale({1, 1920.f / 1080.f, 1});
    quad->GetComponent<MeshRenderer>()->material().mainTexture = photo;
  });
  const auto& cmds = d.DrawCommands();
  // Two commands for three objects, since the quad without a texture adds none.
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].objectName, "haikei");
  const DrawCommand& q = cmds[1];
  EXPECT_EQ(q.objectName, "Quad");
  EXPECT_EQ(q.texture, photo);
  // The picture comes through the material, so the command carries a texture and no sprite.
  EXPECT_EQ(q.sprite, nullptr);
  EXPECT_FLOAT_EQ(q.position.x, 540);
  EXPECT_FLOAT_EQ(q.position.y, 960);
  EXPECT_NEAR(q.size.x, 192, 1e-3);
  EXPECT_NEAR(q.size.y, 192 * 1920.f / 1080.f, 1e-3);
}

}  // namespace
