// Controls squeezed to nothing or one cell, or given no items, draw and take input without harm.

#include "ControlsFixture.h"

#include "tv/core/Button.h"
#include "tv/core/CheckBoxes.h"
#include "tv/core/ListBox.h"
#include "tv/core/RadioButtons.h"
#include "tv/core/ScrollBar.h"
#include "tv/core/StaticText.h"

using namespace tv;

class TinyControls : public ControlsFixture {};

TEST_F(TinyControls, DrawAndTakeInput) {
    // The sizes are 0 x 0, 1 x 1, 2 x 0 and 1 x 3 cells, so width and height are each tried at
    // zero and at one.
    for (TRect r : {TRect(5, 5, 5, 5), TRect(5, 5, 6, 6), TRect(5, 5, 7, 5), TRect(5, 5, 6, 8)}) {
        // Made before the others because the list box takes its pointer. It also stands in views,
        // so it is inserted and deleted once like the rest.
        auto* bar = new TScrollBar(r);
        std::vector<TView*> views = {
            new TStaticText(r, "\x03 some text\nthat wraps"),
            new TButton(r, "~T~iny", 300, bfDefault),
            new TCheckBoxes(r, nullptr),
            new TRadioButtons(r, NewSItem("~O~ne", nullptr)),
            bar,
            new TListBox(r, 0, bar),
        };
        for (TView* v : views) Dialog->Insert(v);
        for (TView* v : views) {
            v->Select();
            v->DrawView();
            for (uint16_t k : {kbDown, kbUp, kbLeft, kbRight, kbSpace, kbEnd, kbPgDn, kbCtrlPgDn}) Key(k);
            Click(v, {0, 0});
            EXPECT_EQ(v->Owner, Dialog) << r.Width() << "x" << r.Height();
        }
        for (auto it = views.rbegin(); it != views.rend(); ++it) delete *it;  // the list before its bar
    }
    EXPECT_TRUE(Dialog->GetState(sfActive));
}

TEST_F(TinyControls, OutOfRangeSelectionsAreHarmless) {
    auto* radios = Add(new TRadioButtons(TRect(1, 1, 20, 3), NewSItem("a", NewSItem("b", nullptr))));
    // The items have indices 0 and 1. SetData keeps the 9 as it is, so no item is marked until
    // Down sets both Sel and Value to 0.
    radios->SetData(uint16_t(9));
    EXPECT_EQ(radios->Value, 9u);
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(radios->Mark(i));
    radios->Select();
    Key(kbDown);
    EXPECT_EQ(radios->Sel, 0) << "the arrows start again from a real item";
    EXPECT_EQ(radios->Value, 0u);
    // Written straight to the field, past any key handling: drawing and GetHelpCtx must both cope
    // with an index below zero.
    radios->Sel = -3;
    radios->DrawView();
    EXPECT_EQ(radios->GetHelpCtx(), hcNoContext);
}
