// Time stamps and reminder times as a hand-edited save and the preference file hold them: the text parsers
// on the whole input, then the home scene setting up from the care stamps (decay, evolution, the trip, the
// reminders it queues), going to the background and coming back, which hands the stored reminder queue
// to the desktop and cancels it.
//
// Input: lines: "onaka_time", "gokigen_time", "evolution_time", "care_time", "tanken_time" and
// "tanken_time_v" as the save store holds them; what follows the sixth line is the reminder queue in the
// preference file. A missing line leaves its key out.
#include <string>
#include <string_view>
#include <vector>

#include "model/android_notification_controller.h"
#include "model/notification_time.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/clock.h"
#include "platform/engine/preferences.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  engine::Engine& game = fuzz::HeadlessEngine();
  fuzz::Reset();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Clock::ParseIso8601(text);
  notification_time::ParseLocalDateTime(text);
  notification_time::ParseTimeSpan(text);

  const std::vector<std::string> lines = fuzz::Lines(data, size, 7);
  fuzz::SaveHomeStart();
  const std::string keys[] = {save_keys::onaka_time, save_keys::gokigen_time, save_keys::evolution_time,
                              save_keys::care_time,  save_keys::tanken_time,  save_keys::tanken_time_v};
  for (size_t i = 0; i < 6 && i < lines.size(); ++i)
    SaveData::SetString(keys[i], lines[i]);
  if (lines.size() == 7)
    engine::Preferences::SetString(AndroidNotificationController::ANDROID_NOTIFICATION_PREFS_KEY, lines[6]);

  game.LoadSceneNow("MainScene");
  for (int frame = 0; frame < 3; ++frame)
    game.Frame(1.f / 60);
  game.Push(engine::InputEvent::Of(engine::InputEvent::Type::Pause));
  game.Frame(1.f / 60);
  game.Push(engine::InputEvent::Of(engine::InputEvent::Type::Resume));
  game.Frame(1.f / 60);
  return 0;
}
