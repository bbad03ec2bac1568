/*
 * Lets an object be released while its own operations still run: guards count them, Release
 * deletes at once when there are none, and otherwise the last guard to end does the deleting.
 */
#include "vcl/classes/Object.h"

#include <cstdlib>

namespace vcl {

TObject::~TObject() {
    // The operation below would go on in freed memory.
    if (runningOperations_ != 0) std::abort();
}

void TObject::Release() {
    if (runningOperations_ == 0) {
        delete this;
        return;
    }
    if (releasePending_) return;
    releasePending_ = true;
    ReleaseDeferred();
}

OperationGuard::OperationGuard(TObject* object) : object_(object) {
    if (object_) ++object_->runningOperations_;
}

OperationGuard::~OperationGuard() {
    if (!object_) return;
    // The count must reach zero before the delete, or the destructor would abort.
    if (--object_->runningOperations_ == 0 && object_->releasePending_) delete object_;
}

}  // namespace vcl
