/*
 * Explains why no gallery folder exists, preferring the home folder's own problem.
 */
#include "rt/desktop_gallery.h"

#include "rt/home_folder.h"

namespace rt {

std::string DesktopGallery::noFolderReason() const {
    std::string why = homeFolderProblem();
    return why.empty() ? "no gallery folder is set" : why;
}

}  // namespace rt
