// convert: reads a form file, or the standard input, and writes it back to
// the standard output, in the canonical form of the host's writer.

#include <iostream>

#include "quelt/hostshared/FormFiles.h"
#include "HostVerbs.h"
#include "HostPackages.h"
#include "InputFiles.h"

namespace formhost {

int RunConvertCommand(const Invocation& invocation) {
    if (invocation.words.operands.size() != 1)
        throw UsageError("convert takes one FORM file, or - for the standard input");
    const HostPackages packages(invocation.packagePaths, true);
    // The methods that stored events may name; converting runs no script, so
    // they do nothing.
    const hostshared::FormReading reading{
        .offerMethods = [](vcl::TForm& form) { hostshared::OfferTracingMethods(form); }};
    std::string text;
    try {
        std::unique_ptr<vcl::TForm> form = ReadForm(invocation.words.operands[0], reading);
        text = hostshared::FormFileText(*form);
    } catch (const vcl::Exception& error) {
        Complain(invocation.program) << error.Message() << '\n';
        return kExitRefused;
    }
    std::cout << text;
    return kExitDone;
}

}  // namespace formhost
