#include "TrainerProgram.h"

#include "ApplicationSetup.h"
#include "AuthorSettings.h"
#include "BoundCompanionWindows.h"
#include "DisplayGuard.h"
#include "TrainerWindow.h"

#include <QApplication>

#include <filesystem>
#include <vector>

namespace lamha {

auto runTrainer(int argc, char** argv, const std::function<void(QWidget& window)>& beforeShowing) -> int
{
    // Every argument is a file to open, as the desktop entry gives them; Qt sees only the
    // program's name. A name that opens nothing is told like a file that does not open, and
    // the trainer starts as ever.
    std::vector<std::filesystem::path> files;
    for (int argument = 1; argument < argc; ++argument) {
        files.emplace_back(argv[argument]); // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    }
    int qtArgumentCount = argc > 0 ? 1 : 0;
    DisplayGuard display;
    QApplication application(qtArgumentCount, argv);
    display.release();
    setUpApplication(application);

    TrainerWindow window(builtInAuthor(), boundCompanionWindows());
    if (beforeShowing) {
        beforeShowing(window);
    }
    window.showMaximized();
    window.activateWindow();
    window.openFiles(files);
    return QApplication::exec();
}

} // namespace lamha
