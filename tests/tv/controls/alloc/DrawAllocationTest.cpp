// Drawing a control never touches the heap: the clock's refresh redraws controls every second
// and must allocate nothing. Every operator new in this program is counted.

#include "AllocationCounter.h"
#include "../ControlsFixture.h"
#include "tv/core/Button.h"
#include "tv/core/CheckBoxes.h"
#include "tv/core/Collection.h"
#include "tv/core/ListBox.h"
#include "tv/core/Palettes.h"
#include "tv/core/RadioButtons.h"
#include "tv/core/ScrollBar.h"
#include "tv/core/StaticText.h"


using namespace tv;

class DrawAllocation : public ControlsFixture {};

TEST_F(DrawAllocation, EveryControlRedrawsWithoutAllocating) {
    // Texts longer than any short-string buffer, so a copy would show.
    auto* text = Add(new TStaticText(TRect(1, 1, 30, 3), "a static text that wraps over two rows"));
    auto* button = Add(new TButton(TRect(1, 4, 25, 6), "~A~ button with a long title", 200, bfDefault));
    auto* boxes = Add(new TCheckBoxes(
        TRect(1, 7, 40, 9), NewSItem("~F~irst long check box item", NewSItem("Second", NewSItem("Third", nullptr)))));
    auto* radios = Add(new TRadioButtons(TRect(41, 7, 58, 10), NewSItem("One", NewSItem("Two", nullptr))));
    auto* bar = Add(new TScrollBar(TRect(40, 11, 41, 15)));
    auto* list = Add(new TListBox(TRect(10, 11, 40, 15), 1, bar));
    TCollection items(3, 1);
    char first[] = "a list item longer than sixteen", second[] = "second", third[] = "third";
    for (char* s : {first, second, third}) items.Insert(s);
    list->NewList(&items);
    list->Select();

    // The monochrome pass runs on a screen without colours, so the buttons draw their markers.
    for (const uint8_t* palette : {CAppColor, CAppMonochrome}) {
        App->PaletteOverride = palette;
        Screen->SetColor(palette == CAppColor);
        const uint64_t before = AllocationCount();
        for (TView* v : std::initializer_list<TView*>{text, button, boxes, radios, bar, list}) v->DrawView();
        button->DrawState(true);
        radios->SetData(uint16_t(1));
        list->FocusItem(2);
        EXPECT_EQ(AllocationCount() - before, 0u) << (palette == CAppColor ? "colour" : "monochrome");
    }
    list->NewList(nullptr);
}
