/*
 * Reads the list from the settings once, at construction, and writes all of it back on each
 * change. Another instance alive at the same time does not see the change, and the last to store
 * wins.
 */
#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace formdesigner {
namespace {
constexpr const char* kOrganization = "Quelt";
constexpr const char* kApplication = "formdesigner";
constexpr const char* kKey = "recentFiles";
}  // namespace

RecentFiles::RecentFiles() {
    QSettings settings(kOrganization, kApplication);
    paths_ = settings.value(kKey).toStringList();
}

void RecentFiles::Add(const QString& path) {
    // Made absolute so that a relative and a full path to one file are a single entry; removing it
    // before prepending moves a known file to the front.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    paths_.removeAll(absolute);
    paths_.prepend(absolute);
    while (paths_.size() > kKept) paths_.removeLast();
    Store();
}

// Compares the text as given, so pass a path as Paths() returns it.
void RecentFiles::Remove(const QString& path) {
    paths_.removeAll(path);
    Store();
}

void RecentFiles::Store() const {
    QSettings settings(kOrganization, kApplication);
    settings.setValue(kKey, paths_);
}

}  // namespace formdesigner
