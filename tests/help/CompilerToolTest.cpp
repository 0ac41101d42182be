// The vtrhelpc executable: exit status, messages on stderr, and the output only on success.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "HelpTestSupport.h"

namespace {

struct TRun {
    int Status;
    std::string Stderr;
};

TRun RunCompiler(const helptest::TScratchDir& dir, const std::string& args) {
    const std::string err = (dir / "stderr").string();
    const std::string cmd = std::string(VTRHELPC) + " " + args + " 2>" + err;
    int raw = std::system(cmd.c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

TEST(CompilerTool, BadSourceFailsWithFileLineReasonAndLeavesTheOutput) {
    helptest::TScratchDir dir;
    Write(dir / "src.txt", ".topic a 2\nSee {b|missing}.\n");
    Write(dir / "out.hlp", "old");
    TRun r = RunCompiler(dir, "-o " + (dir / "out.hlp").string() + " " + (dir / "src.txt").string());
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Stderr, (dir / "src.txt").string() + ":2: reference to unknown topic 'missing'\n");
    std::ifstream out(dir / "out.hlp");
    std::string old;
    out >> old;
    EXPECT_EQ(old, "old");
}

TEST(CompilerTool, GoodSourceWritesTheFileAndNothingElse) {
    helptest::TScratchDir dir;
    Write(dir / "src.txt", ".topic a 2\nHello.\n");
    TRun r = RunCompiler(dir, "-o " + (dir / "out.hlp").string() + " " + (dir / "src.txt").string());
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Stderr, "");
    EXPECT_EQ(std::filesystem::file_size(dir / "out.hlp"), helptest::Compile(".topic a 2\nHello.\n").size());
    EXPECT_FALSE(std::filesystem::exists(dir / "out.hlp.tmp"));
}

TEST(CompilerTool, WrongArgumentsGiveUsage) {
    helptest::TScratchDir dir;
    Write(dir / "src.txt", ".topic a 2\nHello.\n");
    for (const std::string& args : {std::string(""), (dir / "src.txt").string(), std::string("-o x"),
                                   "-x -o x " + (dir / "src.txt").string()}) {
        TRun r = RunCompiler(dir, args);
        EXPECT_EQ(r.Status, 2) << args;
        EXPECT_NE(r.Stderr.find("usage: vtrhelpc"), std::string::npos) << args;
    }
}

TEST(CompilerTool, UnreadableSourceIsReported) {
    helptest::TScratchDir dir;
    TRun r = RunCompiler(dir, "-o " + (dir / "out.hlp").string() + " " + (dir / "nope.txt").string());
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Stderr.find("cannot read " + (dir / "nope.txt").string()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.hlp"));
}

} // namespace
