// A program that uses the class library, compiled by the tests with a chosen
// generation setting (or none) and linked against a chosen library.

#include "vcl/controls/Form.h"

int main() {
    vcl::TForm* form = vcl::New<vcl::TForm>(nullptr);
    delete form;
    return 0;
}
