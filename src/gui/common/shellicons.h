#pragma once
// The program's own icons (PNG resources made by scripts/make_resources.py). The order of
// ShellIcon is the order of the shared image list that the working windows take their tab and
// window icons from.

#include <QIcon>

namespace sq {

enum class ShellIcon
{
    Cascade,
    TileHorizontal,
    TileVertical,
    MinimizeAll,
    CloseAll,
    NextWindow,
    Parse,
    Results,
    Summary,
    Grid,
    Statistics,
    Report,
    Export,
    Support,
    Memory,
    About,
    Find,
    PrintSetup,
    PrintPreview,
    Print,
    Exit,
    Web,
    Folder,
    Application,
    Link,
    ErrorIcon,
    QuestionIcon,
    InformationIcon,
    DetailsCollapsed,
    DetailsExpanded,
    Busy,
    Logo,
    Copy,
    Check,
    Uncheck,
    CheckAll,
    UncheckAll,
    Count
};

[[nodiscard]] QIcon shellIcon(ShellIcon icon);

// Registers the icons and sounds of this library (done by every user here, harmless twice).
void InitShellResources();

} // namespace sq
