#include "platform/components/Object.h"

namespace {
std::size_t gLiveObjects = 0;
}

TObject::TObject() {
    ++gLiveObjects;
}
TObject::~TObject() {
    --gLiveObjects;
}
std::size_t TObject::LiveCount() {
    return gLiveObjects;
}
