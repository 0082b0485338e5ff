/*
 * Registers the library's Qt resources once and turns each ShellIcon into an icon loaded from a
 * PNG in those resources, taking the file name at the enum's index. IconFiles must list one name
 * per enum value in the same order, because its size is tied to Count. SharedImage and
 * SharedImageCount give the same icons by plain index.
 */
#include "gui/common/shellicons.h"

#include "gui/common/mainservices.h"

#include <QString>

#include <array>

// The resources live in a static library, so they are registered by hand before first use.
static void registerShellResources()
{
    Q_INIT_RESOURCE(common);
}

namespace sq {

void InitShellResources()
{
    // A function-local static is initialised once, even with concurrent first calls, so
    // registration runs once.
    static const bool registered = [] {
        registerShellResources();
        return true;
    }();
    (void)registered;
}

namespace {

constexpr std::array<const char16_t*, static_cast<std::size_t>(ShellIcon::Count)> IconFiles{
    u"cascade",
    u"tilehorizontal",
    u"tilevertical",
    u"minimizeall",
    u"closeall",
    u"nextwindow",
    u"parse",
    u"results",
    u"summary",
    u"grid",
    u"statistics",
    u"report",
    u"export",
    u"support",
    u"memory",
    u"about",
    u"find",
    u"printsetup",
    u"printpreview",
    u"print",
    u"exit",
    u"web",
    u"folder",
    u"application",
    u"link",
    u"error",
    u"question",
    u"information",
    u"detailscollapsed",
    u"detailsexpanded",
    u"busy",
    u"logo",
    u"copy",
    u"check",
    u"uncheck",
    u"checkall",
    u"uncheckall",
};

} // namespace

QIcon shellIcon(ShellIcon icon)
{
    InitShellResources();
    const int index = static_cast<int>(icon);
    // Count itself (37) or any negative index gives an empty icon.
    if (index < 0 || index >= static_cast<int>(ShellIcon::Count))
        return {};
    // For example, ShellIcon::Parse at index 6 gives ":/sequora/icons/parse.png".
    return QIcon(QStringLiteral(":/sequora/icons/%1.png")
                     .arg(QString::fromUtf16(IconFiles[static_cast<std::size_t>(index)])));
}

QIcon SharedImage(int index)
{
    // The cast is unchecked here; shellIcon rejects out-of-range values.
    return shellIcon(static_cast<ShellIcon>(index));
}

int SharedImageCount()
{
    return static_cast<int>(ShellIcon::Count);
}

} // namespace sq
