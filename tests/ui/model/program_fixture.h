#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/conversions.h"
#include "gbk.h"
#include "ui/memory/memory_program.h"

namespace lz::test {

// The program started at 2013-10-24 20:45:59 on a virtual clock.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() : program(makeDateTime(2013, 10, 24, 20, 45, 59)) { program.start(); }

    ui::MemoryWindow& main() { return existing(program.mainWindow(), "main"); }
    ui::MemoryWindow& about() { return existing(program.aboutWindow(), "about"); }
    ui::MemoryWindowSystem& windows() { return program.system(); }

    // Close box: the main window goes to the tray.
    void closeToTray() { main().requestClose(); }
    // Right click on the tray icon, then the entry.
    bool chooseFromTray(std::string_view entry) {
        return main().trayEvent(3) && main().choose(entry);
    }

    ui::MemoryProgram program;

private:
    static ui::MemoryWindow& existing(ui::MemoryWindow* w, const char* which) {
        if (!w) throw std::logic_error(std::string("the ") + which + " window is not open");
        return *w;
    }
};

}  // namespace lz::test
