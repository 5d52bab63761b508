#pragma once

namespace engine {
class Scene;
}

namespace app {

// A stand-in scene until the start-up scene exists: a room with fairies, food and Japanese labels; a tap
// counts and makes the fairy wobble, the back key asks whether to quit.
inline constexpr const char* kSampleScene = "SampleScene";
void BuildSampleScene(engine::Scene& scene);

}  // namespace app
