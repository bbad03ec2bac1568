// convert: reads a form file and writes it back to the standard output, in
// the canonical form of the host's writer.

#include <iostream>

#include "FormFiles.h"
#include "HostVerbs.h"
#include "vcl/packages/PackageLoader.h"

namespace formhost {

int RunConvertCommand(const Invocation& invocation) {
    if (invocation.args.size() != 1) throw UsageError("convert takes one FORM file");
    std::unique_ptr<vcl::LoadedPackage> package = vcl::LoadPackage(invocation.packagePath);
    package->Register();
    // The methods that stored events may name; converting runs no script, so
    // they do nothing.
    auto offerMethods = [](vcl::TForm& form) {
        for (const std::string& event : TracedEvents()) form.RegisterMethod(TraceMethodName(event), [](vcl::TObject*) {});
    };
    std::string text;
    try {
        std::unique_ptr<vcl::TForm> form = ReadFormFile(invocation.args[0], offerMethods);
        text = FormFileText(*form);
    } catch (const vcl::Exception& error) {
        Complain(invocation.program) << error.Message() << '\n';
        return kExitRefused;
    }
    std::cout << text;
    return kExitDone;
}

}  // namespace formhost
