// The vtrhelpc executable: exit status, messages on stderr, the output only on success and only
// over a regular file, and bounded reading.

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "HelpTestSupport.h"

namespace {

struct TRun {
    // The exit status, or -1 when the program did not end by itself, for example through a signal.
    int Status;
    std::string Stderr;
};

// Runs the compiler through the shell and catches its messages in a file named stderr in the
// scratch folder. That file therefore appears in Entries, and Snapshot has to leave it out.
TRun RunCompiler(const helptest::TScratchDir& dir, const std::string& args) {
    const std::string err = (dir / "stderr").string();
    const std::string cmd = std::string(VTRHELPC) + " " + args + " 2>" + err;
    int raw = std::system(cmd.c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

// The stream is a temporary, closed at the end of the statement, so the text is in the file before
// the compiler starts.
void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// A set, because a directory is listed in no particular order.
std::set<std::string> Entries(const helptest::TScratchDir& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path)) names.insert(e.path().filename().string());
    return names;
}

TEST(CompilerTool, BadSourceFailsWithFileLineReasonAndLeavesTheOutput) {
    helptest::TScratchDir dir;
    Write(dir / "src.txt", ".topic a 2\nSee {b|missing}.\n");
    Write(dir / "out.hlp", "old");
    TRun r = RunCompiler(dir, "-o " + (dir / "out.hlp").string() + " " + (dir / "src.txt").string());
    // Status 1 stands for a source that cannot be read or compiled; 2 is kept for wrong arguments
    // and for an output that is refused.
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Stderr, (dir / "src.txt").string() + ":2: reference to unknown topic 'missing'\n");
    std::ifstream out(dir / "out.hlp");
    std::string old;
    out >> old;
    // The old output must survive a failed run, so it may not be emptied before the source has
    // compiled.
    EXPECT_EQ(old, "old");
}

TEST(CompilerTool, GoodSourceWritesTheFileAndNothingElse) {
    helptest::TScratchDir dir;
    Write(dir / "src.txt", ".topic a 2\nHello.\n");
    TRun r = RunCompiler(dir, "-o " + (dir / "out.hlp").string() + " " + (dir / "src.txt").string());
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Stderr, "");
    // The size is checked against the same source compiled inside the test.
    EXPECT_EQ(std::filesystem::file_size(dir / "out.hlp"), helptest::Compile(".topic a 2\nHello.\n").size());
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"out.hlp", "src.txt", "stderr"}));  // no temporary left
}

TEST(CompilerTool, ReplacesARegularFileWithTheUsualRights) {
    helptest::TScratchDir dir;
    Write(dir / "src.txt", ".topic a 2\nHello.\n");
    Write(dir / "out.hlp", "old");
    TRun r = RunCompiler(dir, "-o " + (dir / "out.hlp").string() + " " + (dir / "src.txt").string());
    EXPECT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(std::filesystem::file_size(dir / "out.hlp"), helptest::Compile(".topic a 2\nHello.\n").size());
    // Readable by everyone, as a file the tool's users open; not the private mode of a temporary.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "out.hlp").c_str(), &st), 0);
    // The mask can be read only by setting another, so it was set to 0 above and put back at once.
    // With a mask of 022 the file must have 0666 & ~022 = 0644.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"out.hlp", "src.txt", "stderr"}));
}

// What stands under the output name, made in a scratch folder, and how to see it is untouched.
struct TOutputCase {
    const char* Name;
    // Puts the obstacle under the name out.hlp in the given folder.
    std::function<void(const helptest::TScratchDir&)> Make;
    const char* Reason;
};
void PrintTo(const TOutputCase& c, std::ostream* os) { *os << c.Name; }

const TOutputCase OutputCases[] = {
    {"Fifo", [](const helptest::TScratchDir& d) { ASSERT_EQ(::mkfifo((d / "out.hlp").c_str(), 0644), 0); },
     "it is not a regular file"},
    {"Directory", [](const helptest::TScratchDir& d) { std::filesystem::create_directory(d / "out.hlp"); },
     "it is not a regular file"},
    {"LinkToRegularFile",
     [](const helptest::TScratchDir& d) {
         // The target has contents, so writing through the link would show as a changed size.
         Write(d / "real.hlp", "old");
         std::filesystem::create_symlink("real.hlp", d / "out.hlp");
     },
     "it is a symbolic link"},
    {"LinkToFifo",
     [](const helptest::TScratchDir& d) {
         // Here the link leads to a fifo, and the message must still speak of the link: the name
         // itself is judged before what it points to.
         ASSERT_EQ(::mkfifo((d / "real.hlp").c_str(), 0644), 0);
         std::filesystem::create_symlink("real.hlp", d / "out.hlp");
     },
     "it is a symbolic link"},
    {"DanglingLink", [](const helptest::TScratchDir& d) { std::filesystem::create_symlink("nowhere", d / "out.hlp"); },
     "it is a symbolic link"},
};

