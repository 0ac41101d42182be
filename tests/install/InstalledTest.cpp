// The installed program, as a user gets it: from cmake --install into a scratch prefix and from
// the Debian package unpacked into a scratch root. Run from an empty folder, it finds its help in
// the installed data folder; a help file in the current folder still comes first.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TmuxPane.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const fs::path Prefix = STAGE_PREFIX;
const fs::path DebRoot = fs::path(STAGE_DEB) / "root";
const fs::path Deb = fs::path(STAGE_DEB) / "vantoro1.deb";

// Every file below root, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.insert(fs::relative(e.path(), root).string());
    return out;
}

// The example scripts' names, as the build lists them (separated by commas).
std::vector<std::string> ExampleNames() {
    std::vector<std::string> names;
    std::istringstream in(EXAMPLES);
    for (std::string name; std::getline(in, name, ',');) names.push_back(name);
    return names;
}

// What goes in, relative to the prefix, and nothing else.
std::set<std::string> ExpectedFiles() {
    const std::string man = std::string(MANDIR);
    std::set<std::string> files = {
        std::string(BINDIR) + "/vantoro1",
        std::string(BINDIR) + "/pcmon",
        std::string(DATADIR) + "/vantoro1/vtrhelp.hlp",
        man + "/man1/vantoro1.1.gz",
        man + "/man1/pcmon.1.gz",
        std::string(DOCDIR) + "/copyright",
        std::string(DOCDIR) + "/changelog.gz",
    };
    for (const std::string& name : ExampleNames()) files.insert(std::string(DOCDIR) + "/examples/" + name + ".pcm");
    if (HAS_PCMON_COM) files.insert(std::string(DATADIR) + "/vantoro1/dos/PCMON.COM");
    if (HAS_VANTORO1_EXE) {
        files.insert(std::string(DATADIR) + "/vantoro1/dos/VANTORO1.EXE");
        files.insert(std::string(DATADIR) + "/vantoro1/dos/VTRHELP.HLP");
    }
    if (HAS_IMAGER) {
        files.insert(std::string(BINDIR) + "/pcmon-image");
        files.insert(man + "/man1/pcmon-image.1.gz");
    }
    if (HAS_HOST) {
        files.insert(std::string(SBINDIR) + "/vantoro1-host");
        files.insert(man + "/man8/vantoro1-host.8.gz");
    }
    return files;
}

