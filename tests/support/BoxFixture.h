#pragma once
// A form with one control named "Box" whose events and platform calls are
// recorded.

#include <gtest/gtest.h>

#include "tests/support/Probe.h"
#include "tests/support/Recorder.h"

namespace quelt::testing {

template <class Box = TProbe>
class BoxFixture : public ::testing::Test {
protected:
    Recorder recorder;
    vcl::TForm* form = vcl::New<vcl::TForm>(nullptr);
    Box* box = vcl::New<Box>(form);

    BoxFixture() {
        box->Name = "Box";
        recorder.Watch(*box);
    }
    ~BoxFixture() override { delete form; }
};

}  // namespace quelt::testing
