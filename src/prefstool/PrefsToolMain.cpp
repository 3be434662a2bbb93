// kelkka-prefs entry point; see PrefsTool.h.
#include <iostream>

#include "prefstool/PrefsTool.h"

int main(int argc, char** argv) {
    return tools::RunPrefsTool(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                               std::cerr);
}
