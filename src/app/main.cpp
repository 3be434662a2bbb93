// kelkka: the game's entry point.
#include "platform/core/Log.h"

int main() {
    platform::Log("kelkka");
    return 0;
}
