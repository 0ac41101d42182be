// The focus chain: insertion order, SelectNext both ways with wrapping and skipping, Select,
// ofTopSelect and focusing by mouse.

#include "TvFixture.h"

#include "tv/core/DeskTop.h"
#include "tv/core/Window.h"

using tv::TRect;

namespace {

// A group outside any program, with its probes. The group owns them, and Views only borrows: a
// pointer there is dead once its view is destroyed, and a view taken out with Group.Delete must be
// freed by the test.
struct TChain {
    tv::TGroup Group{TRect(0, 0, 40, 10)};
    std::vector<TProbe*> Views;

    // Views named a, b, c, ... in insertion order; flags per view.
    explicit TChain(std::initializer_list<uint16_t> options) {
        char name = 'a';
        int x = 0;
        for (uint16_t o : options) {
            auto* p = new TProbe(TRect(x, 0, x + 2, 1), std::string(1, name++));
            // Set before Insert, because it is on insertion that a selectable view becomes the
            // current one.
            p->Options |= o;
            Group.Insert(p);
            Views.push_back(p);
            // Views are 2 wide and 3 apart, so they never overlap: a covers columns 0-1, b 3-4, c
            // 6-7.
            x += 3;
        }
    }
    std::string Current() const {
        // The cast gives null both for no current view and for one that is not a TProbe; either
        // reads as "-".
        auto* p = dynamic_cast<TProbe*>(Group.Current);
        return p ? p->Name : "-";
    }
};

constexpr uint16_t S = tv::ofSelectable;

} // namespace

TEST(Focus, NewestSelectableViewIsCurrentAfterInserts) {
    // Here a, b and d each become current as they are inserted, while c and e leave the choice
    // alone, so d is left.
    TChain c({S, S, 0, S, 0});
    EXPECT_EQ(c.Current(), "d");
    EXPECT_TRUE(c.Views[3]->GetState(tv::sfSelected));
    EXPECT_FALSE(c.Views[0]->GetState(tv::sfSelected));
}

TEST(Focus, SelectNextWrapsAndSkipsBothWays) {
    // a, c hidden/disabled variants are set up per case below; b and e are never selectable.
    struct Case {
        const char* name;
        bool hideC, disableD;
        bool backwards;
        std::vector<std::string> visits;
    } cases[] = {
        {"forwards", false, false, false, {"a", "c", "d", "f", "a", "c"}},
        {"backwards", false, false, true, {"d", "c", "a", "f", "d", "c"}},
        {"skips hidden", true, false, false, {"a", "d", "f", "a"}},
        {"skips disabled", false, true, true, {"c", "a", "f", "c"}},
    };
    for (const Case& k : cases) {
        // A new chain for each case, so that hidden or disabled views do not carry over. The last
        // insert, f, is where each walk starts.
        TChain c({S, 0, S, S, 0, S});
        // Index 2 is c and index 3 is d. Neither is current, so changing them leaves the focus on
        // f.
        if (k.hideC) c.Views[2]->Hide();
        if (k.disableD) c.Views[3]->SetState(tv::sfDisabled, true);
        ASSERT_EQ(c.Current(), "f") << k.name;
        std::vector<std::string> seen;
        // The visits go at least one step beyond a full round, so the wrap is covered. With d
        // disabled, backwards from f gives c, a, f and c again.
        for (size_t i = 0; i < k.visits.size(); ++i) {
            c.Group.SelectNext(k.backwards);
            seen.push_back(c.Current());
        }
        EXPECT_EQ(seen, k.visits) << k.name;
    }
}

TEST(Focus, SelectNextWithNothingSelectableChangesNothing) {
    TChain c({0, 0});
    c.Group.SelectNext(false);
    EXPECT_EQ(c.Current(), "-");
    // A group with no views at all is the other edge: there is no view to start the search from.
    tv::TGroup empty(TRect(0, 0, 1, 1));
    empty.SelectNext(true);
    EXPECT_EQ(empty.Current, nullptr);
}

TEST(Focus, FocusFollowsTheGroupsOwnFocus) {
    tv::TGroup outer(TRect(0, 0, 40, 10));
    // There is no program to give the focus, so the bits are set by hand, before inner comes in,
    // for it to take over.
    outer.State |= tv::sfFocused | tv::sfSelected;
    auto* inner = new tv::TGroup(TRect(0, 0, 20, 5));
    auto* a = new TProbe(TRect(0, 0, 2, 1), "a");
    auto* b = new TProbe(TRect(3, 0, 5, 1), "b");
    a->Options |= S;
    b->Options |= S;
    inner->Insert(a);
    inner->Insert(b);
    EXPECT_FALSE(b->GetState(tv::sfFocused)) << "the inner group is not yet focused";
    // Here b was already inner's current view but not focused. When inner gets the focus it passes
    // it on to b.
    outer.Insert(inner);
    EXPECT_TRUE(inner->GetState(tv::sfFocused));
    EXPECT_TRUE(b->GetState(tv::sfFocused));
    a->Select();
    EXPECT_TRUE(a->GetState(tv::sfFocused));
    EXPECT_FALSE(b->GetState(tv::sfFocused));
    EXPECT_FALSE(b->GetState(tv::sfSelected));
}

