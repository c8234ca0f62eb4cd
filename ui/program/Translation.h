#pragma once

class QCoreApplication;

namespace lamha {

// Loads Qt's own Arabic translation of its standard texts (the OK button, the reading box's
// context menu) where the system has it. Without it those texts stay in English.
void installArabicTranslation(QCoreApplication& application);

} // namespace lamha
