// The pixling program: the runner does the work; this lists the scenes.

#include <filesystem>
#include <iostream>

#include "content_check/content_check.h"
#include "platform/app/arguments.h"
#include "platform/app/runner.h"
#include "platform/core/content.h"
#include "scenes/bench_scene.h"
#include "scenes/demo_scene.h"
#include "scenes/dev_screen.h"

int main(int argc, char** argv) {
    const engine::ParsedArguments parsed = engine::ParseArguments(argc, argv);
    if (parsed.Ok() && parsed.arguments.checkContent && !parsed.arguments.help) {
        const std::filesystem::path dir = *parsed.arguments.checkContent;
        return pixling::RunContentCheck(dir.empty() ? engine::Content::DefaultRoot() : dir,
                                        std::cout);
    }
    const engine::SceneCatalog scenes = {
        {"game", pixling::BuildDemoScene},
        {"dev", pixling::BuildDevScreen},
        {"bench", pixling::BuildBenchScene},
    };
    return engine::RunProgram(argc, argv, scenes, std::cout, std::cerr);
}
