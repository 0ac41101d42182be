// Colour mapping through the owners' palettes, and the colour facts of the application palettes.

#include "TvFixture.h"

#include <set>
#include <vector>

#include "tv/core/Dialog.h"
#include "tv/core/Palettes.h"

using tv::TRect;

namespace {

// Leaf view whose palette the test supplies, so a colour lookup on it starts from known entries.
class TPaletted : public TProbe {
public:
    TPaletted(tv::TPalette p) : TProbe(TRect(0, 0, 1, 1), "p"), Pal(p) {}
    tv::TPalette GetPalette() const override { return Pal; }
    tv::TPalette Pal;
};

// The same for an owner: each such group adds one more translation step between a view and the
// root.
class TPalettedGroup : public tv::TGroup {
public:
    explicit TPalettedGroup(tv::TPalette p) : TGroup(TRect(0, 0, 10, 10)), Pal(p) {}
    tv::TPalette GetPalette() const override { return Pal; }
    tv::TPalette Pal;
};

// Palettes are numbered from 1: entry 1 holds 2, entry 2 holds 3 and entry 3 holds 9. Each leads
// to a different outcome one level up.
const uint8_t ViewPal[3] = {2, 3, 9};
// Entry 2 leads on to root entry 20, entry 3 is a zero that maps to nothing, and entry 4 leads to
// the root's last entry, 30.
const uint8_t GroupPal[4] = {10, 20, 0, 30};
// Entries 1 to 15 are 0x11 to 0x1F and entries 16 to 30 are 0x21 to 0x2F. All differ, so a lookup
// that is off by one shows up as another attribute.
const uint8_t RootPal[30] = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A,
                             0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x21, 0x22, 0x23, 0x24, 0x25,
                             0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F};

} // namespace

// An index is looked up in the view's own palette, and the result is the index for the next owner
// that has a palette, until the root's entry is taken as the attribute. A zero, or an index past
// the end of a palette, gives ErrorAttr at whichever step it turns up.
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
    // The cast prints the index as a number; a uint8_t would be streamed as a character.
    for (const auto& k : cases) EXPECT_EQ(view->MapColor(k.index), k.attr) << int(k.index);
    // A pair maps both bytes.
    EXPECT_EQ(view->GetColor(0x0101), 0x2525);
    // A zero high byte stays zero in a pair, although MapColor(0) on its own gives ErrorAttr.
    EXPECT_EQ(view->GetColor(0x0001), 0x0025);
    // Straight below the root: 4 -> 30 -> RootPal[30].
    EXPECT_EQ(mid->MapColor(4), 0x2F);
}

// Each dialog palette is a run of 32 consecutive application entries: gray 32 to 63, blue 64 to
// 95, cyan 96 to 127. Blue entry 1 is thus 64 and blue entry 32 is 95.
TEST(PaletteMapping, DialogPalettesPickTheirRange) {
    struct { int palette; int first; } cases[] = {{tv::dpGrayDialog, 32}, {tv::dpBlueDialog, 64}, {tv::dpCyanDialog, 96}};
    for (const auto& k : cases) {
        tv::TDialog d(TRect(0, 0, 20, 6), "D");
        d.Palette = k.palette;
        tv::TPalette p = d.GetPalette();
        // Asserted, so that a palette of the wrong size ends the test before the loop reads
        // entries it may not have.
        ASSERT_EQ(p.Size, 32);
        for (int i = 1; i <= 32; ++i) EXPECT_EQ(p[i], k.first + i - 1) << k.palette << " entry " << i;
    }
    tv::TDialog d(TRect(0, 0, 20, 6), "D");
    EXPECT_EQ(d.Palette, tv::dpGrayDialog) << "gray by default";
}

