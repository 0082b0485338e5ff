#include "gui/common/programsounds.h"

#include "gui/common/shellicons.h"

#include <QString>

namespace sq {

QUrl ProgramSoundUrl(ProgramSound sound)
{
    InitShellResources();
    switch (sound) {
    case ProgramSound::BusyAudio1:
        return QUrl(QStringLiteral("qrc:/sequora/sounds/BusyAudio1.wav"));
    case ProgramSound::BusyAudio2:
        return QUrl(QStringLiteral("qrc:/sequora/sounds/BusyAudio2.wav"));
    case ProgramSound::ErrorSound:
        return QUrl(QStringLiteral("qrc:/sequora/sounds/ErrorSound.wav"));
    case ProgramSound::QuestionSound:
        return QUrl(QStringLiteral("qrc:/sequora/sounds/QuestionSound.wav"));
    }
    return {};
}

} // namespace sq
