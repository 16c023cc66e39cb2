/*
 * Turns the command line into options and runs the game with them, or prints the usage text and
 * ends.
 */
#include "app/AppOptions.h"
#include "app/GameApp.h"

#include <csignal>
#include <cstdio>

namespace {

// Only asks for a quit, so the game ends through Run and not in the middle of a frame.
void OnSignal(int) {
    ruckus::GameApp::RequestQuit();
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options =
        ruckus::AppOptions::Parse(std::vector<std::string_view>(argv + 1, argv + argc), error);
    if (!options) {
        // Bad options go to the error stream with exit code 2, while requested help goes to
        // standard output with 0.
        std::fprintf(stderr, "ruckus: %s\n%s", error.c_str(),
                     ruckus::AppOptions::Usage(ruckus::GameApp::MapsInContent()).c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(ruckus::AppOptions::Usage(ruckus::GameApp::MapsInContent()).c_str(), stdout);
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return ruckus::GameApp(*options).Run();
}