// The high hex digit of an attribute is the background and the low one the foreground: 0x1F is
// bright white on blue. Entries from 32 up belong to the dialogs: 75, the focused blue button, is
// entry 12 of the blue dialog, as 64 + 12 - 1 = 75.
TEST(AppPalettes, StandardEntries) {
    // Entry of the application palettes and the attribute each must hold.
    struct { int entry; uint8_t color, mono, bw; const char* what; } cases[] = {
        {1, 0x71, 0x70, 0x70, "desktop"},
        {2, 0x70, 0x07, 0x70, "status normal"},          {3, 0x78, 0x07, 0x78, "status disabled"},
        {4, 0x74, 0x0F, 0x7F, "status shortcut"},        {5, 0x20, 0x70, 0x07, "status selected"},
        {6, 0x28, 0x70, 0x07, "status sel. disabled"},   {7, 0x24, 0x70, 0x0F, "status sel. shortcut"},
        {8, 0x17, 0x07, 0x07, "blue window passive"},    {9, 0x1F, 0x0F, 0x0F, "blue window active"},
        {16, 0x37, 0x07, 0x07, "cyan window passive"},   {22, 0x21, 0x70, 0x70, "cyan scroller selected"},
        {24, 0x70, 0x70, 0x70, "gray frame passive"},    {25, 0x7F, 0x70, 0x7F, "gray frame active"},
        {26, 0x7A, 0x70, 0x7F, "gray frame icons"},      {27, 0x13, 0x07, 0x70, "gray scroll bar page"},
        {28, 0x13, 0x07, 0x07, "gray scroll bar arrows"},
        {29, 0x70, 0x70, 0x70, "help text"},             {30, 0x7F, 0x07, 0x07, "help reference"},
        {31, 0x7E, 0x00, 0x0F, "help selected reference"},
        {32, 0x70, 0x70, 0x70, "gray dialog passive"},   {62, 0x38, 0x07, 0x08, "gray cluster disabled"},
        {64, 0x17, 0x70, 0x07, "blue frame passive"},    {65, 0x1F, 0x70, 0x0F, "blue frame active"},
        {66, 0x1A, 0x70, 0x0F, "blue frame icons"},      {67, 0x71, 0x07, 0x07, "blue scroll bar page"},
        {68, 0x71, 0x07, 0x70, "blue scroll bar arrows"}, {69, 0x1E, 0x70, 0x07, "blue static text"},
        {70, 0x17, 0x70, 0x07, "blue label normal"},     {71, 0x1F, 0x70, 0x0F, "blue label selected"},
        {72, 0x1E, 0x0F, 0x0F, "blue label shortcut"},
        {73, 0x20, 0x07, 0x70, "blue button normal"},    {74, 0x2B, 0x07, 0x78, "blue button default"},
        {75, 0x2F, 0x0F, 0x7F, "blue button focused"},   {76, 0x78, 0x70, 0x08, "blue button disabled"},
        {77, 0x2E, 0x0F, 0x7F, "blue button shortcut"},  {78, 0x10, 0x70, 0x08, "blue button shadow"},
        {79, 0x30, 0x07, 0x70, "blue cluster normal"},   {80, 0x3F, 0x0F, 0x7F, "blue cluster selected"},
        {81, 0x3E, 0x0F, 0x7F, "blue cluster shortcut"},
        {89, 0x30, 0x07, 0x70, "blue list normal"},      {90, 0x2F, 0x70, 0x07, "blue list focused"},
        {91, 0x3E, 0x0F, 0x7F, "blue list selected"},    {92, 0x31, 0x07, 0x70, "blue list divider"},
        {94, 0x38, 0x07, 0x78, "blue cluster disabled"}, {95, 0x00, 0x00, 0x00, "blue reserved"},
        {96, 0x37, 0x70, 0x70, "cyan dialog passive"},   {126, 0x38, 0x07, 0x08, "cyan cluster disabled"},
        {127, 0x00, 0x00, 0x00, "cyan reserved"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(tv::CAppColor[k.entry - 1], k.color) << "colour " << k.what << " (entry " << k.entry << ")";
        EXPECT_EQ(tv::CAppMonochrome[k.entry - 1], k.mono) << "mono " << k.what << " (entry " << k.entry << ")";
        EXPECT_EQ(tv::CAppBlackWhite[k.entry - 1], k.bw) << "b/w " << k.what << " (entry " << k.entry << ")";
    }
}

TEST(AppPalettes, WhatEachPaletteHolds) {
    // Monochrome has plain, reverse and bright only; black and white adds gray: 78h, 7Fh and
    // dark gray on black, 08h, the latter in four places.
    const std::set<uint8_t> mono = {0x00, 0x07, 0x0F, 0x70};
    const std::set<uint8_t> bw = {0x00, 0x07, 0x08, 0x0F, 0x70, 0x78, 0x7F};
    std::vector<int> darkGray;
    for (int i = 0; i < tv::AppPaletteSize; ++i) {
        EXPECT_TRUE(mono.count(tv::CAppMonochrome[i])) << "mono entry " << i + 1;
        EXPECT_TRUE(bw.count(tv::CAppBlackWhite[i])) << "b/w entry " << i + 1;
        if (tv::CAppBlackWhite[i] == 0x08) darkGray.push_back(i + 1);
    }
    // The set check above does not say where 08h may stand, so the exact entries are pinned here:
    // 62 and 126 are entry 31 of the gray and cyan dialogs, 76 and 78 are entries 13 and 15 of the
    // blue one.
    EXPECT_EQ(darkGray, (std::vector<int>{62, 76, 78, 126}));
    // The gray and the cyan dialog look alike outside colour.
    for (const uint8_t* p : {tv::CAppMonochrome, tv::CAppBlackWhite})
        for (int k = 0; k < 32; ++k) EXPECT_EQ(p[31 + k], p[95 + k]) << "dialog entry " << k + 1;
    // What the views must tell apart stays apart: status items normal vs selected, the focused
    // button, cluster item and list item vs their normal look, in every dialog.
    for (const uint8_t* p : {tv::CAppMonochrome, tv::CAppBlackWhite}) {
        EXPECT_NE(p[2 - 1], p[5 - 1]);
        for (int first : {32, 64, 96}) {
            // Entry k of a dialog's palette is application entry first + k - 1.
            auto entry = [&](int k) { return p[first + k - 2]; };
            EXPECT_NE(entry(10), entry(12)) << "button normal / focused";
            EXPECT_NE(entry(16), entry(17)) << "cluster normal / selected";
            EXPECT_NE(entry(26), entry(27)) << "list normal / focused";
            // Attribute 0 is black on black, which would hide the text.
            EXPECT_NE(entry(16), 0) << "cluster text visible";
        }
    }
}
