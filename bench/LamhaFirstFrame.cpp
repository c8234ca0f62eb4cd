// The program's own start, as its main does it, ended at the window's first frame.
#include "QuitAfterFirstFrame.h"
#include "TrainerProgram.h"

#include <QWidget>

auto main(int argc, char** argv) -> int
{
    // The window owns the watcher.
    return lamha::runTrainer(argc, argv, [](QWidget& window) { new lamha::bench::QuitAfterFirstFrame(window); });
}
