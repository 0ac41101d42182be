#pragma once
// THelpViewer: shows one topic of a help file, scrolling under two scroll bars, and follows its
// cross references. Tab and Shift-Tab select the next or previous reference (wrapping around);
// Enter or a click on a reference loads the topic it names.

#include <cstdint>
#include <memory>

#include "tv/core/View.h"
#include "tv/help/reader/HelpFile.h"
#include "tv/help/reader/HelpTopic.h"

namespace tv {

class TScrollBar;

class THelpViewer : public TView {
public:
    // The help file stays its owner's; the scroll bars (either may be null) belong to the owner.
    THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, THelpFile* helpFile,
                uint16_t context);

    void Draw() override;
    TPalette GetPalette() const override;  // 1 text, 2 reference, 3 selected reference
    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;

    // Loads the topic of the context (or the text that there is none), scrolled to the top with
    // its first reference selected.
    void SwitchToTopic(uint16_t context);
    // Scrolls so that the column and line x, y of the topic are at the top-left corner.
    void ScrollTo(int x, int y);

    const THelpTopic& Topic() const { return *CurrentTopic; }
    uint16_t Context() const { return CurrentContext; }
    int Selected() const { return SelectedRef; }  // index of the selected reference, or -1
    TPoint Delta() const { return Scroll; }

private:
    void SelectRef(int index);  // selects and scrolls it into view
    void SetLimits();
    void SyncScrollBars();

    THelpFile* HelpFile;
    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    std::unique_ptr<THelpTopic> CurrentTopic;
    uint16_t CurrentContext = 0;
    int SelectedRef = -1;
    TPoint Scroll;  // topic column and line at the top-left corner
    TPoint Limit;   // widest line, number of lines
};

// The text shown for a context that the help file lacks.
inline constexpr const char* NoHelpText = " No help available in this context.";

} // namespace tv
