#include "platform/components/Object.h"

#include "platform/components/TypeInfo.h"

namespace {
std::size_t gLiveObjects = 0;
}

TObject::TObject() {
    ++gLiveObjects;
}
TObject::~TObject() {
    --gLiveObjects;
}
const TClassInfo* TObject::ClassInfo() const {
    return FindClassInfo(ClassName());
}
std::size_t TObject::LiveCount() {
    return gLiveObjects;
}
