#pragma once

namespace engine {
class Scene;
}

namespace app {

// A stand-in scene until the start-up scene exists: sky, flowers, an egg that wobbles, and Japanese
// labels; a tap counts, the back key asks whether to quit.
inline constexpr const char* kSampleScene = "SampleScene";
void BuildSampleScene(engine::Scene& scene);

}  // namespace app
