// Colour mapping through the owners' palettes, and the colour facts of the application palettes.

#include "TvFixture.h"

#include <set>

#include "tv/Dialog.h"
#include "tv/Palettes.h"

using tv::TRect;

namespace {

class TPaletted : public TProbe {
public:
    TPaletted(tv::TPalette p) : TProbe(TRect(0, 0, 1, 1), "p"), Pal(p) {}
    tv::TPalette GetPalette() const override { return Pal; }
    tv::TPalette Pal;
};

class TPalettedGroup : public tv::TGroup {
public:
    explicit TPalettedGroup(tv::TPalette p) : TGroup(TRect(0, 0, 10, 10)), Pal(p) {}
    tv::TPalette GetPalette() const override { return Pal; }
    tv::TPalette Pal;
};

const uint8_t ViewPal[3] = {2, 3, 9};
const uint8_t GroupPal[4] = {10, 20, 0, 30};
const uint8_t RootPal[30] = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A,
                             0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x21, 0x22, 0x23, 0x24, 0x25,
                             0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F};

} // namespace

TEST(PaletteMapping, ThroughEveryOwnerWithErrorsForWhatCannotMap) {
    TPalettedGroup root{tv::TPalette(RootPal)};
    auto* mid = new TPalettedGroup(tv::TPalette(GroupPal));
    auto* empty = new tv::TGroup(TRect(0, 0, 5, 5));  // no palette: indices pass unchanged
    auto* view = new TPaletted(tv::TPalette(ViewPal));
    root.Insert(mid);
    mid->Insert(empty);
    empty->Insert(view);
    struct { uint8_t index; uint8_t attr; } cases[] = {
        {1, 0x25},          // 1 -> 2 -> 20 -> RootPal[20]
        {2, tv::ErrorAttr}, // 2 -> 3 -> 0 in the group's palette
        {3, tv::ErrorAttr}, // 3 -> 9: beyond the group's four entries
        {4, tv::ErrorAttr}, // beyond the view's own three
        {0, tv::ErrorAttr},
    };
    for (const auto& k : cases) EXPECT_EQ(view->MapColor(k.index), k.attr) << int(k.index);
    // A pair maps both bytes.
    EXPECT_EQ(view->GetColor(0x0101), 0x2525);
    EXPECT_EQ(view->GetColor(0x0001), 0x0025);
    // Straight below the root: 4 -> 30 -> RootPal[30].
    EXPECT_EQ(mid->MapColor(4), 0x2F);
}

TEST(PaletteMapping, DialogPalettesPickTheirRange) {
    struct { int palette; int first; } cases[] = {{tv::dpGrayDialog, 32}, {tv::dpBlueDialog, 64}, {tv::dpCyanDialog, 96}};
    for (const auto& k : cases) {
        tv::TDialog d(TRect(0, 0, 20, 6), "D");
        d.Palette = k.palette;
        tv::TPalette p = d.GetPalette();
        ASSERT_EQ(p.Size, 32);
        for (int i = 1; i <= 32; ++i) EXPECT_EQ(p[i], k.first + i - 1) << k.palette << " entry " << i;
    }
    tv::TDialog d(TRect(0, 0, 20, 6), "D");
    EXPECT_EQ(d.Palette, tv::dpGrayDialog) << "gray by default";
}

TEST(AppPalettes, ColourFacts) {
    // Entry of the application palette and the attribute it must hold.
    struct { int entry; uint8_t attr; const char* what; } cases[] = {
        {1, 0x71, "desktop"},
        {2, 0x70, "status normal"},        {3, 0x78, "status disabled"},   {4, 0x74, "status shortcut"},
        {5, 0x20, "status selected"},      {6, 0x28, "status sel. disabled"}, {7, 0x24, "status sel. shortcut"},
        {24, 0x37, "help frame passive"},  {25, 0x3F, "help frame active"}, {26, 0x3A, "help frame icon"},
        {27, 0x13, "help scroll bar page"}, {28, 0x13, "help scroll bar arrows"},
        {29, 0x30, "help text"},           {30, 0x3E, "help reference"},   {31, 0x1E, "help selected reference"},
        {64, 0x17, "blue frame passive"},  {65, 0x1F, "blue frame active"}, {66, 0x1A, "blue frame icons"},
        {67, 0x71, "blue scroll bar page"}, {68, 0x71, "blue scroll bar arrows"},
        {69, 0x1E, "blue static text"},
        {70, 0x17, "blue label normal"},   {71, 0x1F, "blue label selected"}, {72, 0x1E, "blue label shortcut"},
        {73, 0x20, "blue button normal"},  {74, 0x2B, "blue button default"}, {75, 0x2F, "blue button focused"},
        {76, 0x78, "blue button disabled"}, {77, 0x2E, "blue button shortcut"}, {78, 0x10, "blue button shadow"},
        {79, 0x30, "blue cluster normal"}, {80, 0x3F, "blue cluster selected"}, {81, 0x3E, "blue cluster shortcut"},
        {89, 0x30, "blue list normal"},    {90, 0x2F, "blue list focused"}, {91, 0x3E, "blue list selected"},
        {92, 0x31, "blue list divider"},   {94, 0x38, "blue cluster disabled"},
    };
    for (const auto& k : cases) EXPECT_EQ(tv::CAppColor[k.entry - 1], k.attr) << k.what << " (entry " << k.entry << ")";
}

TEST(AppPalettes, MonochromeAndBlackWhiteUseOnlyPlainReverseAndBright) {
    const std::set<uint8_t> allowed = {0x00, 0x07, 0x0F, 0x70};
    for (const uint8_t* p : {tv::CAppMonochrome, tv::CAppBlackWhite}) {
        for (int i = 0; i < tv::AppPaletteSize; ++i)
            EXPECT_TRUE(allowed.count(p[i])) << (p == tv::CAppMonochrome ? "mono" : "b/w") << " entry " << i + 1;
    }
    // What the views must tell apart stays apart: status items normal vs selected, the focused
    // button, cluster item and list item vs their normal look, in every dialog.
    for (const uint8_t* p : {tv::CAppMonochrome, tv::CAppBlackWhite}) {
        EXPECT_NE(p[2 - 1], p[5 - 1]);
        for (int base : {32, 64, 96}) {
            EXPECT_NE(p[base + 9], p[base + 11]) << "button normal / focused";
            EXPECT_NE(p[base + 15], p[base + 16]) << "cluster normal / selected";
            EXPECT_NE(p[base + 25], p[base + 26]) << "list normal / focused";
            EXPECT_NE(p[base + 15], 0) << "cluster text visible";
        }
    }
}
