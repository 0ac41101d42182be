// Event routing in a group: three passes for focused events, broadcasts front to back,
// mouse events to the front-most view under the pointer.

#include "TvFixture.h"

using tv::TRect;

namespace {

// a (pre), b (current), c (pre + post), d (post), e (plain) inserted in that order.
struct TRouting {
    // Declared before Group and so destroyed after it: the probes in the group keep a pointer to
    // this log.
    std::vector<std::string> Log;
    tv::TGroup Group{TRect(0, 0, 40, 10)};
    TProbe *A, *B, *C, *D, *E;

    // A newly inserted view goes in front of the earlier ones, so from front to back the order is
    // e, d, c, b, a. The expected logs below depend on it.
    TRouting() {
        Group.State |= tv::sfSelected | tv::sfFocused;  // as in a focused chain
        A = Add("a", tv::ofPreProcess, TRect(0, 0, 10, 5));
        B = Add("b", tv::ofSelectable, TRect(5, 0, 15, 5));
        C = Add("c", tv::ofPreProcess | tv::ofPostProcess, TRect(20, 0, 30, 5));
        D = Add("d", tv::ofPostProcess, TRect(0, 5, 10, 10));
        E = Add("e", 0, TRect(8, 2, 12, 4));
        // The group passes a broadcast just to views with this bit in their mask.
        for (TProbe* p : {A, B, C, D, E}) p->EventMask |= tv::evBroadcast;
        B->Select();
    }
    TProbe* Add(const char* name, uint16_t options, TRect r) {
        auto* p = new TProbe(r, name, &Log);
        p->Options |= options;
        Group.Insert(p);
        return p;
    }
    // Delivers one event straight to the group and returns it as the handlers left it, so a test
    // can see whether it was cleared. The log is emptied first and so holds this one delivery.
    tv::TEvent Send(uint16_t what, uint16_t command = 0, tv::TPoint where = {}) {
        tv::TEvent e;
        e.What = what;
        e.Command = command;
        e.KeyCode = what == tv::evKeyDown ? tv::kbEnter : 0;
        e.Where = where;
        e.Buttons = tv::mbLeftButton;
        Log.clear();
        Group.HandleEvent(e);
        return e;
    }
};

} // namespace

// c and a take the event in the pre pass, b as the current view, then d and c in the post pass. c
// is logged twice because it has both options; e is not current and has neither option, so it gets
// nothing.
TEST(Routing, FocusedEventsRunPreCurrentPostFrontToBack) {
    for (uint16_t what : {tv::evKeyDown, tv::evCommand}) {
        TRouting r;
        r.Send(what, 200);
        EXPECT_EQ(r.Log, (std::vector<std::string>{"c:pre", "a:pre", "b:focused", "d:post", "c:post"})) << what;
        EXPECT_EQ(r.Group.Phase, tv::TPhase::phFocused) << "phase back to normal afterwards";
    }
}

// A probe logs before it clears, so the clearer is the last entry. When c clears in the pre pass,
// its own turn in the post pass is lost too.
TEST(Routing, DeliveryStopsOnceCleared) {
    struct { const char* clearer; std::vector<std::string> log; } cases[] = {
        {"c", {"c:pre"}},
        {"a", {"c:pre", "a:pre"}},
        {"b", {"c:pre", "a:pre", "b:focused"}},
        {"d", {"c:pre", "a:pre", "b:focused", "d:post"}},
    };
    for (const auto& k : cases) {
        TRouting r;
        for (TProbe* p : {r.A, r.B, r.C, r.D, r.E}) p->Clears = p->Name == k.clearer;
        tv::TEvent e = r.Send(tv::evCommand, 200);
        EXPECT_EQ(r.Log, k.log) << k.clearer;
        EXPECT_EQ(e.What, tv::evNothing);
    }
}

TEST(Routing, DisabledViewsMissFocusedEventsButGetBroadcasts) {
    TRouting r;
    r.A->SetState(tv::sfDisabled, true);
    r.D->SetState(tv::sfDisabled, true);
    r.Send(tv::evCommand, 200);
    EXPECT_EQ(r.Log, (std::vector<std::string>{"c:pre", "b:focused", "c:post"}));
    r.Send(tv::evBroadcast, 200);
    EXPECT_EQ(r.Log, (std::vector<std::string>{"e", "d", "c", "b", "a"}));
}

TEST(Routing, BroadcastsGoFrontToBackUntilCleared) {
    TRouting r;
    r.C->Clears = true;
    tv::TEvent e = r.Send(tv::evBroadcast, 200);
    EXPECT_EQ(r.Log, (std::vector<std::string>{"e", "d", "c"}));
    EXPECT_EQ(e.What, tv::evNothing);
    EXPECT_EQ(e.InfoPtr, r.C) << "the view that took it says so";
}

TEST(Routing, BroadcastsSkipViewsWithoutTheMask) {
    TRouting r;
    r.D->EventMask &= uint16_t(~tv::evBroadcast);
    r.Send(tv::evBroadcast, 200);
    EXPECT_EQ(r.Log, (std::vector<std::string>{"e", "c", "b", "a"}));
}

TEST(Routing, MouseGoesToTheFrontMostVisibleViewUnderThePointer) {
    struct { tv::TPoint where; bool hideE; const char* to; } cases[] = {
        {{9, 3}, false, "e"},   // a, b and e overlap here; e is in front
        {{9, 3}, true, "b"},    // e hidden: b, in front of a
        {{2, 1}, false, "a"},
        {{25, 1}, false, "c"},
        {{35, 8}, false, ""},  // nobody there
    };
    for (const auto& k : cases) {
        TRouting r;
        // A probe logs only what TView::HandleEvent leaves uncleared, so the views are set to let
        // through a click that would otherwise just select them.
        for (TProbe* p : {r.A, r.B, r.C, r.D, r.E}) p->Options |= tv::ofFirstClick;
        if (k.hideE) r.E->Hide();
        r.Send(tv::evMouseDown, 0, k.where);
        std::vector<std::string> expected;
        if (*k.to) expected.push_back(k.to);
        EXPECT_EQ(r.Log, expected) << k.where.X << "," << k.where.Y;
    }
}

// x is inserted last and so served first. It takes out a, the rearmost view, before the broadcast
// gets there: e, d, c and b still have their turn, a does not.
TEST(Routing, AViewRemovedDuringABroadcastIsNotReachedAgain) {
    TRouting r;
    // d takes e out while handling; e was already served, a still comes.
    struct TRemover : TProbe {
        using TProbe::TProbe;
        tv::TView* Victim = nullptr;
        void HandleEvent(tv::TEvent& ev) override {
            TProbe::HandleEvent(ev);
            if (Victim && Victim->Owner) Victim->Owner->Delete(Victim);
        }
    };
    auto* remover = new TRemover(TRect(30, 0, 32, 1), "x", &r.Log);
    remover->EventMask |= tv::evBroadcast;
    remover->Victim = r.A;
    r.Group.Insert(remover);
    r.Send(tv::evBroadcast, 200);
    EXPECT_EQ(r.Log, (std::vector<std::string>{"x", "e", "d", "c", "b"}));
    // Once taken out, a is no longer in the group, so the test frees it itself.
    delete r.A;
}
