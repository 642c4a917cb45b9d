#pragma once
// Tutorials, in the order they are checked. A row names the kind of event that shows it and
// the threshold the event's value must reach, the text keys of its popup and the picture; once
// shown it unlocks its feature's menu button and stays shown (the save store keeps the flag).

#include <cstdint>
#include <string>

#include "economy/economy_seams.h"
#include "numbers/data_sheet.h"
#include "numbers/row_schema_fwd.h"

namespace pixling {

class ButtonLocker;

constexpr bool IsKnownValue(TutorialParamEnum t) {
    auto v = static_cast<int32_t>(t);
    return v >= 0 && v <= 3;
}

class TutorialSheetData {
public:
    static constexpr const char* kSheetPath = "ScriptableObject/TutorialSheet";

    static const RowSchema<TutorialSheetData>& Schema();

    // Text key of the popup's name line; Name() + "Expl" is that of its explanation.
    const std::string& Name() const { return name; }
    void SetName(std::string v) { name = std::move(v); }
    bool Isshown() const { return isshown; }
    void SetIsshown(bool v) { isshown = v; }
    // Text key of the popup title.
    const std::string& Title() const { return title; }
    void SetTitle(std::string v) { title = std::move(v); }
    TutorialParamEnum TUTORIALPARAMENUM() const { return tutorialparamenum; }
    void SetTUTORIALPARAMENUM(TutorialParamEnum v) { tutorialparamenum = v; }
    // Text key of the feature's button name.
    const std::string& Buttonname() const { return buttonname; }
    void SetButtonname(std::string v) { buttonname = std::move(v); }
    int32_t Unlockphase() const { return unlockphase; }
    void SetUnlockphase(int32_t v) { unlockphase = v; }
    // Content path of the popup picture.
    const std::string& Image() const { return image; }
    void SetImage(std::string v) { image = std::move(v); }

    // The lock of the feature's button while the scene runs, or null.
    ButtonLocker* Connected() const { return connected; }
    void SetConnected(ButtonLocker* v) { connected = v; }

private:
    std::string name;
    bool isshown = false;
    std::string title;
    TutorialParamEnum tutorialparamenum = TutorialParamEnum::wave;
    std::string buttonname;
    int32_t unlockphase = 0;
    std::string image;

    ButtonLocker* connected = nullptr;
};

class TutorialSheet : public DataSheet<TutorialSheetData> {};

}  // namespace pixling
