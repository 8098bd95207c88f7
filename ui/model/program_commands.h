#pragma once

#include <vector>

#include "core/clock.h"
#include "core/command_line.h"
#include "program_handlers.h"
#include "remote_command.h"
#include "window_registry.h"

namespace lz::ui {

// The command line run in the running program: scheduling goes through the
// main window as the user's own input would (enterSchedule), cancelling and
// postponing through the handlers as a warning's buttons do, and the status
// is read from the handlers. Every reply says what was done; a line that
// does not parse changes nothing.
class ProgramCommands final : public CommandTarget {
public:
    // `version` is what --version prints.
    ProgramCommands(WindowRegistry& windows, ProgramHandlers& handlers, const Clock& clock,
                    Text version = {});

    CommandReply run(const std::vector<Text>& arguments) override;
    CommandReply run(const Command& command);

    // A copy started to run a command from outside keeps out of the way: its
    // main window goes to the tray as a close puts it there, without the
    // notice; on a desktop without a tray it stays shown.
    void keepInTray();

private:
    CommandReply schedule(const Command& command);
    CommandReply cancel();
    CommandReply postpone(std::int32_t seconds);
    CommandReply status(bool json);
    CommandReply show();
    CommandReply quit();

    WindowRegistry& windows_;
    ProgramHandlers& handlers_;
    const Clock& clock_;
    Text version_;
};

}  // namespace lz::ui
