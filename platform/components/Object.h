// SPDX-License-Identifier: MIT
#pragma once
// The root of the component model. Every object knows its class information, which names its
// class and lists what it publishes, and is counted while it lives, so tests can prove that
// destroying a control leaves nothing behind.
#include <cstddef>

class TClassInfo;

class TObject {
public:
    TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    // The name in the class information.
    const char* ClassName() const;

    // The class information of the object's class: every class that defines some overrides this
    // to return its StaticClassInfo(); the others answer with their parent's.
    virtual const TClassInfo* ClassInfo() const;
    // Publishes nothing.
    static const TClassInfo& StaticClassInfo();

    static std::size_t LiveCount();
};
