#include "collection/tango_start.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "model/item_data.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "scenekit/list_geometry.h"
#include "scenekit/menu_list.h"
#include "scenekit/panel_watch.h"
#include "scenekit/rev_main_scene.h"
#include "scenekit/scene_names.h"
#include "scenekit/scene_rules.h"
#include "scenekit/ui_kit.h"

namespace {

constexpr char kSliderPath[] = "kobetu/Slider";
constexpr char kEditIcon[] = "icons/edit";

bool UsesOwnSet(int slot) {
  return SaveData::GetFloat(save_keys::tango_kobetu(slot), 0) == 1.0f;
}

// The list of a word set that a category shows and edits; nullptr for a name that is no category.
std::vector<std::string>* ListOf(Words& words, std::string_view category) {
  if (category == TangoStart::kFood) return &words.Words_food;
  if (category == TangoStart::kSurukoto) return &words.Words_surukoto;
  if (category == TangoStart::kPlace) return &words.Words_place;
  if (category == TangoStart::kTokubetu) return &words.Words_tokubetu;
  return nullptr;
}

// Makes a row from a template under the content, the way every list here does: made at a world position,
// moved under the content keeping it (the content's grid then places it), at local scale 1.
engine::GameObject* MakeRow(const engine::Prefab& rowTemplate, engine::Transform& content,
                            engine::Vector3 worldPosition) {
  engine::GameObject* row = engine::Instantiate(rowTemplate);
  row->transform().SetPosition(worldPosition);
  row->transform().SetParent(&content, true);
  row->transform().SetLocalScale({1, 1, 1});
  return row;
}

}  // namespace

void TangoStart::Start() {
  Contentinn = engine::GameObject::Find("Contentinn");
  fairy_id = SaveData::GetInt(save_keys::current_id, 0);
  a_category = kFood;
  ReadSets();
  tango_list = Words.Words_food;
  sound01 = GetComponent<engine::AudioSource>();
  if (engine::GameObject* slider = engine::GameObject::Find(kSliderPath))
    if (auto* s = slider->GetComponent<engine::Slider>())
      s->SetValueWithoutNotify(SaveData::GetFloat(save_keys::tango_kobetu(fairy_id), 0));
  Display_Category(kFood);
}

