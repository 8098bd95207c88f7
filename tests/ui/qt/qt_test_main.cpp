// gtest main for the Qt tests: one QApplication for the whole run, drawing off
// screen unless the caller chose a platform (the tray tests bring an X server).

#include <gtest/gtest.h>

#include <QApplication>

#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"
#include "ui/qt/startup.h"

int main(int argc, char** argv) {
    // Test discovery runs the binary outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    lz::ui::qt::setUpLookAndTexts({&lz::ui::mainWindowTemplate(), &lz::ui::aboutWindowTemplate()});
    return RUN_ALL_TESTS();
}