// A folder of its own for the program to start in, removed afterwards.
struct TEmptyFolder {
    TEmptyFolder() {
        std::string tmpl = (fs::temp_directory_path() / "vtr-cwd-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        Path = tmpl;
    }
    ~TEmptyFolder() {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
    fs::path Path;
};

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Starts exe in folder and presses F1 once the window is up; true when text then shows.
bool F1Shows(const fs::path& exe, const fs::path& folder, const std::string& text, std::string& screen) {
    termtest::TTmuxPane term("cd " + Quoted(folder.string()) + " && exec " + Quoted(exe.string()), "screen-256color");
    if (!term.WaitForText("Vantoro1", 10s)) {
        screen = term.ScreenText();
        return false;
    }
    term.Keys({"F1"});
    bool shown = term.WaitForText(text, 5s);
    screen = term.ScreenText();
    term.Keys({"Escape", "M-q"});
    return shown;
}

struct TLayout {
    const char* Name;
    fs::path Root;  // where the prefix's folders start
};
void PrintTo(const TLayout& l, std::ostream* os) { *os << l.Name; }

const TLayout Layouts[] = {
    {"CmakeInstall", Prefix},
    {"DebianPackage", DebRoot / "usr"},
};

class InstalledTree : public testing::TestWithParam<TLayout> {};

TEST_P(InstalledTree, HoldsTheProgramsTheHelpFileTheManPagesAndTheDocsOnly) {
    EXPECT_EQ(FilesUnder(GetParam().Root), ExpectedFiles());
}

TEST_P(InstalledTree, FromAnEmptyFolderF1OpensTheHelpIndex) {
    TEmptyFolder cwd;
    std::string screen;
    EXPECT_TRUE(F1Shows(GetParam().Root / BINDIR / "vantoro1", cwd.Path, "VANTORO1 HELP", screen)) << screen;
}

TEST_P(InstalledTree, ADamagedHelpFileInTheCurrentFolderComesFirst) {
    TEmptyFolder cwd;
    std::ofstream(cwd.Path / "vtrhelp.hlp") << "not a help file";
    std::string screen;
    EXPECT_TRUE(F1Shows(GetParam().Root / BINDIR / "vantoro1", cwd.Path, "No help available in this context.", screen))
        << screen;
    EXPECT_EQ(screen.find("VANTORO1 HELP"), std::string::npos) << screen;
}

namespace {
std::string FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST_P(InstalledTree, PcmonComIsTheBuildsByteForByte) {
    if (!HAS_PCMON_COM) GTEST_SKIP() << "PCMON.COM is not built here";
    const std::string installed = FileBytes(GetParam().Root / DATADIR / "vantoro1/dos/PCMON.COM");
    EXPECT_FALSE(installed.empty());
    EXPECT_TRUE(installed == FileBytes(PCMON_COM)) << "a stripped install changed the DOS program";
}

// VANTORO1.EXE and the help file it reads, as the build made them: DOS finds the help file only
// under its 8.3 name beside the program.
TEST_P(InstalledTree, DosToolIsTheBuildsByteForByte) {
    if (!HAS_VANTORO1_EXE) GTEST_SKIP() << "VANTORO1.EXE is not built here";
    for (const auto& [name, built] : {std::pair{"VANTORO1.EXE", VANTORO1_EXE}, std::pair{"VTRHELP.HLP", DOS_HELP_FILE}}) {
        const std::string installed = FileBytes(GetParam().Root / DATADIR / "vantoro1/dos" / name);
        EXPECT_FALSE(installed.empty()) << name;
        EXPECT_TRUE(installed == FileBytes(built)) << name << " is not the build's";
    }
}

// The examples are for every PC: the bare PC's, the strictest, takes each of them.
TEST_P(InstalledTree, PcmonImageTakesEveryExample) {
    if (!HAS_IMAGER) GTEST_SKIP() << "pcmon-image is not built here";
    TEmptyFolder out;
    std::vector<std::string> argv = {(GetParam().Root / BINDIR / "pcmon-image").string(), "-o",
                                     (out.Path / "pcmon.img").string()};
    for (const std::string& name : ExampleNames())
        argv.push_back((GetParam().Root / DOCDIR / "examples" / (name + ".pcm")).string());
    int status = -1;
    const std::string said = termtest::Run(argv, &status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_TRUE(fs::is_regular_file(out.Path / "pcmon.img"));
}

// What the README gives as the sizes, printed; the bound only catches debug information in the
// package, which would be many times this.
TEST(DebianPackage, SizesAsTheReadmeGivesThem) {
    uintmax_t prefix = 0;
    for (const auto& e : fs::recursive_directory_iterator(Prefix))
        if (e.is_regular_file()) prefix += e.file_size();
    std::string installed = termtest::Run({"dpkg-deb", "-f", Deb.string(), "Installed-Size"});
    while (!installed.empty() && installed.back() == '\n') installed.pop_back();
    std::cout << "cmake --install, unstripped: " << prefix << " bytes; the .deb: " << fs::file_size(Deb)
              << " bytes, Installed-Size " << installed << " KB\n";
    EXPECT_LT(fs::file_size(Deb), 8u << 20);
}

INSTANTIATE_TEST_SUITE_P(Layout, InstalledTree, testing::ValuesIn(Layouts),
                         [](const auto& Case) { return std::string(Case.param.Name); });

TEST(DebianPackage, ListsTheFilesUnderUsr) {
    // Lines as tar prints them: mode, owner, size, date, time, path.
    std::set<std::string> listed;
    std::istringstream lines(termtest::Run({"dpkg-deb", "-c", Deb.string()}));
    for (std::string line; std::getline(lines, line);) {
        const std::string path = line.substr(line.rfind(' ') + 1);
        if (!path.empty() && path.back() != '/') listed.insert(path);
    }
    std::set<std::string> expected;
    for (const auto& f : ExpectedFiles()) expected.insert("./usr/" + f);
    EXPECT_EQ(listed, expected);
}

TEST(DebianPackage, ControlFieldsAndComputedDepends) {
    auto field = [](const std::string& name) {
        std::string v = termtest::Run({"dpkg-deb", "-f", Deb.string(), name});
        while (!v.empty() && v.back() == '\n') v.pop_back();
        return v;
    };
    EXPECT_EQ(field("Package"), "vantoro1");
    EXPECT_EQ(field("Version"), VERSION);
    EXPECT_EQ(field("Section"), "utils");
    EXPECT_EQ(field("Priority"), "optional");
    EXPECT_NE(field("Maintainer").find('@'), std::string::npos);
    EXPECT_FALSE(field("Description").empty());
    const std::string depends = field("Depends");
    EXPECT_NE(depends.find("libncursesw6"), std::string::npos) << depends;
    // The C++ runtime is a dependency only where it is not linked in.
    EXPECT_EQ(depends.find("libstdc++6") != std::string::npos, !CXX_RUNTIME_LINKED_IN) << depends;
    EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
}

TEST(DebianPackage, DescriptionNamesEveryProgram) {
    const std::string description = termtest::Run({"dpkg-deb", "-f", Deb.string(), "Description"});
    for (const auto& f : ExpectedFiles()) {
        const bool program = f.rfind(std::string(BINDIR) + "/", 0) == 0 || f.rfind(std::string(SBINDIR) + "/", 0) == 0 ||
                             f.ends_with(".COM");
        if (program) {
            EXPECT_NE(description.find(fs::path(f).filename().string()), std::string::npos) << f;
        }
    }
    // Each program that sets this computer's clocks is named as doing so.
    if (HAS_HOST) {
        EXPECT_NE(description.find("Only vantoro1-host and pcmon --host set a clock"), std::string::npos);
    }
}

TEST(DebianPackage, ManPagesAreGzipped) {
    for (const auto& f : ExpectedFiles()) {
        if (f.rfind(MANDIR, 0) != 0) continue;
        std::ifstream in(DebRoot / "usr" / f, std::ios::binary);
        unsigned char magic[2] = {};
        in.read(reinterpret_cast<char*>(magic), 2);
        EXPECT_TRUE(magic[0] == 0x1F && magic[1] == 0x8B) << f;
    }
}

} // namespace
