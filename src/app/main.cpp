// The pixling program: the runner does the work; this picks the scene.

#include <iostream>

#include "platform/app/runner.h"
#include "scenes/demo_scene.h"

int main(int argc, char** argv) {
    return engine::RunProgram(argc, argv, pixling::BuildDemoScene, std::cout, std::cerr);
}
