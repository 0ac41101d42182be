/*
 * Builds a modal dialog from a text and option bits, runs it in the desktop, or in the program if
 * there is no desktop, and returns the command that ended it. The button flags choose from a
 * table, whose order is the order on screen.
 */
#include "tv/core/MessageBox.h"

#include <memory>

#include "tv/core/Button.h"
#include "tv/core/DeskTop.h"
#include "tv/core/Dialog.h"
#include "tv/core/Program.h"
#include "tv/core/StaticText.h"

namespace tv {

namespace {
constexpr int BoxWidth = 40;
constexpr int BoxHeight = 9;
constexpr int ButtonWidth = 10;
constexpr int ButtonGap = 2;
constexpr int ButtonRow = BoxHeight - 3;

constexpr std::string_view Titles[] = {"Warning", "Error", "Information", "Confirm"};

struct TButtonKind {
    uint16_t Flag;
    std::string_view Title;
    uint16_t Command;
};
constexpr TButtonKind Buttons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};
} // namespace

uint16_t MessageBox(TProgram& app, std::string_view text, uint16_t options) {
    // The mask leaves 0 to 3, which matches the four titles.
    const auto dialog = std::make_unique<TDialog>(TRect(0, 0, BoxWidth, BoxHeight), Titles[options & 0x3]);
    dialog->Options |= ofCentered;
    // A confirmation counts only when it was seen.
    dialog->WholeOrNo = (options & 0x3) == mfConfirmation;
    dialog->Insert(new TStaticText(TRect(3, 2, BoxWidth - 2, ButtonRow), text));

    int count = 0;
    for (const TButtonKind& k : Buttons)
        if (options & k.Flag) ++count;
    // Centres the row: two buttons take 22 cells, so they start at (40 - 22) / 2 = 9 and at 21.
    int x = (BoxWidth - (count * ButtonWidth + (count - 1) * ButtonGap)) / 2;
    bool first = true;
    for (const TButtonKind& k : Buttons) {
        if ((options & k.Flag) == 0) continue;
        dialog->Insert(new TButton(TRect(x, ButtonRow, x + ButtonWidth, ButtonRow + 2), k.Title, k.Command,
                                   first ? bfDefault : bfNormal));
        x += ButtonWidth + ButtonGap;
        first = false;
    }
    // The newest button is current after the inserts; one step forward wraps to the first.
    dialog->SelectNext(false);

    TGroup& host = app.DeskTop != nullptr ? static_cast<TGroup&>(*app.DeskTop) : static_cast<TGroup&>(app);
    // ExecView takes the dialog out of the host again, so the unique_ptr can delete it on return.
    const uint16_t result = host.ExecView(dialog.get());
    return result;
}

} // namespace tv
