#pragma once
// Rows that change other rows (bonus abilities, relics) reach those sheets by content path, so
// that they change the very rows every other holder of the sheet reads.

#include <stdexcept>
#include <string>

#include "platform/core/content.h"

namespace pixling {

// The sheet at `path` in `content`; std::logic_error when the row belongs to no registry, or
// when the sheet cannot be loaded (the loader has logged why).
template <class Sheet>
Sheet& SheetByPath(engine::Content* content, const std::string& path) {
    if (!content) throw std::logic_error("a row needs '" + path + "' but its sheet has no content");
    Sheet* sheet = content->Get<Sheet>(path);
    if (!sheet) throw std::logic_error("sheet '" + path + "' is not available");
    return *sheet;
}

}  // namespace pixling
