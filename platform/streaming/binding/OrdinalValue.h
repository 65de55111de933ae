// SPDX-License-Identifier: MIT
#pragma once
// Ordinal properties (integers, cursors, colours, booleans, enumerations, sets) as form values:
// the one conversion that the component writer and reader use, and that a form designer shows
// and takes values with.
#include "platform/components/TypeInfo.h"
#include "platform/streaming/format/FormTree.h"

#include <cstdint>
#include <stdexcept>
#include <string>

// "an integer", "a float", "a string", "an identifier", "binary data", "a set", ...
const char* FormValueKindName(TFormValueKind kind);
// What a property of the kind takes, as messages say it: "an integer", "one of its
// identifiers", "a set such as [a, b]", ...
const char* ExpectedValueOf(TTypeKind kind);

// The value as form files hold it: the identifier of an enumeration value, a boolean, a set of
// element names, a colour or a named integer by its identifier where it has one, else the
// integer. Raises EFormFileError naming property for an enumeration value or a set element that
// the type has no name for.
TFormValue OrdinalFormValue(const TPropInfo& prop, std::int64_t value, const std::string& property);

// Why a form value is not one of an ordinal property's. The message of NoSuchName is the reason
// to show ("shSquare is not a value of TButtonShape"); callers word the others for their place.
class EOrdinalValueError : public std::runtime_error {
public:
    enum TFault {
        WrongKind,  // the property takes another kind of value
        OutOfRange, // an integer outside the property's 32 bits
        NoSuchName, // an identifier or set element the type does not name
    };
    EOrdinalValueError(TFault fault, const std::string& reason)
        : std::runtime_error(reason), FFault(fault) {}
    TFault Fault() const { return FFault; }

private:
    TFault FFault;
};

// The ordinal of a form value for the property: integers in the 32-bit range (colours as 32-bit
// patterns, so $80000005 and -2147483643 are the same colour), identifiers of colours, cursors and
// named integers, True and False, enumeration identifiers, sets of element names (elements 0 to
// 31). Raises EOrdinalValueError.
std::int64_t FormValueOrdinal(const TPropInfo& prop, const TFormValue& value);
// True or False; raises EOrdinalValueError (WrongKind) for another value.
bool FormValueBoolean(const TFormValue& value);
