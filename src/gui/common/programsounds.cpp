/*
 * Maps each ProgramSound to the URL of its WAV file in the program's Qt resources, registering
 * those resources first; a value outside the enum gives an empty URL.
 */
#include "gui/common/programsounds.h"

#include "gui/common/shellicons.h"

#include <QString>

namespace sq {

QUrl ProgramSoundUrl(ProgramSound sound)
{
    InitShellResources();
    switch (sound) {
    case ProgramSound::BusyWindowSound:
        return QUrl(QStringLiteral("qrc:/sequora/sounds/BusyWindowSound.wav"));
    case ProgramSound::BusyMainWindowSound:
        return QUrl(QStringLiteral("qrc:/sequora/sounds/BusyMainWindowSound.wav"));
    case ProgramSound::ErrorSound:
        return QUrl(QStringLiteral("qrc:/sequora/sounds/ErrorSound.wav"));
    case ProgramSound::QuestionSound:
        return QUrl(QStringLiteral("qrc:/sequora/sounds/QuestionSound.wav"));
    }
    return {};
}

} // namespace sq
