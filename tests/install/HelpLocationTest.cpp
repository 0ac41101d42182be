// Which help file the program opens: anything named vtrhelp.hlp in the current folder first,
// else the installed one beside the executable's folder. vantoro1-host, run as root, never takes
// the current folder's: the file beside the executable, else the installed one.

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/HelpLocation.h"

namespace fs = std::filesystem;

namespace {

// The test runs in a scratch folder of its own and goes back afterwards.
class HelpLocation : public testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vtr-help-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        Dir = tmpl;
        Back = fs::current_path();
        fs::current_path(Dir);
    }
    void TearDown() override {
        fs::current_path(Back);
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    fs::path Dir, Back;
};

struct TLocalCase {
    const char* Name;
    std::function<void()> Make;  // what stands under the name in the current folder
};
void PrintTo(const TLocalCase& c, std::ostream* os) { *os << c.Name; }

const TLocalCase LocalCases[] = {
    {"HelpFile", [] { std::ofstream("vtrhelp.hlp") << "whatever it holds"; }},
    {"EmptyFile", [] { std::ofstream("vtrhelp.hlp"); }},
    {"Directory", [] { fs::create_directory("vtrhelp.hlp"); }},
    {"DanglingLink", [] { fs::create_symlink("nowhere", "vtrhelp.hlp"); }},
};

class HelpLocationLocal : public HelpLocation, public testing::WithParamInterface<TLocalCase> {};

TEST_P(HelpLocationLocal, AnythingInTheCurrentFolderIsUsedAsItIs) {
    GetParam().Make();
    EXPECT_EQ(app::HelpFileNameFor("/opt/vtr/bin/vantoro1"), "vtrhelp.hlp");
}

INSTANTIATE_TEST_SUITE_P(Table, HelpLocationLocal, testing::ValuesIn(LocalCases),
                         [](const auto& Case) { return std::string(Case.param.Name); });

TEST_F(HelpLocation, WithoutOneTheInstalledFileBesideTheExecutablesFolder) {
    const std::string bin = "/opt/vtr/" INSTALL_BINDIR "/";
    EXPECT_EQ(app::HelpFileNameFor(bin + "vantoro1"), bin + VTR_HELP_FROM_BINDIR);
    EXPECT_EQ(fs::path(bin + VTR_HELP_FROM_BINDIR).lexically_normal(), fs::path("/opt/vtr/" INSTALL_DATADIR "/vantoro1/vtrhelp.hlp"));
}

TEST_F(HelpLocation, AnUnknownExecutableFallsBackToTheCurrentFolder) {
    EXPECT_EQ(app::HelpFileNameFor(""), "vtrhelp.hlp");
}

TEST_F(HelpLocation, TheRunningTestFindsItsOwnFolder) {
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(app::HelpFileName(), exe.substr(0, exe.rfind('/') + 1) + VTR_HELP_FROM_BINDIR);
}

TEST_P(HelpLocationLocal, TheHostProgramNeverTakesTheCurrentFoldersFile) {
    GetParam().Make();
    const std::string sbin = "/opt/vtr/" INSTALL_SBINDIR "/";
    EXPECT_EQ(app::HostHelpFileNameFor(sbin + "vantoro1-host"), sbin + VTR_HELP_FROM_SBINDIR);
    EXPECT_EQ(app::HostHelpFileNameFor(""), "");
    EXPECT_EQ(app::HostHelpFileNameFor("vantoro1-host"), "");
}

TEST_F(HelpLocation, TheHostProgramTakesAnythingBesideItselfFirst) {
    fs::create_directory("bin");
    const std::string exe = (Dir / "bin" / "vantoro1-host").string();
    EXPECT_EQ(app::HostHelpFileNameFor(exe), (Dir / "bin").string() + "/" VTR_HELP_FROM_SBINDIR);
    for (const TLocalCase& c : LocalCases) {
        fs::current_path(Dir / "bin");
        c.Make();
        fs::current_path(Dir);
        EXPECT_EQ(app::HostHelpFileNameFor(exe), (Dir / "bin" / "vtrhelp.hlp").string()) << c.Name;
        fs::remove(Dir / "bin" / "vtrhelp.hlp");
    }
}

TEST_F(HelpLocation, TheHostsInstalledFileIsTheSameAsTheToolsFromSbin) {
    EXPECT_EQ(fs::path("/opt/vtr/" INSTALL_SBINDIR "/" VTR_HELP_FROM_SBINDIR).lexically_normal(),
              fs::path("/opt/vtr/" INSTALL_DATADIR "/vantoro1/vtrhelp.hlp"));
}

} // namespace
