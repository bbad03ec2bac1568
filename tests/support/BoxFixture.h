#pragma once
// A form with one control named "Box" whose events and platform calls are
// recorded.

#include <gtest/gtest.h>

#include "support/Probe.h"
#include "support/Recorder.h"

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
