#pragma once
// THelpWindow: the window "Help", 50 columns by 18 rows and centred, with a help viewer and its
// two scroll bars. It owns the help file: destroying the window destroys the file, which closes
// its stream. Its eight colours are application palette entries 24 to 31.

#include <cstdint>
#include <memory>

#include "tv/core/Window.h"
#include "tv/help/reader/HelpFile.h"
#include "tv/help/viewer/HelpViewer.h"

namespace tv {

class THelpWindow : public TWindow {
public:
    THelpWindow(THelpFile* helpFile, uint16_t context);
    ~THelpWindow() override;

    TPalette GetPalette() const override;
    // Esc closes the window; run modally, Esc and cmClose end it with cmCancel.
    void HandleEvent(TEvent& event) override;

    THelpViewer* Viewer = nullptr;

private:
    std::unique_ptr<THelpFile> HelpFile;
};

} // namespace tv
