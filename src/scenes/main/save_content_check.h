#pragma once
// What an imported save may hold given the content the game runs on: the field objects' rows of
// "objectInfoSheet" within their columns, and the character's form, look and collected looks
// within the evolution rows. Every way into the save from a file (the command line, the
// settings screen) checks with it.

#include "services/save_transfer.h"

namespace engine {
class Content;
}

namespace pixling {

ContentCheck SaveContentCheck(engine::Content& content);

}  // namespace pixling
