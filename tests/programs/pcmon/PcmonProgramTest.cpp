// pcmon as a program: a script it cannot read or output it cannot write ends it with a message
// and status 1; its options answer on standard output, a wrong one is one line and status 2; a
// script file runs as the same script on standard input does.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "vtr/Version.h"

namespace {

struct TOutcome {
    int status;
    std::string err;
    std::string out;
};

std::string Slurp(const std::string& Path) {
    std::ifstream file(Path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs pcmon under the shell with the given arguments and redirections; its error output lands in
// a file, and so does its output unless the redirections send it elsewhere.
TOutcome RunPcmon(const std::string& Redirections, const std::string& Arguments = "") {
    // ctest runs the cases as parallel processes: each has files of its own.
    const std::string stem = testing::TempDir() + "pcmon_program_test." + std::to_string(::getpid());
    const std::string errFile = stem + ".err";
    const std::string outFile = stem + ".out";
    std::remove(outFile.c_str());
    const std::string command = std::string("'") + PCMON + "' " + Arguments + " >'" + outFile + "' " +
                                Redirections + " 2>'" + errFile + "'";
    const int raw = std::system(command.c_str());
    TOutcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(errFile), Slurp(outFile)};
    std::remove(errFile.c_str());
    std::remove(outFile.c_str());
    return outcome;
}

} // namespace

TEST(PcmonProgram, ReadAndWriteFailuresEndItWithStatus1) {
    const std::string script = std::string("< '") + PCMON_SCRIPT + "'";
    struct { const char* name; std::string redirections; int status; const char* err; } cases[] = {
        {"a good run, for comparison", script + " >/dev/null", 0, ""},
        {"output to a full device", script + " >/dev/full", 1, "pcmon: cannot write the output\n"},
        {"output closed", script + " >&-", 1, "pcmon: cannot write the output\n"},
        {"a directory for the script", "</ >/dev/null", 1, "pcmon: cannot read the script\n"},
        {"no script at all", "<&- >/dev/null", 1, "pcmon: cannot read the script\n"},
    };
    for (const auto& c : cases) {
        const TOutcome outcome = RunPcmon(c.redirections);
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(outcome.err, c.err) << c.name;
    }
}

TEST(PcmonProgram, HelpAndVersionAnswerOnStandardOutput) {
    struct { const char* arguments; const char* out; } cases[] = {
        {"--help", "usage: pcmon [--help] [--version] [--host] [--keep] [FILE]\n"},
        {"--version", "pcmon (vantoro1) " VTR_VERSION "\n"},
        {"--version --help", "usage: pcmon [--help] [--version] [--host] [--keep] [FILE]\n"},
    };
    for (const auto& c : cases) {
        // Standard input is closed: an answer never waits for a script.
        const TOutcome outcome = RunPcmon("<&-", c.arguments);
        EXPECT_EQ(outcome.status, 0) << c.arguments;
        EXPECT_EQ(outcome.out, c.out) << c.arguments;
        EXPECT_EQ(outcome.err, "") << c.arguments;
    }
}

TEST(PcmonProgram, AWrongOptionOrASecondFileIsOneLineAndStatus2) {
    const std::string script = std::string("'") + PCMON_SCRIPT + "'";
    struct { std::string arguments; std::string err; } cases[] = {
        {"-x", "pcmon: unknown option '-x' (pcmon --help shows the usage)\n"},
        {script + " --hosts", "pcmon: unknown option '--hosts' (pcmon --help shows the usage)\n"},
        {script + " --keep", "pcmon: --keep goes with --host (the emulated PC's clocks end with the run)\n"},
        {script + " " + script, std::string("pcmon: one script file at most, '") + PCMON_SCRIPT + "' is a second\n"},
    };
    for (const auto& c : cases) {
        const TOutcome outcome = RunPcmon("</dev/null", c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_EQ(outcome.err, c.err) << c.arguments;
        EXPECT_EQ(outcome.out, "") << c.arguments;
    }
}

TEST(PcmonProgram, AScriptFileRunsAsOnStandardInput) {
    const TOutcome fromInput = RunPcmon(std::string("< '") + PCMON_SCRIPT + "'");
    // Standard input is closed: the file is what is read.
    const TOutcome fromFile = RunPcmon("<&-", std::string("'") + PCMON_SCRIPT + "'");
    ASSERT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_FALSE(fromInput.out.empty());
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, fromInput.out);
    EXPECT_EQ(fromFile.err, "");
    const TOutcome afterDashes = RunPcmon("<&-", std::string("-- '") + PCMON_SCRIPT + "'");
    EXPECT_EQ(afterDashes.out, fromInput.out);
}

TEST(PcmonProgram, AScriptFileThatCannotBeReadEndsItWithStatus1) {
    const std::string missing = testing::TempDir() + "pcmon-no-such-script.pcm";
    struct { std::string arguments; std::string err; } cases[] = {
        {"'" + missing + "'", "pcmon: cannot open " + missing + ": No such file or directory\n"},
        {"''", "pcmon: cannot open : No such file or directory\n"},
        {"/", "pcmon: cannot read the script\n"},
    };
    for (const auto& c : cases) {
        const TOutcome outcome = RunPcmon("</dev/null", c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.arguments;
        EXPECT_EQ(outcome.err, c.err) << c.arguments;
    }
}
