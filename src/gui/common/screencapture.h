#pragma once
// The still picture of the main window that an exception report carries: a grab of the
// main window (mouse cursor drawn in), compressed as JPEG with libjpeg.

#include "core/base/errorlog.h"

#include <string>

class QImage;

namespace sq {

class MainWindowCapture final : public ScreenCapture
{
public:
    MainWindowCapture() = default;
    bool saveMainWindowJpeg(const std::string& path) override;

    // Writes a picture as a JPEG file; false when the file cannot be written.
    static bool writeJpeg(const QImage& picture, const std::string& path, int quality = 85);
};

} // namespace sq
