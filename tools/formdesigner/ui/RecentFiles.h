#pragma once
// The form files opened or saved lately, newest first, kept between runs.

#include <QString>
#include <QStringList>

namespace formdesigner {

class RecentFiles {
public:
    static constexpr int kKept = 8;
    RecentFiles();
    const QStringList& Paths() const { return paths_; }
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Store() const;
    QStringList paths_;
};

}  // namespace formdesigner