void TangoStart::Update() {
  if (menu_list::BackKeyDown()) engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void TangoStart::OnDestroy() {
  // The player left inside a delete's moment: the words tapped go all the same, in the order of the taps.
  while (!pending_.empty()) {
    const PendingDelete pending = pending_.front();
    pending_.erase(pending_.begin());
    engine::Guard("words: a delete made as the scene ends", [&] {
      if (!Delete(pending, true))
        engine::Log::Warning("words: the delete of \"" + pending.word + "\" as the scene ended was not made");
    });
  }
}

void TangoStart::LogOnce(const std::string& cause) {
  if (logged_.insert(cause).second) engine::Log::Warning("words: " + cause);
}

void TangoStart::ReadSets() {
  const auto read = [this](const std::string& key, ::Words& set) {
    try {
      set = SaveData::GetClass<::Words>(key, ::Words());
      return true;
    } catch (const std::exception& e) {
      LogOnce(key + " cannot be read (" + e.what() + "); it is kept as stored and shown as new");
      set = ::Words();
      return false;
    }
  };
  sharedRead_ = read(save_keys::Words, Wordskyoutuu);
  ownRead_ = read(save_keys::Words_of(fairy_id), Wordskobetu);
  Words = UsesOwnSet(fairy_id) ? Wordskobetu : Wordskyoutuu;
}

bool TangoStart::Readable(const std::string& key) const {
  return key == save_keys::Words ? sharedRead_ : key == save_keys::Words_of(fairy_id) ? ownRead_ : true;
}

void TangoStart::Tell(const std::string& message) {
  if (!notice) return;
  notice->SetActive(true);
  if (auto* label = notice->GetComponentInChildren<engine::Text>(true)) label->text = message;
}

std::string TangoStart::WordsKey() const {
  return UsesOwnSet(fairy_id) ? save_keys::Words_of(fairy_id) : std::string(save_keys::Words);
}

engine::InputField* TangoStart::Field() const {
  return tango_addinput_o ? tango_addinput_o->GetComponent<engine::InputField>() : nullptr;
}

void TangoStart::Display_Category(const std::string& category) {
  if (engine::InputField* field = Field()) field->SetText("");
  if (tango_addinput_o) tango_addinput_o->SetActive(false);
  engine::Transform& content =
      Contentinn ? Contentinn->transform() : engine::GameObject::FindOrThrow("Contentinn").transform();
  menu_list::ClearContent(content);
  if (const std::vector<std::string>* list = ListOf(Words, category)) tango_list = *list;

  const bool special = category == kTokubetu;
  if (tango_list.size() > kMostRows) {
    LogOnce(category + " holds " + std::to_string(tango_list.size()) + " words; the list shows the first " +
            std::to_string(kMostRows));
  }
  for (size_t i = 0; i < std::min(tango_list.size(), kMostRows); ++i) {
    engine::GameObject* row =
        MakeRow(tango_items, content, {list_geometry::kRowX, list_geometry::RowY(static_cast<int>(i)), 0});
    row->name = "items (" + std::to_string(i) + ")";
    if (auto* tag = row->GetComponent<ItemData>()) {
      tag->id = static_cast<int>(i);
      tag->category = category;
      tag->Object_o = tango_items;
    }
    std::string word = tango_list[i];
    if (special) {
      if (engine::Transform* icon = row->transform().Find("icon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
          image->sprite = engine::Resources::LoadSprite(kEditIcon);
      const std::vector<std::string>& labels = Words.Words_tokubetu_mae;
      word = (i < labels.size() ? labels[i] : std::string()) + word;
    }
    if (engine::Transform* label = row->transform().Find("word"))
      menu_list::SetText(label->gameObject(), ui_kit::ShownName(word, kShownWordLength));
  }
  if (!special) {
    engine::GameObject* add =
        MakeRow(tango_add_o, content, {list_geometry::kRowX, list_geometry::RowY(0), 0});
    if (auto* input = add->GetComponent<TangoInput>()) input->obj = tango_addinput_o;
  }

  a_category = category;
  menu_list::ColourTabs(kTabs, category, menu_list::kShownCategory);
}

void TangoStart::AddWord() {
  if (!Readable(WordsKey())) {
    Tell(scene_rules::kDataDamaged);
    Display_Category(a_category);
    return;
  }
  SaveData::Change change;
  engine::InputField* field = Field();
  const std::string text = field ? field->text() : std::string();
  if (a_category == kTokubetu) {
    if (e_word_id >= 0 && static_cast<size_t>(e_word_id) < Words.Words_tokubetu.size())
      Words.Words_tokubetu[e_word_id] = text;
  } else if (std::vector<std::string>* list = ListOf(Words, a_category)) {
    list->push_back(text);
  }
  SaveData::SetClass(WordsKey(), Words);
  ReadSets();
  // Not written: the panel stays open with the text, for another try.
  if (!Commit(change)) return;
  Display_Category(a_category);
}

void TangoStart::Update_kobetu() {
  float value = 0;
  engine::Slider* switchOn = nullptr;
  if (engine::GameObject* slider = engine::GameObject::Find(kSliderPath))
    if ((switchOn = slider->GetComponent<engine::Slider>())) value = switchOn->value();
  // The switch and the set it selects reach the file in one write.
  SaveData::Change change;
  SaveData::SetFloat(save_keys::tango_kobetu(fairy_id), value);
  // A set that could not be read is not written back: it is shown as new and kept as stored.
  const std::string key = value == 1.0f ? save_keys::Words_of(fairy_id) : std::string(save_keys::Words);
  Words = value == 1.0f ? Wordskobetu : Wordskyoutuu;
  if (Readable(key)) SaveData::SetClass(key, Words);
  if (!Commit(change)) {
    if (switchOn) switchOn->SetValueWithoutNotify(SaveData::GetFloat(save_keys::tango_kobetu(fairy_id), 0));
    return;
  }
  Display_Category(a_category);
}

void TangoStart::Copy_kobetu() {
  // The copy replaces the own set, also one that could not be read; a shared set that could not be read
  // has nothing to give.
  if (!sharedRead_) {
    Tell(scene_rules::kDataDamaged);
    return;
  }
  SaveData::Change change;
  Wordskobetu = Wordskyoutuu;
  ownRead_ = true;
  Words = UsesOwnSet(fairy_id) ? Wordskobetu : Wordskyoutuu;
  SaveData::SetClass(save_keys::Words_of(fairy_id), Wordskobetu);
  if (!Commit(change)) return;
  Display_Category(a_category);
}

void TangoStart::DeleteSoon(const std::string& category, int id, bool ownSet) {
  // Tapped after the way out: the screen is being left, and no word goes with it.
  if (Rev_MainScene::SceneLeaving()) return;
  ::Words& set = ownSet ? Wordskobetu : Wordskyoutuu;
  const std::vector<std::string>* list = ListOf(set, category);
  if (!list || id < 0 || static_cast<size_t>(id) >= list->size()) return;
  pending_.push_back({++lastTicket_, category, id, (*list)[id], ownSet});
  StartCoroutine(DeleteAfterWait(lastTicket_));
}

engine::Coroutine TangoStart::DeleteAfterWait(int ticket) {
  co_await engine::Wait(kDeleteDelay);
  const auto mine = std::find_if(pending_.begin(), pending_.end(),
                                 [ticket](const PendingDelete& pending) { return pending.ticket == ticket; });
  if (mine == pending_.end()) co_return;  // the same word's earlier tap took it
  const PendingDelete pending = *mine;
  pending_.erase(mine);
  if (Delete(pending, false)) Display_Category(pending.category);
}

bool TangoStart::Delete(const PendingDelete& pending, bool sceneEnding) {
  ::Words& set = pending.ownSet ? Wordskobetu : Wordskyoutuu;
  const std::string key = pending.ownSet ? save_keys::Words_of(fairy_id) : std::string(save_keys::Words);
  std::vector<std::string>* list = ListOf(set, pending.category);
  if (!list) return false;
  if (!Readable(key)) {
    if (!sceneEnding) Tell(scene_rules::kDataDamaged);
    return false;
  }
  const size_t at = static_cast<size_t>(pending.id);
  if (pending.id < 0 || at >= list->size() || (*list)[at] != pending.word) {
    // The list changed under the tap (the own set copied over, a set read again): no other word goes.
    LogOnce("a delete found another word in the place of \"" + pending.word + "\" and was not made");
    return false;
  }
  SaveData::Change change;
  list->erase(list->begin() + pending.id);
  SaveData::SetClass(key, set);
  Words = SaveData::GetClass<::Words>(key, ::Words());
  // Not written: the word stays, in the list and in the set.
  if (sceneEnding ? !change.Commit() : !Commit(change)) return false;
  // The words after it moved up one place; another tap on the same word has nothing left to delete.
  std::erase_if(pending_, [&](const PendingDelete& other) {
    return other.ownSet == pending.ownSet && other.category == pending.category && other.id == pending.id;
  });
  for (PendingDelete& other : pending_)
    if (other.ownSet == pending.ownSet && other.category == pending.category && other.id > pending.id)
      --other.id;
  return true;
}

bool TangoStart::Commit(SaveData::Change& change) {
  if (change.Commit()) return true;
  ReadSets();
  Tell(scene_rules::kNotSaved);
  return false;
}

void TangoStart::Update_page(int) {
  Display_Category(kFood);
}

MenuRow::TapRule TangoTrush::Rule() const {
  TapRule rule;
  rule.punch = {0.3f, 0.3f};
  rule.punchDuration = 0.1f;
  return rule;
}

void TangoTrush::OnPressReleased() {
  if (!t_script)
    if (engine::GameObject* script = engine::GameObject::Find("startscript"))
      t_script = script->GetComponent<TangoStart>();
}

const engine::GameObject* TangoTrush::OpenPanel() {
  if (!t_script) return nullptr;
  // The message panel covers the list as well: a double tap on its OK must not delete the word behind.
  return PanelWatch::Covers(t_script->notice) ? t_script->notice : t_script->Alert;
}

engine::Coroutine TangoTrush::SentakuItem() {
  if (!t_script) co_return;
  fairy_id = SaveData::GetInt(save_keys::current_id, 0);
  const bool own = UsesOwnSet(fairy_id);
  // The controller's own object, not a copy: what is deleted here is what the switch later stores.
  Words = own ? &t_script->Wordskobetu : &t_script->Wordskyoutuu;
  if (auto* tag = GetComponent<ItemData>()) {
    id = tag->id;
    category = tag->category;
  }
  if (category != TangoStart::kTokubetu) {
    // The controller makes the delete: it outlives this row, which the next redraw takes away.
    t_script->DeleteSoon(category, id, own);
    co_return;
  }
  co_await engine::Wait(0.2f);
  const std::string key = own ? save_keys::Words_of(fairy_id) : std::string(save_keys::Words);
  t_script->e_word_id = id;
  if (engine::GameObject* panel = t_script->tango_addinput_o) {
    panel->SetActive(true);
    if (auto* field = panel->GetComponent<engine::InputField>())
      field->SetText(id >= 0 && static_cast<size_t>(id) < Words->Words_tokubetu.size()
                         ? Words->Words_tokubetu[id]
                         : std::string());
  }
  // The set as it stands, stored again: nothing to undo if the file does not take it. One that could not be
  // read stays as stored (confirming the phrase then says why nothing changes).
  if (t_script->Readable(key)) {
    SaveData::SetClass(key, *Words);
    t_script->Words = SaveData::GetClass<::Words>(key, ::Words());
    SaveData::TrySave();
  }
}

MenuRow::TapRule TangoInput::Rule() const {
  TapRule rule;
  rule.pressReleaseTest = false;
  rule.punch = {0.3f, 0.3f};
  rule.punchDuration = 0.1f;
  return rule;
}

engine::Coroutine TangoInput::SentakuItem() {
  co_await engine::Wait(0.2f);
  if (obj) obj->SetActive(true);
}
