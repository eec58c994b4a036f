#pragma once
// The gallery on the desktop: the folder the desktop Java bridge's media store writes
// photos into, followed when it changes (a soak moves it between sessions).
#include "rt/desktop_java_bridge.h"
#include "rt/photo_gallery.h"

namespace rt {

class DesktopGallery : public PhotoGallery {
public:
    explicit DesktopGallery(const DesktopJavaBridge& bridge) : bridge_(bridge) {}
    std::filesystem::path folder() const override { return bridge_.galleryDir(); }
    std::string noFolderReason() const override;

private:
    const DesktopJavaBridge& bridge_;
};

}  // namespace rt
