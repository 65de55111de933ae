#pragma once
// The root of the component model. Every object knows its class name and its published class
// information, and is counted while it lives, so tests can prove that destroying a control leaves
// nothing behind.
#include <cstddef>

class TClassInfo;

class TObject {
public:
    TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    virtual const char* ClassName() const { return "TObject"; }

    // The published properties of the object's class. By default the class information defined
    // under ClassName(); null for a class that publishes nothing.
    virtual const TClassInfo* ClassInfo() const;

    static std::size_t LiveCount();
};
