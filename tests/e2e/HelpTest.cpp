// Help on a real terminal: F1 on every control, the Help Index button, references, the keys
// inside help, and the error box when there is no help file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "Vantoro1.h"

using namespace e2e;
using namespace std::chrono_literals;

namespace {

// The help window's title on its active double-line frame.
const char* const HelpTitle = "\u2550 Help \u2550";

bool Started(TVantoro1& app) {
    return app.Term->WaitForText("Vantoro1", 5s) && app.WaitForField(fld::Day, fld::BiosDate, "--");
}

bool Shows(TVantoro1& app, const std::string& text) { return app.Term->ScreenText().find(text) != std::string::npos; }

bool HelpClosed(TVantoro1& app) {
    return app.Term->WaitFor([&] { return !Shows(app, HelpTitle); }, 3s);
}

} // namespace

TEST(Help, F1OnEachControlOpensItsTopic) {
    TVantoro1 app;
    ASSERT_TRUE(Started(app));
    struct { std::vector<std::string> keys; const char* heading; } steps[] = {
        {{}, "VANTORO1 HELP"},                       // the test list
        {{"Tab"}, "VANTORO1 HELP"},                  // the seconds list
        {{"Tab"}, "SIMULATE AND RESTORE"},           // Simulate
        {{"Tab"}, "VANTORO1 HELP"},                  // Quit
        {{"Tab"}, "VANTORO1 HELP"},                  // Help Index
        {{"Tab"}, "YEAR 2000 CORRECTION"},           // the option boxes
        {{"Down"}, "READ BIOS"},
        {{"Down"}, "CHANGE DOS DATE"},
        {{"Tab"}, "POWER.EXE: STD"},                 // the radio buttons, on the driver's state
        {{"Down"}, "POWER.EXE: ADV"},
        {{"Up", "Up"}, "POWER.EXE: DEACTIVATED"},
        {{"Up"}, "POWER.EXE: NOT INSTALLED"},
    };
    for (const auto& s : steps) {
        // The keys and F1 in one go: the refresh that makes the radio buttons follow the driver
        // would otherwise move the focus off "Not Installed" before F1 arrives.
        std::vector<std::string> keys = s.keys;
        keys.push_back("F1");
        app.Term->Keys(keys);
        EXPECT_TRUE(app.Term->WaitForText(s.heading, 3s)) << s.heading << "\n" << app.Term->ScreenText();
        EXPECT_TRUE(Shows(app, HelpTitle));
        app.Term->Keys({"Escape"});
        EXPECT_TRUE(HelpClosed(app)) << s.heading;
    }
}

TEST(Help, HelpIndexButtonOpensTheIndexAndKeepsTheFocusThere) {
    TVantoro1 app;
    ASSERT_TRUE(Started(app));
    app.Term->Keys({"Tab", "Tab", "Tab", "Tab", "Tab"});  // the option boxes
    app.Term->Keys({"M-h"});
    ASSERT_TRUE(app.Term->WaitForText("VANTORO1 HELP", 3s)) << app.Term->ScreenText();
    app.Term->Keys({"Escape"});
    ASSERT_TRUE(HelpClosed(app));
    // With the focus on Help Index, Space presses it again.
    app.Term->Keys({"Space"});
    EXPECT_TRUE(app.Term->WaitForText("VANTORO1 HELP", 3s)) << app.Term->ScreenText();
    app.Term->Keys({"Escape"});
    EXPECT_TRUE(HelpClosed(app));
}

TEST(Help, EnterAtStartPressesHelpIndex) {
    TVantoro1 app;
    ASSERT_TRUE(Started(app));
    app.Term->Keys({"Enter"});
    EXPECT_TRUE(app.Term->WaitForText("VANTORO1 HELP", 3s)) << app.Term->ScreenText();
    app.Term->Keys({"Escape"});
    EXPECT_TRUE(HelpClosed(app));
}

TEST(Help, FollowingAReferenceOpensItsTopic) {
    TVantoro1 app;
    ASSERT_TRUE(Started(app));
    app.Term->Keys({"F1"});
    ASSERT_TRUE(app.Term->WaitForText("VANTORO1 HELP", 3s));
    app.Term->Keys({"Tab", "Enter"});
    EXPECT_TRUE(app.Term->WaitFor([&] { return !Shows(app, "VANTORO1 HELP") && Shows(app, HelpTitle); }, 3s))
        << app.Term->ScreenText();
    app.Term->Keys({"Escape"});
    EXPECT_TRUE(HelpClosed(app));
}

