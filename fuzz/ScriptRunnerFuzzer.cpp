// The host program's script runner on any script: a malformed line ends the
// script with a ScriptError that names its line; nothing else may escape,
// crash or leak. Scripts save and load forms in a folder of the fuzzer's own,
// emptied after each; a script whose file command names a path outside it
// (a slash, the standard input) is passed over.

#include <cstdint>
#include <string>
#include <utility>

#include "PackageEntry.h"
#include "ScriptFuzzing.h"
#include "ScriptRunner.h"
#include "ScriptSession.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quelt::package::Register();
    scriptfuzzing::EnterOwnFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scriptfuzzing::PlayInput(data, size, [](std::string script, formhost::ScriptSession& session, hostshared::Tracer&) {
        formhost::RunScript(std::move(script), session);
    });
    return 0;
}
