// SPDX-License-Identifier: MIT
#pragma once
// The unit's Register procedure, which the designer calls after loading the package. It lives in
// the namespace of the unit's name, so that the package exports it under that unit's mangled name
// (_ZN12KvZarnButton8RegisterEv) and a designer finds it from the unit list alone.
namespace KvZarnButton {
// Puts TKvZarnButton on the palette page "My Compo"; registers nothing else.
void Register();
} // namespace KvZarnButton
