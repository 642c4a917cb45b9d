#pragma once
// A label that shows one text key in the current language.

#include <string>

#include "presentation/ui_holder.h"

namespace engine {
class Label;
}

namespace pixling {

class SimpleTranslater : public UIHolder {
public:
    std::string origin;  // the text key
    engine::Label* tmp = nullptr;

    void ResetText() override;

protected:
    void OnEnable() override;
};

}  // namespace pixling
