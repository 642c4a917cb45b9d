// artgen: draws every picture of the game from fixed seeds into an asset
// folder. Running it again writes the same bytes.
//
//   artgen <asset-folder> [--contact <file.png> [--only <path-prefix>] [--scale <n>]]
//   artgen --icons <folder>   the program's icon at every size, in the icon theme's layout

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app_icon.h"
#include "assets.h"
#include "backgrounds.h"
#include "contact_sheet.h"
#include "creatures.h"
#include "effects.h"
#include "enemies.h"
#include "icons.h"
#include "objects.h"
#include "ui.h"

// Exit codes: 0 when everything was written, 1 when a file could not be written, 2 for a command
// line that makes no sense.
int main(int argc, char** argv) {
    // This mode needs exactly one folder after it. A bare "--icons" falls through to the loop
    // below, which rejects it and prints the usage.
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) {
        const int failures = artgen::WriteAppIcons(argv[2]);
        if (failures > 0) std::fprintf(stderr, "artgen: %d icons could not be written\n", failures);
        return failures > 0 ? 1 : 0;
    }
    std::string root, contact, only;
    int scale = 4;
    // Each option takes its value with ++i, so an option in last place fails the i + 1 < argc test
    // and ends in the rejecting branch.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--contact") == 0 && i + 1 < argc) {
            contact = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            // atoi gives 0 for text that is no number, and max lifts that and negative values to
            // 1.
            scale = std::max(1, std::atoi(argv[++i]));
        } else if (root.empty() && argv[i][0] != '-') {
            root = argv[i];
        } else {
            // An empty root stands for a bad command line: an unknown option, a missing value or a
            // second folder. Without the break, a later plain argument would fill root again and
            // hide the mistake.
            root.clear();
            break;
        }
    }
    if (root.empty()) {
        std::fprintf(stderr,
                     "usage: artgen <asset-folder> [--contact <file.png> [--only <prefix>] "
                     "[--scale <n>]]\n       artgen --icons <folder>\n");
        return 2;
    }
    artgen::Assets assets(root);
    artgen::WriteCreatures(assets);
    artgen::WriteEnemies(assets);
    artgen::WriteFieldObjects(assets);
    artgen::WriteFruits(assets);
    artgen::WriteIcons(assets);
    artgen::WriteBackgrounds(assets);
    artgen::WriteEffects(assets);
    artgen::WriteUi(assets);
    // The sheet comes after all the writers because it is made from the pictures gathered in
    // assets.
    if (!contact.empty() && !artgen::WriteContactSheet(assets, contact, only, scale)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", contact.c_str());
        return 1;
    }
    if (assets.Failures() > 0) {
        std::fprintf(stderr, "artgen: %d files could not be written\n", assets.Failures());
        return 1;
    }
    std::printf("artgen: wrote %zu pictures under %s\n", assets.Pictures().size(), root.c_str());
    return 0;
}
