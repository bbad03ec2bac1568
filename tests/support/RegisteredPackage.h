#pragma once
// A test suite that loads the package under test once and registers its
// classes, so that scripts can create its controls by name.

#include <memory>

#include "vcl/packages/PackageLoader.h"

namespace quelt::testing {

template <class Suite>
class WithRegisteredPackage : public Suite {
protected:
    static void SetUpTestSuite() {
        package = vcl::LoadPackage(QUELT_PACKAGE_PATH);
        package->Register();
    }
    static void TearDownTestSuite() { package.reset(); }
    static inline std::unique_ptr<vcl::LoadedPackage> package;
};

}  // namespace quelt::testing
