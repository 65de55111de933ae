// SPDX-License-Identifier: MIT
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
const char* TObject::ClassName() const {
    return ClassInfo()->Name().c_str();
}
const TClassInfo* TObject::ClassInfo() const {
    return &StaticClassInfo();
}
const TClassInfo& TObject::StaticClassInfo() {
    static const TClassInfo& info = TClassInfo::Define("TObject", nullptr);
    return info;
}
std::size_t TObject::LiveCount() {
    return gLiveObjects;
}
