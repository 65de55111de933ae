// SPDX-License-Identifier: MIT
#pragma once
// The fresh form a file, or pasted text, is read into before its components join a form: events
// bind to the methods of the form that will take them. It is never shown, so it keeps no pixels:
// a new client size is checked as a form checks it, and nothing draws on it.
#include "platform/controls/Forms.h"

#include <string>
#include <string_view>

// A form that reads on behalf of another, whose methods its events name.
class TStagingForm : public TForm {
public:
    // target: the form the components will join.
    explicit TStagingForm(const TForm& target) : TForm(nullptr), FTarget(target) {}
    // The target's method of that name.
    TMethod MethodAddress(std::string_view name) const override;
    // The name the target gives the method.
    std::string MethodName(const TMethod& method) const override;
    TSurface* DrawingSurface() override { return nullptr; }

protected:
    void Resizing(int width, int height) override;

private:
    const TForm& FTarget;
};
