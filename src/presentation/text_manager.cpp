/*
 * Chooses the game's language and looks up texts in it. OnCreate publishes the manager in the
 * static `instance`, gets the sheet and settles languageKey; from then on GetText, Translate and
 * the level helpers read that key. The lookups meet in TextIn, which needs no manager.
 * LanguageChange sets the key first, then has the screen elements rebuild their texts, stores the
 * choice and finally calls the listeners.
 */
#include "presentation/text_manager.h"

#include <vector>

#include "platform/app/application.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/store/save_store.h"
#include "presentation/text_format.h"

namespace pixling {

TextManager* TextManager::instance = nullptr;

namespace {

bool KnownLanguage(int32_t id) {
    return id == kEnglish || id == kKorean || id == kJapanese;
}

}  // namespace

// The match is exact, so "ko" gives kKorean while a longer code such as "ko-KR" falls through to
// English, as does the empty string used without an application.
int32_t TextManager::LanguageForSystem(std::string_view languageCode) {
    if (languageCode == "ko") return kKorean;
    if (languageCode == "ja") return kJapanese;
    return kEnglish;
}

void TextManager::OnCreate() {
    instance = this;
    // A sheet set beforehand is kept. HasLoader keeps the presentation sheets from being
    // registered again when General already has a loader.
    if (!textDB) {
        engine::Content& content = GetScene().GetContent();
        if (!content.HasLoader<General>()) RegisterPresentationSheets(content);
        // A sheet that fails to load is logged by the loader; every text is then empty.
        textDB = content.Get<General>(GeneralData::kSheetPath);
    }

    const int32_t systemDefault =
        LanguageForSystem(application ? application->SystemLanguage() : std::string());
    languageKey = systemDefault;
    if (store && store->HasKey(kLanguageKey)) {
        const int32_t stored = store->Load<int32_t>(kLanguageKey, systemDefault);
        // A damaged value would leave every text of the game blank, the language
        // buttons included, with no way back for the player.
        if (KnownLanguage(stored)) {
            languageKey = stored;
        } else {
            engine::Log::Error("stored language " + std::to_string(stored) +
                               " is not 0, 1 or 2; the system language is used");
        }
    }
}

void TextManager::OnDestroy() {
    // If another manager has since taken over `instance`, destroying this one must not unregister
    // it.
    if (instance == this) instance = nullptr;
}

std::string TextManager::GetText(std::string_view key) const {
    return GetTextIn(languageKey, key);
}

std::string TextManager::Translate(std::string_view key) {
    return instance ? instance->GetText(key) : std::string(key);
}

std::string TextManager::GetTextIn(int32_t language, std::string_view key) const {
    return TextIn(textDB, language, key);
}

// A null sheet and an unknown key both end at the same blank row, so the switch needs no special
// case for them. The row is static because `row` is a reference and must not refer to a temporary.
std::string TextManager::TextIn(const General* sheet, int32_t language, std::string_view key) {
    static const GeneralData empty;
    const GeneralData* found = sheet ? sheet->Find(key) : nullptr;
    const GeneralData& row = found ? *found : empty;
    switch (language) {
        case kEnglish:
            return row.Eng();
        case kKorean:
            return kKoreanFontTag + row.Kor();
        case kJapanese:
            return kJapaneseFontTag + row.Jap();
        default:
            return {};
    }
}

void TextManager::LanguageChange(int32_t id) {
    if (!KnownLanguage(id)) {
        engine::Log::Error("language " + std::to_string(id) + " is not 0, 1 or 2; not changed");
        return;
    }
    // Must come before the refresh: elements fetch their texts through GetText, which reads
    // languageKey.
    languageKey = id;

    std::vector<UIHolder*> holders;
    if (mainCanvas) {
        holders = mainCanvas->GetComponentsInChildren<UIHolder>();
    } else {
        // Without a canvas the whole scene is searched, root by root.
        for (engine::Object* root : GetScene().Roots()) {
            std::vector<UIHolder*> more = root->GetComponentsInChildren<UIHolder>();
            holders.insert(holders.end(), more.begin(), more.end());
        }
    }
    // An element's refresh may hide others; those rebuild their texts when shown again.
    // One failing element must not leave the rest of the screen in the old language.
    for (UIHolder* holder : holders) {
        if (!holder->IsActiveAndEnabled()) continue;
        try {
            holder->ResetText();
        } catch (...) {
            engine::Log::Error("'" + holder->GetObject().Name() +
                               "' could not rebuild its texts: " + engine::CurrentFailure());
        }
    }

    // Reached even when elements failed above, since their exceptions end inside the loop.
    if (store) store->Save(kLanguageKey, id);
    languageChanged.Invoke();
}

// Level 12 without a manager gives "Lv.12"; otherwise the number is passed to the sheet's
// "LevelLabel" pattern as its one argument.
std::string LevelText(int64_t level) {
    const std::string number = std::to_string(level);
    if (!TextManager::instance) return "Lv." + number;
    return FormatText(TextManager::instance->GetText("LevelLabel"), {number});
}

std::string MaxLevelText() {
    return TextManager::instance ? TextManager::instance->GetText("LevelMaxLabel") : "Lv.Max";
}

}  // namespace pixling
