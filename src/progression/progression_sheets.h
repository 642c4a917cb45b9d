#pragma once
// Content loaders of the progression screens' sheets: "ScriptableObject/GotchaSheet",
// ".../TutorialSheet", ".../ExchangeSheet" and ".../AchieveSheet".

#include "progression/achieve_sheet.h"
#include "progression/exchange_sheet.h"
#include "progression/gotcha_sheet.h"
#include "progression/tutorial_sheet.h"

namespace engine {
class Content;
}

namespace pixling {

void RegisterProgressionSheets(engine::Content& content);

}  // namespace pixling
