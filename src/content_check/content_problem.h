#pragma once
// One thing wrong with the content: where it is (a file under the content folder, with the
// row and column of a sheet or the line of a list) and what is wrong.

#include <string>
#include <vector>

namespace pixling {

struct ContentProblem {
    std::string place;    // "sheets/BoxSheet.json rows[3].pattern", "assets/Icon/pixel2.png"
    std::string message;  // "must hold an entry of at least 1, got [0,0,0,0,0]"
};

using ContentProblems = std::vector<ContentProblem>;

}  // namespace pixling
