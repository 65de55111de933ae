// SPDX-License-Identifier: MIT
#pragma once
// The form being designed. Its events are bound by method name, as a form file names them: the
// form answers every name with a handler of its own, so that any method a designer types or a
// file names is kept and written back. While the form is tested the handlers report
// "METHOD SENDER" lines; while it is designed no event reaches them.
#include "platform/components/MethodEvent.h"
#include "platform/controls/Forms.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDesignForm : public TForm {
public:
    TDesignForm();
    ~TDesignForm() override;

    TMethod MethodAddress(std::string_view name) const override;
    std::string MethodName(const TMethod& method) const override;

    void SetEventSink(std::function<void(const std::string& line)> sink);

private:
    class TNamedMethod;

    std::function<void(const std::string&)> FSink;
    mutable std::vector<std::unique_ptr<TNamedMethod>> FMethods;
};