// Type, target and size of every entry: enough to see that nothing was replaced or written.
std::map<std::string, std::string> Snapshot(const helptest::TScratchDir& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path)) {
        const std::string name = e.path().filename().string();
        // The run itself makes this file between the two snapshots, so it would always count as a
        // difference.
        if (name == "stderr") continue;
        // Looks at the entry itself and does not follow a link, so a dangling link is described
        // like the others.
        auto st = e.symlink_status();
        std::string look = std::to_string(int(st.type()));
        // Only a regular file has a size worth asking for; for the rest the type, and for a link
        // its target, has to do.
        if (e.is_symlink()) look += " -> " + std::filesystem::read_symlink(e.path()).string();
        else if (st.type() == std::filesystem::file_type::regular) look += " " + std::to_string(e.file_size());
        out[name] = look;
    }
    return out;
}

class CompilerToolOutput : public testing::TestWithParam<TOutputCase> {};

TEST_P(CompilerToolOutput, ThatIsNotARegularFileIsRefusedAndLeftAsItWas) {
    const TOutputCase& c = GetParam();
    helptest::TScratchDir dir;
    Write(dir / "src.txt", ".topic a 2\nHello.\n");
    c.Make(dir);
    // Taken after Make and before the run, so it holds the obstacle as the compiler finds it.
    const auto before = Snapshot(dir);
    TRun r = RunCompiler(dir, "-o " + (dir / "out.hlp").string() + " " + (dir / "src.txt").string());
    EXPECT_EQ(r.Status, 2);
    // The advice to name the file itself is expected only when the reason is a link; for a fifo or
    // a directory it would make no sense.
    EXPECT_EQ(r.Stderr, "vtrhelpc: refusing to replace " + (dir / "out.hlp").string() + ": " + c.Reason +
                            (std::string(c.Reason).find("link") != std::string::npos ? " (name the file itself)" : "") + "\n");
    EXPECT_EQ(Snapshot(dir), before);
}

INSTANTIATE_TEST_SUITE_P(Table, CompilerToolOutput, testing::ValuesIn(OutputCases),
                         [](const auto& Case) { return std::string(Case.param.Name); });

TEST(CompilerTool, ASourceWithoutLineEndsStopsAtTheLineLimit) {
    // /dev/zero never ends and has no line end: the first line is too long, and that is all.
    helptest::TScratchDir dir;
    // This run ends only if the compiler gives up at the limit while reading; one that first read
    // the whole source would never return.
    TRun r = RunCompiler(dir, "-o " + (dir / "out.hlp").string() + " /dev/zero");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Stderr, "/dev/zero:1: line longer than 65535 characters\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.hlp"));
}

TEST(CompilerTool, ALongLineIsReportedWithItsNumberAndTheLinesBeforeItCount) {
    helptest::TScratchDir dir;
    // Line 5 is as long as a line and a paragraph may be; line 6 is one longer.
    Write(dir / "src.txt", ".topic a 2\nHello.\n{bad\n\n" + std::string(65535, 'x') + "\n" + std::string(65536, 'y'));
    TRun r = RunCompiler(dir, "-o " + (dir / "out.hlp").string() + " " + (dir / "src.txt").string());
    EXPECT_EQ(r.Status, 1);
    const std::string src = (dir / "src.txt").string();
    EXPECT_EQ(r.Stderr, src + ":3: unclosed reference (no '}' on this line)\n" + src +
                            ":6: line longer than 65535 characters\n");
}

TEST(CompilerTool, WrongArgumentsGiveUsage) {
    helptest::TScratchDir dir;
    Write(dir / "src.txt", ".topic a 2\nHello.\n");
    // No arguments at all, a source without -o, -o without a source, and an unknown option before
    // an otherwise complete call.
    for (const std::string& args : {std::string(""), (dir / "src.txt").string(), std::string("-o x"),
                                   "-x -o x " + (dir / "src.txt").string()}) {
        TRun r = RunCompiler(dir, args);
        EXPECT_EQ(r.Status, 2) << args;
        EXPECT_NE(r.Stderr.find("usage: vtrhelpc"), std::string::npos) << args;
    }
}

TEST(CompilerTool, UnreadableSourceIsReported) {
    helptest::TScratchDir dir;
    // The source was never made, so opening it must fail, and no output may appear in its place.
    TRun r = RunCompiler(dir, "-o " + (dir / "out.hlp").string() + " " + (dir / "nope.txt").string());
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Stderr.find("cannot read " + (dir / "nope.txt").string()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.hlp"));
}

} // namespace
