#pragma once
// The current language and the localised texts. Every text the player reads
// comes from the General sheet through GetText(key), which puts the font tag
// the language needs in front of it.
//
// Set the references while building the scene; the manager registers itself
// in `instance` when created, before any screen element becomes active.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/listeners.h"
#include "presentation/general_sheet.h"
#include "presentation/ui_holder.h"

namespace engine {
class Application;
class Object;
class SaveStore;
}  // namespace engine

namespace pixling {

// Language numbers, as stored under "language".
inline constexpr int32_t kEnglish = 0;
inline constexpr int32_t kKorean = 1;
inline constexpr int32_t kJapanese = 2;

class TextManager : public engine::Component {
public:
    static constexpr const char* kLanguageKey = "language";
    static constexpr const char* kKoreanFontTag = "<font=NotoSansCJKkr-Regular SDF>";
    static constexpr const char* kJapaneseFontTag = "<font=NotoSansCJKjp-Regular>";

    static TextManager* instance;

    // The text sheet; loaded from "ScriptableObject/General" when not set.
    General* textDB = nullptr;
    // Root of the screen elements refreshed on a language change.
    engine::Object* mainCanvas = nullptr;
    // Keeps the chosen language; without one the choice lasts for this run only.
    engine::SaveStore* store = nullptr;
    // Gives the system language for the first start; without one English is the default.
    const engine::Application* application = nullptr;

    int32_t languageKey = kEnglish;

    // Runs at the end of every language change, after the elements were refreshed
    // (for code that caches texts outside the screen elements).
    engine::Listeners<> languageChanged;

    // The text of `key` in the current language with its font tag; a key that is
    // not in the sheet gives an empty text (the font tag alone in Korean and
    // Japanese), a language outside 0..2 gives an empty text.
    std::string GetText(std::string_view key) const;
    // The same in a given language (previews that show several languages at once).
    std::string GetTextIn(int32_t language, std::string_view key) const;
    // The same from a given sheet, before any TextManager exists (the start-up screen).
    static std::string TextIn(const General* sheet, int32_t language, std::string_view key);
    // GetText of the scene's manager; the key itself while there is none (a scene without
    // texts), so a missing manager shows which text it was rather than nothing.
    static std::string Translate(std::string_view key);

    // Switches to language `id`, refreshes the active elements below mainCanvas
    // and stores the choice.
    void LanguageChange(int32_t id);

    // The first-start language for a system language code ("ko", "ja", "en", "").
    static int32_t LanguageForSystem(std::string_view languageCode);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

// "Lv.12" (and "Lv.Max") in the current language, through the registered text manager; the
// English form when no texts are loaded.
std::string LevelText(int64_t level);
std::string MaxLevelText();

}  // namespace pixling
