#pragma once
// MessageBox: a modal 40-column dialog on the desktop with a text and the buttons the
// options ask for (mfYesButton, mfNoButton, mfOKButton, mfCancelButton), titled by its kind
// (mfWarning, mfError, mfInformation, mfConfirmation). Returns the command that ended it.

#include <cstdint>
#include <string_view>

namespace tv {

class TProgram;

uint16_t MessageBox(TProgram& app, std::string_view text, uint16_t options);

} // namespace tv
