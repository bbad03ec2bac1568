#include "HostPackages.h"

#include "vcl/postgres/PostgresComponents.h"
#include "vcl/sqlite/SQLiteComponents.h"

namespace formhost {

HostPackages::HostPackages(const std::vector<std::string>& paths, bool registers) {
    vcl::RegisterSQLiteClasses();
    vcl::RegisterPostgresClasses();
    try {
        for (const std::string& path : paths) {
            packages_.push_back(vcl::LoadPackage(path));
            if (registers) packages_.back()->Register();
        }
    } catch (...) {
        UnloadAll();
        throw;
    }
}

HostPackages::~HostPackages() { UnloadAll(); }

// A package goes before the packages it stands on.
void HostPackages::UnloadAll() {
    while (!packages_.empty()) packages_.pop_back();
}

}  // namespace formhost
