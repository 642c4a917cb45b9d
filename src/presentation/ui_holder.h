#pragma once
// Base of every screen element whose texts depend on the language. When the
// language changes, TextManager calls ResetText() on the active ones; inactive
// elements rebuild their texts themselves when they become active again.

#include "platform/core/component.h"

namespace pixling {

class UIHolder : public engine::Component {
public:
    // Rebuilds every language-dependent text of this element.
    virtual void ResetText() {}
};

}  // namespace pixling
