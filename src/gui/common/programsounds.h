#pragma once
// The program's own sounds, built into the executable as WAV resources.

#include <QUrl>

namespace sq {

enum class ProgramSound
{
    BusyWindowSound,     // a busy window refuses to close
    BusyMainWindowSound, // the main window refuses to close while any window is busy
    ErrorSound,          // an error message opens
    QuestionSound,       // a question or information message opens
};

[[nodiscard]] QUrl ProgramSoundUrl(ProgramSound sound);

} // namespace sq
