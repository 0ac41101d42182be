// Drawing allocates nothing: every operator new in this program is counted.

#include "AllocationCounter.h"
#include "../TvFixture.h"
#include "tv/core/DeskTop.h"
#include "tv/core/Dialog.h"
#include "tv/core/StatusLine.h"


class DrawAllocation : public TvTest {};

TEST_F(DrawAllocation, RedrawsOfViewsWindowsAndTheWholeScreen) {
    Boot(80, 25);
    // Two overlapping shadowed dialogs, many small views in the back one.
    auto* back = new tv::TDialog(tv::TRect(2, 2, 60, 20), "Back");
    std::vector<TProbe*> fields;
    for (int i = 0; i < 40; ++i) {
        auto* p = new TProbe(tv::TRect(2 + (i % 5) * 10, 2 + i / 5, 10 + (i % 5) * 10, 3 + i / 5), "f");
        back->Insert(p);
        fields.push_back(p);
    }
    App->InsertWindow(back);
    App->InsertWindow(new tv::TDialog(tv::TRect(30, 8, 70, 18), "Front"));
    App->RedrawScreen();

    const uint64_t before = AllocationCount();
    for (TProbe* p : fields) p->DrawView();
    for (TProbe* p : fields) p->WriteStr(0, 0, "  00", 1);
    fields[0]->WriteChar(0, 0, 'x', 1, 500);
    back->DrawView();
    App->StatusLine->DrawView();
    App->RedrawScreen();
    App->UpdateCursor();
    EXPECT_EQ(AllocationCount() - before, 0u);
}
