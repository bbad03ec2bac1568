#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vcl/classes/ClassRegistry.h"
#include "ElfDependencies.h"
#include "PatchedModule.h"
#include "vcl/packages/PackageLoader.h"
#include "vcl/packages/Palette.h"

namespace {

namespace fs = std::filesystem;

#if VCL_GENERATION >= 4
const char* const kOwnPackage = CURRENT_PACKAGE;
const char* const kOwnPackageName = "quelt";
const char* const kDbPackageName = "quelt-db";
const char* const kOtherPackage = LEGACY_PACKAGE;
const char* const kOtherRuntime = "vcl30";
#else
const char* const kOwnPackage = LEGACY_PACKAGE;
const char* const kOwnPackageName = "quelt-legacy";
const char* const kDbPackageName = "quelt-db-legacy";
const char* const kOtherPackage = CURRENT_PACKAGE;
const char* const kOtherRuntime = "vcl40";
#endif

[[maybe_unused]] std::string Description(const vcl::ModuleRecord& module) {
    auto data = vcl::FindResource(*module.resources, vcl::ResourceType::RCData, "DESCRIPTION");
    std::string text;
    if (!data) return text;
    for (std::size_t i = 0; i + 1 < data->size() && (*data)[i]; i += 2) text += static_cast<char>((*data)[i]);
    return text;
}

TEST(PackageLoading, OwnPackageLoadsAndRegistersOneClassOnItsPage) {
    auto package = vcl::LoadPackage(kOwnPackage);
    const auto& info = package->Info();
    EXPECT_EQ(info.requiredPackages, std::vector<std::string>{vcl::HostRuntimePackage()});
    ASSERT_EQ(info.containedUnits.size(), 3u);
    EXPECT_EQ(info.containedUnits[1].name, "QueltDataEntry");
#if VCL_GENERATION >= 4
    EXPECT_EQ(info.flags, 0x4C000001u);
#else
    EXPECT_EQ(info.flags, 0x40000002u);
    EXPECT_TRUE(info.flags & vcl::PackageFlags::DesignOnly);
#endif

    EXPECT_TRUE(vcl::PaletteEntries().empty());
    package->Register();
    ASSERT_EQ(vcl::PaletteEntries().size(), 1u);
    const auto& entry = vcl::PaletteEntries()[0];
    EXPECT_EQ(entry.page, "Quelt");
    EXPECT_EQ(entry.className, "TQueltDataEntry");
    EXPECT_TRUE(vcl::FindResource(*entry.module->resources, vcl::ResourceType::Bitmap, "TQUELTDATAENTRY"));

    std::unique_ptr<vcl::TComponent> box(vcl::CreateComponent("TQueltDataEntry", nullptr));
    EXPECT_STREQ(box->ClassName(), "TQueltDataEntry");
    box.reset();

    package.reset();  // unloading takes the class off the palette and out of the registry
    EXPECT_TRUE(vcl::PaletteEntries().empty());
    EXPECT_FALSE(vcl::IsClassRegistered("TQueltDataEntry"));
}

// The address range a loaded module's segments take, found by its path.
struct MappedRange {
    std::uintptr_t start = 0;
    std::size_t length = 0;
};

MappedRange RangeOf(const char* path) {
    struct Search {
        std::string path;
        MappedRange range;
    } search{fs::canonical(path).string(), {}};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& wanted = *static_cast<Search*>(data);
            std::error_code error;
            if (!info->dlpi_name || fs::canonical(info->dlpi_name, error).string() != wanted.path) return 0;
            std::uintptr_t end = 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_LOAD)
                    end = std::max<std::uintptr_t>(end, info->dlpi_phdr[i].p_vaddr + info->dlpi_phdr[i].p_memsz);
            wanted.range = {info->dlpi_addr, end};
            return 1;
        },
        &search);
    return search.range;
}

