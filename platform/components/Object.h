#pragma once
// The root of the component model. Every object knows its class name and is counted while it
// lives, so tests can prove that destroying a control leaves nothing behind.
#include <cstddef>

class TObject {
public:
    TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    virtual const char* ClassName() const { return "TObject"; }

    static std::size_t LiveCount();
};
