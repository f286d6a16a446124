// The program's command line: `quarvix [--help | --version] [FILE]`.
#pragma once

#include <span>
#include <string>

namespace shell {

struct CommandLine {
    enum class Action {
        Run,         // start the window, loading `file` when there is one
        ShowHelp,    // print usageText() and end with 0
        ShowVersion, // print versionText() and end with 0
        Fail,        // print `error` to standard error and end with kUsageExitCode
    };
    Action action = Action::Run;
    std::string file;  // as given, in the system's encoding; empty: none
    std::string error; // for Fail: what was wrong, and where to look for help
};

// The exit code for a command line the program does not understand.
inline constexpr int kUsageExitCode = 2;

// Reads the arguments after the program name. Options come in any order before the file;
// "--" ends the options, so that a file whose name starts with "-" can be given.
CommandLine parseCommandLine(std::span<const char* const> arguments);

std::string usageText();
std::string versionText();

// The program's (GBK) name for a file named on the command line, relative to the current
// folder as given, for loading it like a file chosen in the file dialog.
std::string commandLineFileName(const std::string& argument);

} // namespace shell
