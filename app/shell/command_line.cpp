// Help and version need no display, so the command line is read before the window system
// starts. Texts printed to the terminal are English ASCII: the terminal's encoding is not
// known here, and GBK text would come out garbled in a UTF-8 terminal.
#include "app/shell/command_line.h"

#include "platform/file_names.h"

#include <QString>

#include <string_view>

#ifndef QUARVIX_VERSION
#error "QUARVIX_VERSION is set by the build"
#endif

namespace shell {

namespace {

// Builds a Fail result whose message adds the program prefix and the pointer to --help; the file
// stays empty.
CommandLine failure(std::string error)
{
    CommandLine line;
    line.action = CommandLine::Action::Fail;
    line.error = "quarvix: " + std::move(error) + "\nTry 'quarvix --help' for more information.\n";
    return line;
}

} // namespace

CommandLine parseCommandLine(std::span<const char* const> arguments)
{
    CommandLine line;
    // Once "--" has been seen, every later argument is a file name, even one starting with '-'.
    bool optionsEnded = false;
    for (const char* raw : arguments) {
        // A null argument reads as empty, so it ends in the empty-file-name failure below.
        const std::string_view argument = raw ? raw : "";
        // A lone "-" has size 1, so it counts as a file name, not an option.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (isOption) {
            if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "-h" || argument == "--help") {
                // Help and version return at once, so later arguments are never checked: "--help
                // --bogus" shows help, not an error.
                return CommandLine{.action = CommandLine::Action::ShowHelp};
            } else if (argument == "--version") {
                return CommandLine{.action = CommandLine::Action::ShowVersion};
            } else {
                return failure("unknown option '" + std::string(argument) + "'");
            }
            continue;
        }
        if (argument.empty())
            return failure("an empty file name was given");
        // A second file name fails, quoting both, e.g. 'a.txt' and 'b.txt'.
        if (!line.file.empty())
            return failure("only one file can be opened, but '" + line.file + "' and '" + std::string(argument)
                           + "' were given");
        line.file = argument;
    }
    return line;
}

std::string usageText()
{
    return "Usage: quarvix [OPTION]... [FILE]\n"
           "Write a regular expression, try it on a test text, replace with it, and\n"
           "generate code from it.\n"
           "\n"
           "  FILE        load FILE as the test text at start (UTF-8, UTF-16 or GBK;\n"
           "              at most 64 MB)\n"
           "  -h, --help  show this help and exit\n"
           "  --version   show the version and exit\n"
           "  --          end of options: a FILE starting with '-' follows\n"
           "\n"
           "Quarvix needs a graphical display. A file can also be dropped onto its window.\n";
}

std::string versionText()
{
    return "Quarvix " QUARVIX_VERSION "\n";
}

std::string commandLineFileName(const std::string& argument)
{
    // Decodes the bytes with the local 8-bit codec, then lets the platform turn the name into the
    // program's form.
    return platform::programFileName(QString::fromLocal8Bit(argument.data(), static_cast<qsizetype>(argument.size())));
}

} // namespace shell
