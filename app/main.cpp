// The trainer's window comes in the next step; until then the program only links the engine.
#include "TrainerState.h"

auto main() -> int
{
    lamha::TrainerState state;
    state.activate();
    return 0;
}
