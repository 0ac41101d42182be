#pragma once
// A program on an in-memory screen with one blue dialog on its desktop, for the controls.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestProgram.h"
#include "tv/core/Dialog.h"
#include "tv/core/Program.h"
#include "tv/memory/MemoryScreen.h"

// A selectable view that swallows every key, to stand for a focused control that uses them.
class TKeyEater : public tv::TView {
public:
    explicit TKeyEater(const tv::TRect& r) : tv::TView(r) { Options |= tv::ofSelectable; }
    void HandleEvent(tv::TEvent& e) override {
        tv::TView::HandleEvent(e);
        if (e.What == tv::evKeyDown) ClearEvent(e);
    }
};

// A selectable view that takes nothing, so keys go on to the post-process pass.
class TKeyPasser : public tv::TView {
public:
    explicit TKeyPasser(const tv::TRect& r) : tv::TView(r) { Options |= tv::ofSelectable; }
};

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts into the dialog and returns the view, typed.
    template <class T>
    T* Add(T* view) {
        Dialog->Insert(view);
        return view;
    }

    // Fetches and handles what is queued or posted.
    void Pump(int rounds = 6);
    void Key(uint16_t keyCode);
    // A press at one cell of the view and the release at another (both view-local).
    void Click(tv::TView* v, tv::TPoint press, tv::TPoint release);
    void Click(tv::TView* v, tv::TPoint at) { Click(v, at, at); }
    // Delivers a broadcast to the dialog; true when some view cleared it.
    bool Broadcast(uint16_t command);

    // Screen cells of a view, by view-local position.
    tv::TCell Cell(tv::TView* v, int x, int y) const;
    std::string Text(tv::TView* v, int x, int y, int len) const;
    // The commands posted since the last call, with the view that posted each.
    struct TPosted {
        uint16_t What;
        uint16_t Command;
        void* Info;
    };
    std::vector<TPosted> TakePosted();

    std::unique_ptr<tv::TMemoryScreen> Screen;
    std::unique_ptr<TTestProgram> App;
    tv::TDialog* Dialog = nullptr;
};
