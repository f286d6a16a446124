// Reading the command line: help and version, a file, "--" before a file named like an
// option, and the mistakes that end the program with exit code 2 and a message naming them.
#include "app/shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace shell;

namespace {

// The lists hold only the arguments after the program name: an empty list parses as a plain run
// with no file.
CommandLine parse(std::vector<const char*> arguments)
{
    return parseCommandLine(arguments);
}

using Action = CommandLine::Action;

// Every case here parses without an error. A help option wins even after a file name, and "--"
// makes the next argument a file name even when it looks like an option.
TEST(CommandLineTest, OptionsAndFiles)
{
    struct Case {
        std::vector<const char*> arguments;
        Action action;
        std::string file;
    };
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"notes.txt"}, Action::Run, "notes.txt"},
        {{"/tmp/\xE4\xB8\xAD.txt"}, Action::Run, "/tmp/\xE4\xB8\xAD.txt"},
        {{"--help"}, Action::ShowHelp, ""},
        {{"-h"}, Action::ShowHelp, ""},
        {{"a.txt", "--help"}, Action::ShowHelp, ""},
        {{"--version"}, Action::ShowVersion, ""},
        {{"--version", "--bogus"}, Action::ShowVersion, ""}, // the first option decides
        {{"--", "-file.txt"}, Action::Run, "-file.txt"},
        {{"--", "--help"}, Action::Run, "--help"},
        {{"-"}, Action::Run, "-"}, // a lone dash is a file name
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        // front() on an empty vector is undefined, so an empty list is labelled "(none)" instead.
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.file, c.file) << shown;
        EXPECT_TRUE(line.error.empty()) << shown;
    }
}

// Every mistake gives Action::Fail and an error that starts with the program prefix, names the bad
// argument and points to the help option. Two file names and an empty name are mistakes too, and
// "--help=me" is not taken as "--help".
TEST(CommandLineTest, MistakesNameWhatWasWrongAndPointToHelp)
{
    struct Case {
        std::vector<const char*> arguments;
        std::string named;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x", "a.txt"}, "unknown option '-x'"},
        {{"a.txt", "--verbose"}, "unknown option '--verbose'"},
        {{"--help=me"}, "unknown option '--help=me'"},
        {{"a.txt", "b.txt"}, "'a.txt' and 'b.txt'"},
        {{""}, "empty file name"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, Action::Fail) << c.named;
        EXPECT_NE(line.error.find(c.named), std::string::npos) << line.error;
        // rfind searching from position 0 can only match at 0, so this checks that the error
        // starts with the prefix.
        EXPECT_EQ(line.error.rfind("quarvix: ", 0), 0u) << line.error;
        EXPECT_NE(line.error.find("quarvix --help"), std::string::npos) << line.error;
    }
    // A failed parse is expected to end the program with this code.
    EXPECT_EQ(kUsageExitCode, 2);
}

TEST(CommandLineTest, HelpAndVersionTexts)
{
    // The usage text must begin with the usage line itself. The loop below then checks that both
    // options and FILE appear somewhere in it.
    EXPECT_EQ(usageText().rfind("Usage: quarvix [OPTION]... [FILE]\n", 0), 0u);
    for (const char* option : {"--help", "--version", "FILE"})
        EXPECT_NE(usageText().find(option), std::string::npos) << option;
    // The version text must match exactly, trailing newline included.
    EXPECT_EQ(versionText(), "Quarvix 1.3.0\n");
}

// A plain ASCII name comes back unchanged. A name with non-ASCII bytes comes back as the different
// byte sequence expected here.
TEST(CommandLineTest, AFileNameBecomesTheProgramsGbkName)
{
    EXPECT_EQ(commandLineFileName("plain.txt"), "plain.txt");
    EXPECT_EQ(commandLineFileName("/tmp/\xE4\xB8\xAD\xE6\x96\x87.txt"), "/tmp/\xD6\xD0\xCE\xC4.txt"); // 中文
}

} // namespace