// The package's control stands on a library class (the combo box) whose
// property descriptors the library keeps: a control made after the package
// was unloaded and loaded again reads and writes every property through
// them, none of which may point into the unloaded package's code. The
// package's old place is kept unmapped meanwhile, so that it cannot come
// back where it was and make a stale pointer work by chance; the test runs
// in a process of its own (as ctest runs it), so the package makes the
// first combo box of the process.
TEST(PackageLoading, APackageLoadedAgainMakesItsControlsWithEveryPropertyWorking) {
    std::vector<MappedRange> reserved;
    for (int load = 0; load < 2; ++load) {
        auto package = vcl::LoadPackage(kOwnPackage);
        package->Register();
        std::unique_ptr<vcl::TComponent> box(vcl::CreateComponent("TQueltDataEntry", nullptr));
        ASSERT_NE(box, nullptr);
        const std::vector<const vcl::PropertyInfo*>& properties = box->PublishedProperties();
        EXPECT_GT(properties.size(), 10u);
        for (const vcl::PropertyInfo* property : properties) {
            const vcl::PropertyValue value = property->Get(*box);
            if (property->ReadOnly()) continue;
            EXPECT_NO_THROW(property->Set(*box, value)) << property->Name() << ", load " << load;
        }
        box.reset();
        const MappedRange range = RangeOf(kOwnPackage);
        ASSERT_GT(range.length, 0u);
        package.reset();
        ASSERT_EQ(::dlopen(kOwnPackage, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the package stayed loaded";
        void* place = ::mmap(reinterpret_cast<void*>(range.start), range.length, PROT_NONE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        ASSERT_EQ(place, reinterpret_cast<void*>(range.start));
        reserved.push_back(range);
    }
    for (const MappedRange& range : reserved) ::munmap(reinterpret_cast<void*>(range.start), range.length);
}

// The data-aware box's package stands on the box's: it loads only after it,
// and a refusal leaves neither in the process.
TEST(PackageLoading, APackageLoadsOnlyAfterThePackageItRequires) {
    const std::string ownName = kOwnPackageName;
    try {
        vcl::LoadPackage(DB_PACKAGE);
        ADD_FAILURE() << "loaded without " << ownName;
    } catch (const vcl::EPackageError& error) {
        EXPECT_NE(error.Message().find("requires the package " + ownName + ", which is not loaded"), std::string::npos)
            << error.Message();
    }
    EXPECT_EQ(::dlopen(kOwnPackage, RTLD_NOW | RTLD_NOLOAD), nullptr);
    EXPECT_EQ(::dlopen(DB_PACKAGE, RTLD_NOW | RTLD_NOLOAD), nullptr);

    auto boxPackage = vcl::LoadPackage(kOwnPackage);
    auto dbPackage = vcl::LoadPackage(DB_PACKAGE);
    EXPECT_EQ(boxPackage->Name(), ownName);
    EXPECT_EQ(dbPackage->Name(), kDbPackageName);
    EXPECT_EQ(dbPackage->Info().requiredPackages, (std::vector<std::string>{vcl::HostRuntimePackage(), ownName}));
    dbPackage->Register();
    ASSERT_EQ(vcl::PaletteEntries().size(), 1u);
    EXPECT_EQ(vcl::PaletteEntries()[0].page, "Quelt Data");
    EXPECT_EQ(vcl::PaletteEntries()[0].className, "TQueltDBDataEntry");
    EXPECT_TRUE(vcl::FindResource(*vcl::PaletteEntries()[0].module->resources, vcl::ResourceType::Bitmap,
                                  "TQUELTDBDATAENTRY"));
    // Its units start the data layer's, which registers the data source for form files.
    EXPECT_TRUE(vcl::IsClassRegistered("TDataSource"));
    dbPackage.reset();
    EXPECT_FALSE(vcl::IsClassRegistered("TQueltDBDataEntry"));
}

TEST(PackageLoading, PackageForTheOtherGenerationIsRefusedByName) {
    try {
        vcl::LoadPackage(kOtherPackage);
        FAIL() << "the package of the other generation was loaded";
    } catch (const vcl::EPackageError& e) {
        EXPECT_NE(e.Message().find(kOtherRuntime), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find(vcl::HostRuntimePackage()), std::string::npos) << e.Message();
    }
    // The host stays usable.
    EXPECT_NO_THROW(vcl::LoadPackage(kOwnPackage));
}

TEST(PackageLoading, FilesThatAreNotPackagesAreRefused) {
    fs::path text = fs::temp_directory_path() / "quelt-not-a-package.so";
    std::ofstream(text) << "not a module";
    for (const std::string& path : {std::string("/nonexistent/libquelt.so"), text.string(), std::string(HOST_LIBRARY)})
        EXPECT_THROW(vcl::LoadPackage(path), vcl::EPackageError) << path;
    fs::remove(text);
    EXPECT_NO_THROW(vcl::LoadPackage(kOwnPackage));
}

// Opening a named pipe waits for a writer, so one that nobody writes would
// hold the loader for ever; a package path must name a regular file.
TEST(PackageLoading, PathsThatAreNotRegularFilesAreRefusedWithoutWaiting) {
    const fs::path fifo = fs::temp_directory_path() / ("quelt-package-fifo-" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo.string(), std::string("/dev/zero"), fs::temp_directory_path().string()}) {
        try {
            vcl::LoadPackage(path);
            ADD_FAILURE() << path << ": loaded";
        } catch (const vcl::EPackageError& error) {
            EXPECT_NE(error.Message().find("not a regular file"), std::string::npos) << error.Message();
        }
    }
    fs::remove(fifo);
}

TEST(PackageLoading, PackageExportsItsClassesAndRoutinesForLinking) {
    auto package = vcl::LoadPackage(kOwnPackage);
    void* handle = ::dlopen(kOwnPackage, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    for (const char* symbol :
         {"_ZTIN5quelt15TQueltDataEntryE", "_ZTIN5quelt17EQueltMinMaxErrorE",
          "_ZN5quelt15TQueltDataEntry6CreateEPN3vcl10TComponentE", "_ZN5quelt15EnumMemberNamesENS_9TDataTypeE",
          "_ZN5quelt7package10InitializeEv", "_ZN5quelt7package8FinalizeEv", "_ZN5quelt7package19GetPackageInfoTableEv",
          "Initialize", "Finalize", "GetPackageInfoTable"})
        EXPECT_NE(::dlsym(handle, symbol), nullptr) << symbol;
    ::dlclose(handle);
}

// The package exports its classes and entry points, nothing else: the
// unit's work and data, and the package's resources, which no installed
// header declares, stay inside.
TEST(PackageLoading, PackageKeepsItsInternalsToItself) {
    auto package = vcl::LoadPackage(kOwnPackage);
    void* handle = ::dlopen(kOwnPackage, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    for (const char* symbol : {"_ZN5quelt13StartUnitWorkEv", "_ZN5quelt7package16PackageResourcesEv",
#if VCL_GENERATION >= 4
                               "_ZN5quelt11RealCeilingE",
#endif
         })
        EXPECT_EQ(::dlsym(handle, symbol), nullptr) << symbol;
    ::dlclose(handle);
}

#if VCL_GENERATION >= 4
TEST(PackageLoading, ResourceModuleForTheUserLanguageIsFoundBesideThePackage) {
    fs::path folder = fs::temp_directory_path() / "quelt-language-test";
    fs::create_directories(folder);
    fs::path package = folder / "libquelt-copy.so";
    fs::copy_file(CURRENT_PACKAGE, package, fs::copy_options::overwrite_existing);
    fs::copy_file(TEST_RESOURCE_MODULE, folder / "libquelt-copy.so.de", fs::copy_options::overwrite_existing);

    const char* saved = std::getenv("LANG");
    std::string savedLang = saved ? saved : "";
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "de_DE.UTF-8", 1);
    {
        auto loaded = vcl::LoadPackage(package.string());
        EXPECT_EQ(Description(loaded->Module()), "Dateneingabe");
    }
    setenv("LANG", "fr_FR.UTF-8", 1);
    {
        auto loaded = vcl::LoadPackage(package.string());
        EXPECT_EQ(Description(loaded->Module()), "Quelt Data Entry");
    }
    if (saved)
        setenv("LANG", savedLang.c_str(), 1);
    else
        unsetenv("LANG");
    fs::remove_all(folder);
}
#endif

TEST(PackageLoading, DependenciesAreReadFromTheFileWithinItsBounds) {
    auto needed = vcl::NeededLibraries(CURRENT_PACKAGE);
    ASSERT_TRUE(needed);
    // The class library is linked by its versioned name, libvcl40.so.N.
    auto linksClassLibrary = [](const std::string& name) { return name.starts_with("libvcl40.so"); };
    EXPECT_NE(std::find_if(needed->begin(), needed->end(), linksClassLibrary), needed->end());

    // Every cut of the file is read without reading past its end.
    std::ifstream whole(CURRENT_PACKAGE, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    fs::path cut = fs::temp_directory_path() / "quelt-cut-package.so";
    for (std::size_t length : {std::size_t{0}, std::size_t{10}, std::size_t{64}, std::size_t{200}, bytes.size() / 2}) {
        std::ofstream(cut, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(length));
        try {
            auto partial = vcl::NeededLibraries(cut.string());
            if (partial) {
                EXPECT_LE(partial->size(), needed->size()) << length;
            }
        } catch (const vcl::EModuleFileError&) {
            // refused: its headers name tables beyond the cut
        }
    }
    fs::remove(cut);
}

// The palette entry that a registration made now gets.
const vcl::ModuleRecord* CreditedModule() {
    vcl::RegisterComponents("Test", {vcl::ComponentClass::Of<vcl::TComponent>()});
    const vcl::ModuleRecord* module = vcl::PaletteEntries().back().module;
    vcl::ForgetModuleComponents(module);
    return module;
}

// Whichever of a package's entry points raises, what is registered afterwards
// is credited to no package, while the package is loaded and after.
TEST(PackageLoading, RegistrationsAfterARaisingEntryPointBelongToNoPackage) {
    for (std::string entryPoint : {"Initialize", "Register", "Finalize"}) {
        setenv("QUELT_TEST_RAISE_IN", entryPoint.c_str(), 1);
        std::unique_ptr<vcl::LoadedPackage> package;
        std::string raised;
        try {
            package = vcl::LoadPackage(RAISING_PACKAGE);
            package->Register();
        } catch (const vcl::Exception& error) {
            raised = error.Message();
        }
        EXPECT_EQ(raised, entryPoint == "Finalize" ? "" : entryPoint + " raised");
        EXPECT_EQ(CreditedModule(), nullptr) << entryPoint;
        package.reset();  // unloading goes on past a raising Finalize
        unsetenv("QUELT_TEST_RAISE_IN");
        EXPECT_EQ(CreditedModule(), nullptr) << entryPoint;
        EXPECT_TRUE(vcl::PaletteEntries().empty());
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Room for what a refusal needs, far below what a damaged header claims.
constexpr std::uint64_t kMemoryHeadroom = 256u << 20;

std::uint64_t AddressSpaceInUse() {
    std::uint64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Runs in a child process: loads the package with little more memory than
// the process already has (the address sanitizer needs its own reservations,
// so there the limit stays off). Exits with 0 when the package was refused as
// a malformed module file.
[[noreturn]] void LoadRefusedWithinMemory(const std::string& path) {
    if (!kAddressSanitizer) {
        const rlim_t limit = AddressSpaceInUse() + kMemoryHeadroom;
        const rlimit memory{limit, limit};
        ::setrlimit(RLIMIT_AS, &memory);
    }
    int status = 1;
    try {
        vcl::LoadPackage(path);
    } catch (const vcl::EPackageError& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        status = error.Message().find(": malformed module file: ") != std::string::npos ? 0 : 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = 3;
    }
    std::_Exit(status);
}

// A header that claims more than the file holds is refused before anything
// the size of the claim is read or allocated.
TEST(PackageLoading, ModuleFileClaimsBeyondTheFileAreRefused) {
    using quelt::test::ModuleField;
    constexpr std::uint64_t kEightGiB = std::uint64_t{8} << 30;
    constexpr std::uint64_t kHuge = std::uint64_t{1} << 63;
    const struct {
        ModuleField field;
        std::uint64_t value;
    } cases[] = {
        {ModuleField::DynamicSectionSize, kEightGiB}, {ModuleField::DynamicSectionSize, kHuge},
        {ModuleField::StringTableSize, kEightGiB},    {ModuleField::StringTableSize, ~std::uint64_t{0}},
        {ModuleField::ProgramHeaderOffset, kHuge},    {ModuleField::FirstNeededName, kEightGiB},
    };
    GTEST_FLAG_SET(death_test_style, "fast");  // the child reads the copy made here
    const fs::path patched = fs::temp_directory_path() / ("quelt-patched-" + std::to_string(::getpid()) + ".so");
    for (const auto& c : cases) {
        ASSERT_TRUE(quelt::test::WritePatchedModule(kOwnPackage, patched.string(), c.field, c.value));
        EXPECT_EXIT(LoadRefusedWithinMemory(patched.string()), testing::ExitedWithCode(0), "")
            << "field " << static_cast<int>(c.field) << " = " << c.value;
    }
    fs::remove(patched);
}

TEST(PackageLoading, LanguageTagCannotReachAnotherFolder) {
    struct Case {
        const char* lang;
        const char* tag;
    };
    const char* saved = std::getenv("LANG");
    std::string savedLang = saved ? saved : "";
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (auto [lang, tag] : {Case{"de_DE.UTF-8", "de_DE"}, Case{"../../etc/passwd", ""}, Case{"pt-BR@euro", "pt-BR"},
                             Case{"C", ""}, Case{"a/b\\c d", "abcd"}}) {
        setenv("LANG", lang, 1);
        EXPECT_EQ(vcl::UserLanguageTag(), tag) << lang;
    }
    if (saved)
        setenv("LANG", savedLang.c_str(), 1);
    else
        unsetenv("LANG");
}

}  // namespace
