/*
 * Hands the command line to runTrainer and returns its result as the exit status.
 */
#include "TrainerProgram.h"

auto main(int argc, char** argv) -> int
{
    return lamha::runTrainer(argc, argv);
}
