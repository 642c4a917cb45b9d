// The pixling program: the runner does the work; this picks the scene.

#include <filesystem>
#include <iostream>

#include "content_check/content_check.h"
#include "platform/app/arguments.h"
#include "platform/app/runner.h"
#include "platform/core/content.h"
#include "scenes/demo_scene.h"

int main(int argc, char** argv) {
    const engine::ParsedArguments parsed = engine::ParseArguments(argc, argv);
    if (parsed.Ok() && parsed.arguments.checkContent && !parsed.arguments.help) {
        const std::filesystem::path dir = *parsed.arguments.checkContent;
        return pixling::RunContentCheck(dir.empty() ? engine::Content::DefaultRoot() : dir,
                                        std::cout);
    }
    return engine::RunProgram(argc, argv, pixling::BuildDemoScene, std::cout, std::cerr);
}
