// The program's own start, as its main does it, ended at the first frame that shows passage 1
// in the reading box.
#include "ControlNames.h"
#include "FirstFrameWithText.h"
#include "Passages.h"
#include "QtText.h"
#include "TrainerProgram.h"

#include <QWidget>

auto main(int argc, char** argv) -> int
{
    return lamha::runTrainer(argc, argv, [](QWidget& window) {
        // The window owns the watcher.
        new lamha::bench::FirstFrameWithText(
            window, QString::fromLatin1(lamha::control::kReadingBox), lamha::toShownText(lamha::kPassages.front()));
    });
}