TEST(Help, KeysInsideHelp) {
    TVantoro1 app;
    ASSERT_TRUE(Started(app));
    app.Term->Keys({"F1"});
    ASSERT_TRUE(app.Term->WaitForText("VANTORO1 HELP", 3s));
    // F1 inside help opens nothing more; Alt+S does not reach the window.
    app.Term->Keys({"F1", "M-s"});
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(Shows(app, "VANTORO1 HELP"));
    // Alt+Q closes only the help window.
    app.Term->Keys({"M-q"});
    ASSERT_TRUE(HelpClosed(app)) << app.Term->ScreenText();
    std::this_thread::sleep_for(1200ms);
    EXPECT_FALSE(app.Exited());
    EXPECT_NE(app.At(32, 12, 16).find("Simulate"), std::string::npos) << "Alt+S inside help started nothing";
    // The clocks go on within a second after help closes.
    std::string before = app.Field(fld::Second, fld::DosTime);
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Field(fld::Second, fld::DosTime) != before; }, 1500ms));
}

TEST(Help, WithoutTheHelpFileEveryF1ShowsTheErrorBox) {
    char dir[] = "/tmp/vtr-nohelp-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    {
        TVantoro1 app({}, dir);
        ASSERT_TRUE(Started(app));
        for (int i = 0; i < 3; ++i) {
            app.Term->Keys({"F1"});
            ASSERT_TRUE(app.Term->WaitForText("Could not open help file.", 3s)) << app.Term->ScreenText();
            EXPECT_TRUE(Shows(app, "Error"));
            app.Term->Keys({"Enter"});
            EXPECT_TRUE(app.Term->WaitFor([&] { return !Shows(app, "Could not open help file."); }, 3s));
        }
        std::string before = app.Field(fld::Second, fld::DosTime);
        EXPECT_TRUE(app.Term->WaitFor([&] { return app.Field(fld::Second, fld::DosTime) != before; }, 2500ms));
        app.Term->Keys({"M-q"});
        EXPECT_TRUE(app.WaitForExit());
        EXPECT_EQ(app.ExitStatus(), 0);
    }
    rmdir(dir);
}

TEST(Help, ADamagedHelpFileShowsNoHelpAvailable) {
    char dir[] = "/tmp/vtr-badhelp-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string file = std::string(dir) + "/vtrhelp.hlp";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fputs("VTRH this is not a help file at all", f);
        std::fclose(f);
    }
    {
        TVantoro1 app({}, dir);
        ASSERT_TRUE(Started(app));
        app.Term->Keys({"F1"});
        EXPECT_TRUE(app.Term->WaitForText("No help available in this context.", 3s)) << app.Term->ScreenText();
        app.Term->Keys({"Escape"});
        EXPECT_TRUE(HelpClosed(app));
        app.Term->Keys({"M-q"});
        EXPECT_TRUE(app.WaitForExit());
    }
    std::remove(file.c_str());
    rmdir(dir);
}

TEST(Help, TinyTerminalsNeverLoseTheHelpWindow) {
    // Sizes the terminal takes one after another with help open, each run ending at 80 x 25,
    // where the window must be back at (15, 3), whole, with the status line below the desktop.
    struct { const char* name; std::vector<std::pair<int, int>> sizes; } runs[] = {
        {"3 columns, then 2", {{3, 25}, {2, 25}}},
        {"3x3, then 2x2", {{3, 3}, {2, 2}}},
        {"1x1", {{1, 1}}},
    };
    TVantoro1 app;
    ASSERT_TRUE(Started(app));
    app.Term->Keys({"F1"});
    ASSERT_TRUE(app.Term->WaitForText(HelpTitle, 3s));
    for (const auto& run : runs) {
        for (auto [cols, rows] : run.sizes) {
            app.Term->Resize(cols, rows);
            std::this_thread::sleep_for(200ms);
        }
        app.Term->Resize(80, 25);
        EXPECT_TRUE(app.Term->WaitFor([&] { return app.Term->Text(15, 3, 1) == "\u2554"; }, 3s))
            << run.name << "\n" << app.Term->ScreenText();
        // The title centred in 50 columns: " Help " from column 15 + 22.
        EXPECT_EQ(app.Term->Text(36, 3, 8), "\u2550 Help \u2550") << run.name;
        EXPECT_EQ(app.Term->Text(64, 20, 1), "\u255D") << run.name << ": the whole window";
        EXPECT_EQ(app.Term->Text(1, 24, 5), "Alt-Q") << run.name << ": the status line";
        EXPECT_TRUE(Shows(app, "VANTORO1 HELP")) << run.name;
    }
    // Keys still reach it: Esc closes it, and the clock window takes them again.
    app.Term->Keys({"Escape"});
    EXPECT_TRUE(HelpClosed(app));
    app.Term->Keys({"M-q"});
    EXPECT_TRUE(app.WaitForExit());
}
