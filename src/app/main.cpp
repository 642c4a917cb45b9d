// The pixling program: the runner does the work; this lists the scenes.

#include <iostream>

#include "platform/app/runner.h"
#include "scenes/bench_scene.h"
#include "scenes/demo_scene.h"
#include "scenes/dev_screen.h"

int main(int argc, char** argv) {
    const engine::SceneCatalog scenes = {
        {"game", pixling::BuildDemoScene},
        {"dev", pixling::BuildDevScreen},
        {"bench", pixling::BuildBenchScene},
    };
    return engine::RunProgram(argc, argv, scenes, std::cout, std::cerr);
}