TEST(Focus, DeletingTheCurrentViewMovesTheFocusToTheFrontMost) {
    TChain c({S, S, S});
    // With a current at the back, its neighbour b and the front view c are different, so the
    // result shows which of them takes over.
    c.Views[0]->Select();
    c.Group.Delete(c.Views[0]);
    EXPECT_EQ(c.Current(), "c");
    EXPECT_EQ(c.Views[0]->Owner, nullptr);
    EXPECT_FALSE(c.Views[0]->GetState(tv::sfSelected));
    EXPECT_TRUE(c.Views[0]->GetState(tv::sfVisible)) << "visible again for a later insert";
    c.Group.Delete(c.Views[0]);  // not in the group any more: nothing happens
    EXPECT_EQ(c.Group.Subviews().size(), 2u);
    EXPECT_EQ(c.Current(), "c");
    // Delete took the view out without freeing it, and the group will no longer destroy it.
    delete c.Views[0];
}

TEST(Focus, DestroyedSubviewLeavesItsGroup) {
    TChain c({S, S});
    // The current view is destroyed directly: it has to leave the group by itself, or the group
    // would keep a dead pointer. Views[1] must not be used after this.
    delete c.Views[1];
    EXPECT_EQ(c.Group.Subviews().size(), 1u);
    EXPECT_EQ(c.Current(), "a");
}

TEST(Focus, InsertTwiceChangesNothing) {
    TChain c({S, S});
    c.Group.Insert(c.Views[0]);
    ASSERT_EQ(c.Group.Subviews().size(), 2u);
    // Subviews runs from back to front, so index 0 is the back view, and First is the front one.
    EXPECT_EQ(c.Group.Subviews()[0], c.Views[0]) << "still at the back";
    EXPECT_EQ(c.Views[0]->NextView(), c.Views[1]);
    EXPECT_EQ(c.Views[1]->PrevView(), c.Views[0]);
    EXPECT_EQ(c.Group.First(), c.Views[1]);
}

TEST(Focus, TopSelectBringsToFrontPlainSelectDoesNot) {
    struct { uint16_t options; bool front; } cases[] = {{S, false}, {S | tv::ofTopSelect, true}};
    for (const auto& k : cases) {
        // Here a starts at the back behind b. Selecting it makes it current in both cases, but
        // only ofTopSelect also changes the order.
        TChain c({k.options, S});
        c.Views[0]->Select();
        EXPECT_EQ(c.Current(), "a");
        EXPECT_EQ(c.Group.First() == c.Views[0], k.front) << k.options;
    }
}

class MouseFocus : public TvTest {};

TEST_F(MouseFocus, PressOnAnUnfocusedViewFocusesItAndIsConsumedUnlessFirstClick) {
    for (bool firstClick : {false, true}) {
        Boot();
        // Boot starts a new program for each pass, but Log belongs to the fixture and would keep
        // the words of the pass before.
        Log.clear();
        auto* w = new tv::TWindow(TRect(0, 0, 30, 10), "W", 1);
        auto* a = new TProbe(TRect(2, 2, 6, 3), "a", &Log);
        auto* b = new TProbe(TRect(2, 4, 6, 5), "b", &Log);
        a->Options |= S | (firstClick ? tv::ofFirstClick : 0);
        b->Options |= S;
        w->Insert(a);
        w->Insert(b);
        App->InsertWindow(w);
        // The later insert, b, holds the focus, so the press on a has something to change.
        ASSERT_EQ(w->Current, b);
        // Valid only now that the window is on the desktop, whose origin is added in: (1,0) in a,
        // plus (2,2) for a and (0,1) for the desktop, is screen cell (3,3).
        tv::TPoint at = a->MakeGlobal({1, 0});
        Screen->PushMouse(tv::evMouseDown, at, tv::mbLeftButton);
        Screen->PushMouse(tv::evMouseUp, at, 0);
        Pump();
        EXPECT_EQ(w->Current, a);
        EXPECT_TRUE(a->GetState(tv::sfFocused));
        // The press reaches a only with ofFirstClick; releases are not in a's event mask.
        std::vector<std::string> expected = firstClick ? std::vector<std::string>{"a"} : std::vector<std::string>{};
        EXPECT_EQ(Log, expected) << firstClick;
    }
}

TEST(Focus, HelpContextIsTheInnermostNonZeroOfTheFocusedChain) {
    // The search goes from the leaf outwards: in 2/5/0 the leaf has none, so inner's 5 wins over
    // outer's 2, and in 2/0/9 the leaf's 9 is found first.
    struct { uint16_t outer, inner, leaf; uint16_t expected; } cases[] = {
        {2, 0, 0, 2}, {2, 5, 0, 5}, {2, 5, 9, 9}, {2, 0, 9, 9}, {0, 0, 0, tv::hcNoContext}};
    for (const auto& k : cases) {
        tv::TGroup outer(TRect(0, 0, 40, 10));
        auto* inner = new tv::TGroup(TRect(0, 0, 20, 5));
        auto* leaf = new TProbe(TRect(0, 0, 2, 1), "leaf");
        // The leaf has to be inner's current view for its context to count.
        leaf->Options |= S;
        inner->Insert(leaf);
        outer.Insert(inner);
        outer.HelpCtx = k.outer;
        inner->HelpCtx = k.inner;
        leaf->HelpCtx = k.leaf;
        EXPECT_EQ(outer.GetHelpCtx(), k.expected) << k.outer << "/" << k.inner << "/" << k.leaf;
        // A view outside the focus chain does not count.
        auto* other = new TProbe(TRect(0, 2, 2, 3), "other");
        // Not selectable, so inserting it leaves the leaf current; 77 would show up if the search
        // looked at all subviews.
        other->HelpCtx = 77;
        inner->Insert(other);
        EXPECT_EQ(outer.GetHelpCtx(), k.expected);
    }
}
